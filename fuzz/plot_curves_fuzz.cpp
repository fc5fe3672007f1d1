// The plot component as its callers drive it: up to 31 curves of up to 1000 points added (one
// more than the store holds), all removed again, every Axis mode, SquareGraph and scale kind,
// bounds, sizes, windows, scrolling and points, in the order the input gives. Every step repaints
// and must finish; the component's message boxes are closed as soon as they open. The plot is
// drawn at device ratio 1, 2, 1.5 or 1.25, chosen by the input's length so that the corpus keeps
// its meaning.

#include "fuzz/fuzz_input.h"
#include "plot/agraph.h"
#include "tests/support/ratio_graph.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <vector>

namespace {

// The values a curve can meet: ordinary ones, huge and tiny ones, infinities and NaN.
double special(unsigned which)
{
    constexpr double values[] = {0.0,
                                 -0.0,
                                 1.0,
                                 -1.0,
                                 1e-300,
                                 1e300,
                                 -1e300,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
    return values[which % std::size(values)];
}

double value(FuzzInput &in)
{
    const auto kind = in.take<std::uint8_t>();
    if (kind < 200)
        return double(in.take<std::int16_t>()) / double(1 + (kind % 50));
    if (kind < 240)
        return in.take<double>();
    return special(kind);
}

struct Curve {
    std::vector<double> x;
    std::vector<double> y;
};

// A curve of 1 … 1000 points: an arithmetic run of x with y drawn from a few input values, and
// some points replaced by values from the input.
Curve makeCurve(FuzzInput &in)
{
    const int count = 1 + int(in.below(1000));
    const double x0 = value(in);
    const double dx = value(in);
    const double y0 = value(in);
    const double dy = value(in);
    const unsigned period = 1 + in.below(97);
    Curve curve{std::vector<double>(std::size_t(count)), std::vector<double>(std::size_t(count))};
    for (int i = 0; i < count; ++i) {
        curve.x[std::size_t(i)] = x0 + dx * i;
        curve.y[std::size_t(i)] = y0 + dy * double(unsigned(i) % period);
    }
    for (int replaced = int(in.below(8)); replaced > 0; --replaced) {
        const std::size_t at = in.below(unsigned(count));
        (in.take<std::uint8_t>() & 1 ? curve.x : curve.y)[at] = value(in);
    }
    return curve;
}

}  // namespace

// Run in the application that fuzz/plot_application.cpp makes.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    FuzzInput in(data, size);
    std::deque<Curve> curves;  // the caller's arrays: they outlive the graph
    constexpr double ratios[] = {1, 2, 1.5, 1.25};
    RatioGraph graph(ratios[size % std::size(ratios)]);
    graph.resize(int(50 + in.below(800)), int(50 + in.below(600)));
    int added = 0;
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        switch (in.take<std::uint8_t>() % 12) {
        case 0:
        case 1:
        case 2:
            if (added < 31) {
                Curve &curve = curves.emplace_back(makeCurve(in));
                graph.AddFunction(in.take<std::uint8_t>() & 1, int(curve.x.size()), curve.x.data(),
                                  curve.y.data());
                ++added;
                if (graph.CurveCount() > 30)
                    std::abort();
            }
            break;
        case 3: graph.RemoveAllFunctions(); break;
        case 4: graph.SetAxis(TAGraph::TAxis(in.below(4))); break;
        case 5: graph.SetSquareGraph(in.take<std::uint8_t>() & 1); break;
        case 6: graph.SetScale(TAGraph::TAGraphKind(in.below(4))); break;
        case 7:
            switch (in.below(4)) {
            case 0: graph.SetminX(value(in)); break;
            case 1: graph.SetmaxX(value(in)); break;
            case 2: graph.SetminY(value(in)); break;
            default: graph.SetmaxY(value(in)); break;
            }
            break;
        case 8:
            graph.resize(int(in.below(2001)), int(in.below(2001)));
            graph.Redraw();
            break;
        case 9: {
            const double x1 = value(in), y1 = value(in), x2 = value(in), y2 = value(in);
            graph.SetWindow(x1, y1, x2, y2);
            break;
        }
        case 10: {
            const auto dx = in.take<std::int32_t>();
            const auto dy = in.take<std::int32_t>();
            const double ux = value(in), uy = value(in);
            graph.SetScrollWindow(dx, dy, ux, uy);
            break;
        }
        case 11: {
            const double x = value(in), y = value(in);
            graph.AddPoint(x, y, in.take<char>(), TColor(in.take<std::uint32_t>() & 0xFFFFFF));
            break;
        }
        }
    }
    graph.SetGrid(true);
    graph.Redraw();
    return 0;
}
