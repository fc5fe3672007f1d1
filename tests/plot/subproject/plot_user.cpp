// Plots y = x² with Mirvane's plot component, asked for through a signal and a slot declared with
// Qt's keywords. Exits with 0 when the curve has been painted.

#include "plot/agraph.h"

#include <QApplication>
#include <QObject>

#include <cstdio>

class Plotter : public QObject {
    Q_OBJECT
public:
    explicit Plotter(TAGraph *graph) : m_graph(graph) {}
    void start() { emit wanted(); }

signals:
    void wanted();

public slots:
    void plot()
    {
        for (int i = 0; i < count; ++i) {
            m_x[i] = -1.0 + 2.0 * i / (count - 1);
            m_y[i] = m_x[i] * m_x[i];
        }
        m_graph->AddFunction(1, count, m_x, m_y);
    }

private:
    static constexpr int count = 101;
    TAGraph *m_graph;
    double m_x[count] = {};
    double m_y[count] = {};
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TAGraph graph;
    graph.resize(200, 160);
    Plotter plotter(&graph);
    QObject::connect(&plotter, &Plotter::wanted, &plotter, &Plotter::plot);
    plotter.start();

    const TColor curve = ColorToRGB(graph.GetFunColor(0));
    int painted = 0;
    for (int y = 0; y < graph.height(); ++y)
        for (int x = 0; x < graph.width(); ++x)
            painted += ColorToRGB(graph.Canvas().Pixels(x, y)) == curve;
    std::printf("%d pixels of the curve\n", painted);
    return painted >= 100 ? 0 : 1;
}

#include "plot_user.moc"
