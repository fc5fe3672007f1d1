// One Paint() of a 393 × 337 TAGraph set up as the plotter's instance, with 0, 1, 10 or 30 curves
// of 1000 points (smooth ones and tangent-like ones with poles and runs of 1000.0, where a function
// is undefined), beside QPainter drawing the same frame.
//
// The QPainter baseline does the whole frame into Format_ARGB32_Premultiplied images, antialiasing
// off, as our Paint does it: the control image filled, the caption and the axis names, the resize
// mark and the selection frame; the plot image filled, clipped to itself, the dotted grid, the
// frame, the curves (mapped to pixels inside the timed loop, as Paint maps them), the plot image
// drawn into the control image with the dark line around it, and the tick labels with drawText.
// The curves-only baseline (fill, clip, mapping and the polylines) is kept for reference.
//
// The machine is shared, so the figures that count are the same-run ratios of BM_SideBySide:
// short slices of each drawing alternate, and paired_ratio is the median of the round-by-round
// ratios. It also reports how many heap allocations one Paint makes once the sizes are stable.
//
// BM_SideBySideAtRatio2 does the same for a screen of device ratio 2: our Paint draws its images at
// twice the width and height, the curves on the device pixels; QPainter draws the same whole frame
// sharp into images of devicePixelRatio 2 as a plain Qt widget does there: every line with a
// cosmetic pen (one device pixel wide), the curve vertices mapped on the device pixels as ours,
// texts set at 2 × their size, the same clip, dotted grid, labels and composition. (Our grid and
// frames are 2 device pixels wide; QPainter's general stroker, which a 2-pixel pen takes, is
// many times slower than either and is no fair measure.)

#include "bench/support/allocation_counter.h"
#include "bench/support/median.h"
#include "plot/agraph.h"
#include "tests/support/plotter_graph.h"
#include "tests/support/ratio_graph.h"

#include <QImage>
#include <QPainter>
#include <QPointF>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int controlWidth = 393;
constexpr int controlHeight = 337;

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

// The plotter page's plot as it starts: its stored values, then the x range its creation sets.
void setUpPlotter(TAGraph &g, int curveCount)
{
    StorePlotterGraphValues(g);
    g.SetminX(-10);
    g.SetmaxX(10);
    const Curves &c = curves();
    for (int k = 0; k < curveCount; ++k)
        g.AddFunction(0, 1000, const_cast<double *>(c.x[k].data()), const_cast<double *>(c.y[k].data()));
    g.Redraw();
}

QColor qColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Our frame: one Paint, with the control image written.
class OurFrame {
public:
    explicit OurFrame(int curveCount, double ratio = 1) : m_graph(ratio)
    {
        setUpPlotter(m_graph, curveCount);
    }
    void draw()
    {
        m_graph.Paint();
        benchmark::DoNotOptimize(m_graph.ControlImage().Image().constBits());
    }
    const TAGraph &graph() const { return m_graph; }

private:
    RatioGraph m_graph;
};

// QPainter drawing what Paint draws, with the scale, margins and colours Paint worked out.
class QPainterFrame {
public:
    // At a ratio above 1 the images have that devicePixelRatio; every pen is cosmetic.
    QPainterFrame(const TAGraph &g, int curveCount, bool curvesOnly, int ratio = 1)
        : m_data(g.GrData()),
          m_curveCount(curveCount),
          m_curvesOnly(curvesOnly),
          m_control(controlWidth * ratio, controlHeight * ratio, QImage::Format_ARGB32_Premultiplied),
          m_plot(g.PlotImage().Width() * ratio, g.PlotImage().Height() * ratio,
                 QImage::Format_ARGB32_Premultiplied),
          m_w(g.PlotImage().Width()),
          m_h(g.PlotImage().Height()),
          m_ratio(ratio),
          m_left(g.LeftMargin()),
          m_top(g.TopMargin())
    {
        m_control.setDevicePixelRatio(ratio);
        m_plot.setDevicePixelRatio(ratio);
        for (int k = 0; k < curveCount; ++k)
            m_colors.push_back(qColor(g.GetFunColor(k)));
        m_points.reserve(1000);
        m_font.setFamily(QStringLiteral("Liberation Sans"));
        m_font.setPixelSize(11);
    }

    void draw()
    {
        const int W = m_w, H = m_h;
        QPainter plot(&m_plot);
        plot.setRenderHint(QPainter::Antialiasing, false);
        plot.setClipRect(QRect(0, 0, W, H));
        plot.fillRect(QRect(0, 0, W, H), Qt::white);
        if (!m_curvesOnly)
            drawGrid(plot, W, H);
        const Curves &c = curves();
        for (int k = 0; k < m_curveCount; ++k) {
            m_points.clear();
            const double *x = c.x[k].data(), *y = c.y[k].data();
            // Mapped on the device pixels: ratio times the scale, back in logical units.
            const double r = m_ratio, sx = m_data.scaleX * r, sy = m_data.scaleY * r;
            for (int i = 0; i < 1000; ++i)
                m_points.emplace_back(std::trunc((x[i] - m_data.minX) * sx + 0.5) / r,
                                      H - std::trunc((y[i] - m_data.minY) * sy + 0.5) / r);
            plot.setPen(QPen(m_colors[k], m_pen));
            plot.drawPolyline(m_points.data(), int(m_points.size()));
        }
        plot.end();
        if (!m_curvesOnly)
            drawControl(W, H);
        benchmark::DoNotOptimize(m_control.constBits());
        benchmark::DoNotOptimize(m_plot.constBits());
    }

private:
    void drawGrid(QPainter &plot, int W, int H)
    {
        QPen dotted(qColor(Graphics::clMenu), m_pen, Qt::CustomDashLine);
        dotted.setDashPattern({1, 1});
        plot.setPen(dotted);
        for (int i = 1; i <= m_data.ndx; ++i) {
            const int x = int(i * m_data.stepX * m_data.scaleX) + 1;
            if (0 < x && x < W)
                plot.drawLine(x, 1, x, H - 2);
        }
        for (int j = 1; j <= m_data.ndy; ++j) {
            const int y = H - 1 - int(j * m_data.stepY * m_data.scaleY);
            if (0 < y && y < H)
                plot.drawLine(1, y, W - 2, y);
        }
        plot.setPen(QPen(Qt::white, m_pen));
        plot.setBrush(Qt::NoBrush);
        plot.drawRect(0, 0, W - 1, H - 1);
    }

    void drawControl(int W, int H)
    {
        QPainter control(&m_control);
        control.setRenderHint(QPainter::Antialiasing, false);
        control.fillRect(QRect(0, 0, controlWidth, controlHeight), Qt::white);
        control.setFont(m_font);
        control.setPen(Qt::black);
        const QFontMetrics metrics(m_font);
        control.drawText(QPoint((controlWidth - metrics.horizontalAdvance(caption)) / 2, metrics.ascent()),
                         caption);
        control.drawText(QPoint(m_left - 10, m_top + metrics.ascent()), QStringLiteral("Y"));
        control.drawText(QPoint(controlWidth - 15, controlHeight - 20 + metrics.ascent()),
                         QStringLiteral("X"));
        control.fillRect(controlWidth - 8, controlHeight - 8, 7, 7, Qt::black);
        control.setBrush(Qt::NoBrush);
        control.setPen(QPen(Qt::blue, m_pen));
        control.drawRect(0, 0, controlWidth - 1, controlHeight - 1);
        control.setPen(QPen(QColor(20, 20, 20), m_pen));
        control.drawRect(m_left - 1, m_top - 1, W + 1, H + 1);
        control.drawImage(QPoint(m_left, m_top), m_plot);
        // Tick labels: their texts are made here, as Paint makes (or looks up) its own.
        for (int j = 0; j <= m_data.ndy; ++j) {
            const QString text = QString::number(m_data.minY + j * m_data.stepY, 'g', 4);
            const int y = int(controlHeight - 20 - j * m_data.scaleY * m_data.stepY - 5);
            control.drawText(QPoint(m_left - 3 - metrics.horizontalAdvance(text), y + metrics.ascent()),
                             text);
        }
        for (int i = 0; i < m_data.ndx; ++i) {
            const QString text = QString::number(m_data.minX + i * m_data.stepX, 'g', 4);
            const int x = int(i * m_data.scaleX * m_data.stepX + m_left + 1.5
                              - metrics.horizontalAdvance(text) / 2);
            control.drawText(QPoint(x, controlHeight - 18 + metrics.ascent()), text);
        }
    }

    const QString caption = QStringLiteral("Графики функций");
    TGrData m_data;
    int m_curveCount;
    bool m_curvesOnly;
    QImage m_control, m_plot;
    int m_w, m_h;  // the plot image's logical size
    int m_ratio;
    static constexpr int m_pen = 0;  // cosmetic
    int m_left, m_top;
    QFont m_font;
    std::vector<QColor> m_colors;
    std::vector<QPointF> m_points;
};

void BM_AGraphPaint(benchmark::State &state)
{
    OurFrame frame(int(state.range(0)));
    for (auto _ : state)
        frame.draw();
    state.counters["plot_width"] = frame.graph().PlotImage().Width();
    state.counters["plot_height"] = frame.graph().PlotImage().Height();
}
BENCHMARK(BM_AGraphPaint)->Arg(30)->Arg(10)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same painting for a screen of device ratio 2.
void BM_AGraphPaintAtRatio2(benchmark::State &state)
{
    OurFrame frame(int(state.range(0)), 2);
    for (auto _ : state)
        frame.draw();
}
BENCHMARK(BM_AGraphPaintAtRatio2)->Arg(30)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_QPainterWholeFrame(benchmark::State &state)
{
    OurFrame ours(int(state.range(0)));
    QPainterFrame frame(ours.graph(), int(state.range(0)), false);
    for (auto _ : state)
        frame.draw();
}
BENCHMARK(BM_QPainterWholeFrame)->Arg(30)->Arg(10)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_QPainterCurvesOnly(benchmark::State &state)
{
    OurFrame ours(int(state.range(0)));
    QPainterFrame frame(ours.graph(), int(state.range(0)), true);
    for (auto _ : state)
        frame.draw();
}
BENCHMARK(BM_QPainterCurvesOnly)->Arg(30)->Unit(benchmark::kMicrosecond);

// Microseconds per drawing over a short slice.
template <class Frame>
double slice(Frame &frame, int drawings)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < drawings; ++i)
        frame.draw();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count()
           / drawings;
}

// Rounds of three short slices (ours, QPainter's whole frame, QPainter's curves only), the order
// turning each round; the ratios are ours to each baseline.
void sideBySide(benchmark::State &state, int ratio)
{
    const int curveCount = int(state.range(0));
    OurFrame ours(curveCount, ratio);
    QPainterFrame whole(ours.graph(), curveCount, false, ratio);
    QPainterFrame curvesOnly(ours.graph(), curveCount, true, ratio);
    constexpr int drawings = 4;
    for (int i = 0; i < 20; ++i) {  // sizes settle, caches fill
        ours.draw();
        whole.draw();
        curvesOnly.draw();
    }

    std::vector<double> times[3], wholeRatios, curvesRatios;
    int round = 0;
    for (auto _ : state) {
        double t[3];
        for (int k = 0; k < 3; ++k) {
            const int which = (k + round) % 3;
            t[which] = which == 0   ? slice(ours, drawings)
                       : which == 1 ? slice(whole, drawings)
                                    : slice(curvesOnly, drawings);
        }
        ++round;
        for (int k = 0; k < 3; ++k)
            times[k].push_back(t[k]);
        wholeRatios.push_back(t[0] / t[1]);
        curvesRatios.push_back(t[0] / t[2]);
    }

    state.counters["ours_us"] = median(times[0]);
    state.counters["qpainter_frame_us"] = median(times[1]);
    state.counters["qpainter_curves_us"] = median(times[2]);
    state.counters["paired_ratio"] = median(wholeRatios);
    state.counters["ratio_to_curves_only"] = median(curvesRatios);
    if (allocation_counter::Available()) {
        constexpr int paints = 50;
        const std::uint64_t before = allocation_counter::Count();
        for (int i = 0; i < paints; ++i)
            ours.draw();
        state.counters["allocs_per_paint"] = double(allocation_counter::Count() - before) / paints;
    }
}
void BM_SideBySide(benchmark::State &state)
{
    sideBySide(state, 1);
}
BENCHMARK(BM_SideBySide)
    ->Arg(30)
    ->Arg(10)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(400)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same at device ratio 2: our images of 786 × 674 device pixels beside QPainter's.
void BM_SideBySideAtRatio2(benchmark::State &state)
{
    sideBySide(state, 2);
}
BENCHMARK(BM_SideBySideAtRatio2)
    ->Arg(30)
    ->Arg(0)
    ->Iterations(400)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
