// One "График 2" click of the page "Графики" with 29 curves already in the plot's store: the
// handler reads the texts, tabulates 1000 samples and adds the 30th curve, which repaints the plot
// with all 30. Before each click the store is brought back to 29 curves (not timed).

#include "pages/plotter/graphics_page.h"
#include "pages/plotter/tabulation.h"
#include "plot/agraph.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_Graph2ClickWith29Curves(benchmark::State &state)
{
    GraphicsPage page(nullptr);
    page.FormCreate();
    auto *combo = page.findChild<QComboBox *>(QStringLiteral("combo_func"));
    combo->setCurrentIndex(int(state.range(0)));
    TAGraph *graph = page.Graph();
    // 29 stored curves of the same family, as 29 clicks of "График 1" leave them.
    page.Graph1Click();
    for (auto _ : state) {
        state.PauseTiming();
        graph->RemoveAllFunctions();
        for (int i = 0; i < 29; ++i)
            graph->AddFunction(0, plotter::SampleCount, page.graph_x1, page.graph_y1);
        state.ResumeTiming();
        page.Graph2Click();
        benchmark::DoNotOptimize(graph->ControlImage().Image().constBits());
    }
    state.counters["curves"] = graph->CurveCount();
    state.SetLabel(combo->currentText().toStdString());
}
BENCHMARK(BM_Graph2ClickWith29Curves)->Arg(plotter::Linear)->Arg(plotter::Sine)->Arg(plotter::Tangent)
    ->Arg(plotter::Reciprocal)->Unit(benchmark::kMicrosecond);

void BM_TabulationAlone(benchmark::State &state)
{
    std::vector<double> x(plotter::SampleCount), y(plotter::SampleCount);
    for (auto _ : state) {
        plotter::Tabulate(int(state.range(0)), {1, 0, 0, 0}, -10, 10, x.data(), y.data());
        benchmark::DoNotOptimize(y.data());
    }
}
BENCHMARK(BM_TabulationAlone)->Arg(plotter::Linear)->Arg(plotter::Tangent)->Unit(benchmark::kMicrosecond);

}  // namespace
