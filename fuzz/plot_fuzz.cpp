// The plot component's scaling and painting on arbitrary bounds, scroll offsets, sizes and curve
// values. Painting must always finish (libFuzzer's timeout catches a hang); the component's message
// boxes are closed as soon as they open.

#include "fuzz/fuzz_input.h"
#include "plot/agraph.h"

#include <cstdint>
#include <vector>

// Run in the application that fuzz/plot_application.cpp makes.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    FuzzInput in(data, size);
    TAGraph graph;
    // The remainder keeps both sides within 0 to 2000, so an empty widget is among the cases.
    const int width = in.take<std::uint16_t>() % 2001;
    const int height = in.take<std::uint16_t>() % 2001;
    // For example, 37 is 32 + 4 + 1: axis 1, square graph, text shown, and a scroll step.
    const std::uint8_t modes = in.take<std::uint8_t>();

    graph.SetAxis(TAxis(modes % 4));
    graph.SetSquareGraph(modes & 4);
    graph.SetGrid(modes & 8);
    graph.SetShowText(!(modes & 16));
    graph.resize(width, height);
    graph.SetminX(in.take<double>());
    graph.SetmaxX(in.take<double>());
    graph.SetminY(in.take<double>());
    graph.SetmaxY(in.take<double>());

    std::vector<std::vector<double>> curves;
    const int curveCount = in.take<std::uint8_t>() % 4;
    for (int c = 0; c < curveCount; ++c) {
        const int count = 1 + in.take<std::uint8_t>() % 64;
        // One buffer holds both coordinate arrays back to back: with count 3, the second starts at
        // index 3 of 6.
        std::vector<double> points(2 * std::size_t(count));
        for (double &v : points)
            v = in.take<double>();
        curves.push_back(std::move(points));
    }
    // The buffers live until the function returns, so the pointers passed here remain valid
    // through Redraw.
    for (auto &points : curves) {
        const int count = int(points.size() / 2);
        graph.AddFunction(1, count, points.data(), points.data() + count);
    }
    if (modes & 32) {
        const auto dx = in.take<std::int32_t>();
        const auto dy = in.take<std::int32_t>();
        const double ux = in.take<double>();
        const double uy = in.take<double>();
        graph.SetScrollWindow(dx, dy, ux, uy);
    }
    if (modes & 64) {
        const double x1 = in.take<double>(), y1 = in.take<double>();
        const double x2 = in.take<double>(), y2 = in.take<double>();
        graph.SetWindow(x1, y1, x2, y2);
    }
    if (modes & 128)
        graph.AddPoint(in.take<double>(), in.take<double>(), in.take<char>(), TColor(0xFF));
    graph.Redraw();
    return 0;
}
