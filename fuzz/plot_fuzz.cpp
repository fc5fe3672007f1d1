// The plot component's scaling and painting on arbitrary bounds, scroll offsets, sizes and curve
// values. Painting must always finish (libFuzzer's timeout catches a hang); the component's message
// boxes are closed as soon as they open.

#include "platform/application.h"
#include "plot/agraph.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Reads fixed-size values from the input, zeros once it runs out.
class Input {
public:
    Input(const unsigned char *data, std::size_t size) : m_data(data), m_size(size) {}
    template <class T>
    T take()
    {
        T value{};
        unsigned char bytes[sizeof(T)] = {};
        for (std::size_t i = 0; i < sizeof(T) && m_pos < m_size; ++i)
            bytes[i] = m_data[m_pos++];
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    bool empty() const { return m_pos >= m_size; }

private:
    const unsigned char *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    new TApplication;
    Application->Title = QStringLiteral("Mirvane");
    // Runs inside every modal loop: closes the box that opened it.
    auto *closer = new QTimer;
    closer->setInterval(0);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer->start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    Input in(data, size);
    TAGraph graph;
    const int width = in.take<std::uint16_t>() % 2001;
    const int height = in.take<std::uint16_t>() % 2001;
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
        std::vector<double> points(2 * std::size_t(count));
        for (double &v : points)
            v = in.take<double>();
        curves.push_back(std::move(points));
    }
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
