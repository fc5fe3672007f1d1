// One "График 2" click of the page "Графики" with 29 curves already in the plot's store: the
// handler reads the texts, tabulates 1000 samples and adds the 30th curve, which repaints the plot
// with all 30. Before each click the store is brought back to 29 curves (not timed).
//
// BM_ClickBesidePaint sets the click, with the plot's repaint on the (offscreen) screen, beside
// one Paint of the same 30 curves with its control image written, in alternating order within
// each round; paired_ratio is the median of the rounds' ratios, click to Paint.

#include "bench/support/median.h"
#include "pages/plotter/graphics_page.h"
#include "pages/plotter/tabulation.h"
#include "plot/agraph.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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
BENCHMARK(BM_Graph2ClickWith29Curves)
    ->Arg(plotter::Linear)
    ->Arg(plotter::Sine)
    ->Arg(plotter::Tangent)
    ->Arg(plotter::Reciprocal)
    ->Unit(benchmark::kMicrosecond);

template <class Work>
double microseconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_ClickBesidePaint(benchmark::State &state)
{
    GraphicsPage page(nullptr);
    page.FormCreate();
    page.show();
    QApplication::processEvents();
    auto *combo = page.findChild<QComboBox *>(QStringLiteral("combo_func"));
    combo->setCurrentIndex(int(state.range(0)));
    TAGraph *graph = page.Graph();
    page.Graph1Click();
    auto backTo29 = [&] {
        graph->RemoveAllFunctions();
        for (int i = 0; i < 29; ++i)
            graph->AddFunction(0, plotter::SampleCount, page.graph_x1, page.graph_y1);
        QApplication::processEvents();  // the repaints these asked for are not the click's
    };
    double repaintTime = 0;  // of the last click: the part its repaint on screen took
    auto click = [&] {
        page.Graph2Click();
        repaintTime = microseconds([&] { graph->repaint(); });  // the surface written and shown, at once
    };
    auto paint = [&] {
        graph->Paint();
        benchmark::DoNotOptimize(graph->ControlImage().Image().constBits());
    };
    backTo29();
    page.Graph2Click();
    for (int i = 0; i < 10; ++i) {  // sizes settle, caches fill
        backTo29();
        click();
        paint();
    }
    std::vector<double> clicks, paints, ratios, repaints;
    bool paintFirst = false;
    for (auto _ : state) {
        double c = 0, p = 0;
        if (paintFirst) {
            QApplication::processEvents();
            p = microseconds(paint);  // on the 30 curves the last click left
            backTo29();
            c = microseconds(click);
        } else {
            backTo29();
            c = microseconds(click);
            QApplication::processEvents();
            p = microseconds(paint);
        }
        paintFirst = !paintFirst;
        clicks.push_back(c);
        repaints.push_back(repaintTime);
        paints.push_back(p);
        ratios.push_back(c / p);
    }
    state.counters["click_us"] = median(clicks);
    state.counters["paint_us"] = median(paints);
    state.counters["repaint_us"] = median(repaints);
    state.counters["paired_ratio"] = median(ratios);
    state.counters["curves"] = graph->CurveCount();
    state.SetLabel(combo->currentText().toStdString());
}
BENCHMARK(BM_ClickBesidePaint)
    ->Arg(plotter::Linear)
    ->Arg(plotter::Sine)
    ->Arg(plotter::Tangent)
    ->Arg(plotter::Reciprocal)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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
