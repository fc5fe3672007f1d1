// One Paint() of a 393 × 337 TAGraph set up as the plotter's instance, with 30 curves of 1000
// points: smooth ones and tangent-like ones with poles and runs of 1000.0 (where a function is
// undefined). The baseline draws the same 30 polylines, mapped to pixels beforehand, with QPainter
// (no antialiasing, 1-pixel pen) into a QImage of the plot's size: the curves alone.

#include "plot/agraph.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Curves {
    std::vector<std::vector<double>> x, y;
};

// Fifteen smooth curves and fifteen with poles or undefined runs, 1000 samples over -10 .. 10.
const Curves &curves()
{
    static const Curves c = [] {
        Curves c;
        for (int k = 0; k < 30; ++k) {
            std::vector<double> x(1000), y(1000);
            for (int i = 0; i < 1000; ++i) {
                const double t = -10 + 20 * (i * 0.001);
                x[i] = t;
                switch (k % 6) {
                case 0: y[i] = std::sin(t + k) * (1 + k % 5); break;
                case 1: y[i] = 0.1 * t * t - k % 7; break;
                case 2: y[i] = std::cos(t) != 0 ? std::tan(t + 0.1 * k) : 100.0; break;
                case 3: y[i] = t != 0 ? 1 / (t * (1 + k % 3)) : 1000.0; break;
                case 4: y[i] = t > 0 ? std::log(t) + k % 4 : 1000.0; break;
                default: y[i] = 0.01 * t * t * t - 0.2 * k; break;
                }
            }
            c.x.push_back(std::move(x));
            c.y.push_back(std::move(y));
        }
        return c;
    }();
    return c;
}

void setUpPlotter(TAGraph &g)
{
    const double ten = 10 + std::ldexp(1.0, -45);
    g.SetBounds(0, 0, 393, 337);
    g.SetCaption(QStringLiteral("Графики функций"));
    g.SetLabelX(QStringLiteral("X"));
    g.SetLabelY(QStringLiteral("Y"));
    g.SetLeftMargin(36);
    g.SetTopMargin(13);
    g.SetBottomMargin(20);
    g.SetAxis(User);
    g.SetBorderStyle(bNone);
    g.SetminX(-10);
    g.SetmaxX(10);
    g.SetminY(-ten);
    g.SetmaxY(ten);
    g.SetGridColor(clMenu);
    g.SetBkColor(clWhite);
    g.SetSelected(true);
    g.SetResized(true);
    const Curves &c = curves();
    for (int k = 0; k < 30; ++k)
        g.AddFunction(0, 1000, const_cast<double *>(c.x[k].data()), const_cast<double *>(c.y[k].data()));
}

void BM_AGraphPaint(benchmark::State &state)
{
    TAGraph g;
    setUpPlotter(g);
    g.Redraw();
    for (auto _ : state) {
        g.Paint();
        benchmark::DoNotOptimize(g.ControlImage().Image().constBits());
    }
    state.counters["plot_width"] = g.PlotImage().Width();
    state.counters["plot_height"] = g.PlotImage().Height();
}
BENCHMARK(BM_AGraphPaint)->Unit(benchmark::kMicrosecond);

void BM_QPainterCurvesBaseline(benchmark::State &state)
{
    TAGraph g;
    setUpPlotter(g);
    g.Redraw();
    const TGrData d = g.GrData();
    const int W = g.PlotImage().Width(), H = g.PlotImage().Height();
    const Curves &c = curves();
    std::vector<std::vector<QPointF>> lines(30);
    for (int k = 0; k < 30; ++k)
        for (int i = 0; i < 1000; ++i)
            lines[k].emplace_back(std::trunc((c.x[k][i] - d.minX) * d.scaleX + 0.5),
                                  H - std::trunc((c.y[k][i] - d.minY) * d.scaleY + 0.5));
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int k = 0; k < 30; ++k) {
            painter.setPen(QPen(QColor::fromRgb(ColorToRGB(g.GetFunColor(k))), 0));
            painter.drawPolyline(lines[k].data(), int(lines[k].size()));
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterCurvesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
