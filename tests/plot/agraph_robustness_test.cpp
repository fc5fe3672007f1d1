// The plot component never hangs or crashes: random extreme bounds, data, sizes and margins, in
// every Axis mode, with every message box closed as it comes. Fixed seed, bounded count.

#include "plot/agraph.h"
#include "tests/support/modal_boxes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Feeds one seeded stream of numbers into a fresh TAGraph each round: first its properties, then
// up to five curves, then four random actions and a last repaint. Random picks ordinary and
// extreme values for all of these. Each round ends by setting a plain window and checking that the
// scale has recovered, so bad input must neither stop the painting nor leave lasting damage.
class Random {
public:
    explicit Random(unsigned seed) : m_engine(seed) {}

    // Gives 0 to n - 1, so n must be at least 1; below(4) covers the four axis modes.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    bool coin() { return below(2) == 0; }

    // One call in three gives an ordinary number from -100 up to 100; the others pick evenly from
    // the table of NaN, infinities, huge, subnormal and signed zero values.
    double value()
    {
        static const double special[] = {
            std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max(),
            1e308,
            -1e308,
            1e300,
            -1e300,
            1.8e19,
            -1.8e19,
            5e-324,
            -5e-324,
            1e-310,
            1e-300,
            0.0,
            -0.0,
            1.0,
            -1.0,
            10.0,
            1000.0,
        };
        if (below(3) == 0)
            return std::uniform_real_distribution<double>(-100, 100)(m_engine);
        return special[below(int(std::size(special)))];
    }

    int size()
    {
        static const int sizes[] = {0, 1, 5, 11, 12, 23, 29, 30, 31, 60, 100, 150, 393, 700};
        return below(20) == 0 ? 2000 : sizes[below(int(std::size(sizes)))];
    }

    // Also serves as the scroll distance in SetScrollWindow.
    int margin()
    {
        static const int margins[] = {std::numeric_limits<int>::min(), -50, 0, 3, 20, 36, 200, 100000,
                                      std::numeric_limits<int>::max()};
        return margins[below(int(std::size(margins)))];
    }

private:
    // Every helper draws from this engine, so adding, removing or reordering a draw changes all
    // the input after it.
    std::mt19937 m_engine;
};

TEST(AGraphRobustness, ExtremeInputsAlwaysFinishPainting)
{
    ModalBoxCloser closer;
    Random random(20240601);
    // The plot keeps pointers to the curve data, so the arrays live outside the round and outlast
    // it. When the outer vector grows, the inner ones are moved and their buffers stay put.
    std::vector<std::vector<double>> arrays;
    int paintsFinished = 0;

    for (int round = 0; round < 120; ++round) {
        TAGraph g;
        // Scaling may run before the first painting.
        if (random.coin())
            g.SetAxis(TAxis(random.below(4)));
        if (random.coin())
            g.SetSquareGraph(true);
        g.SetBounds(0, 0, random.size(), random.size());
        if (random.below(4) == 0) {
            g.SetLeftMargin(random.margin());
            g.SetTopMargin(random.margin());
            g.SetRightMargin(random.margin());
            g.SetBottomMargin(random.margin());
        }
        g.SetShowText(random.below(5) != 0);
        g.SetGrid(random.coin());
        g.SetBorderStyle(TBorder(random.below(3)));
        g.SetGridStyle(TPenStyle(random.below(7)));
        g.SetminX(random.value());
        g.SetmaxX(random.value());
        g.SetminY(random.value());
        g.SetmaxY(random.value());
        g.SetAxis(TAxis(random.below(4)));

        // The last round's plot is gone and this one has no curves yet, so nothing points at the
        // old data.
        arrays.clear();
        const int curves = random.below(6);
        for (int c = 0; c < curves; ++c) {
            const int count = 1 + random.below(150);
            std::vector<double> x(count), y(count);
            const bool wild = random.coin();
            for (int i = 0; i < count; ++i) {
                // A tame curve spreads x evenly from -10, stopping short of 10: four points give
                // -10, -5, 0, 5. Its y is the tangent, with about one in eight replaced by a
                // random value.
                x[i] = wild ? random.value() : -10 + 20.0 * i / count;
                y[i] = wild || random.below(8) == 0 ? random.value() : std::tan(x[i]);
            }
            arrays.push_back(std::move(x));
            arrays.push_back(std::move(y));
            g.AddFunction(random.coin(), count, arrays[arrays.size() - 2].data(), arrays.back().data());
        }

        for (int step = 0; step < 4; ++step) {
            switch (random.below(8)) {
            case 0: g.SetWindow(random.value(), random.value(), random.value(), random.value()); break;
            case 1:
                g.SetScrollWindow(random.margin(), random.margin(), random.value(), random.value());
                break;
            case 2:
                g.AddPoint(random.value(), random.value(), random.coin() ? 'x' : 0, Graphics::clBlue);
                break;
            case 3: g.SetSquareGraph(!g.SquareGraph()); break;
            case 4:
                g.SetBounds(0, 0, random.size(), random.size());
                g.Redraw();
                break;
            case 5: g.SetLabelY(QString(random.below(40), QLatin1Char('W'))); break;
            case 6: g.SetminY(random.value()); break;
            default: g.Redraw(); break;
            }
        }
        g.Redraw();
        // Reached only when the repaint returns.
        ++paintsFinished;
        // Sensible values bring a usable scale back.
        g.SetWindow(-1, -1, 1, 1);
        EXPECT_TRUE(std::isfinite(g.GrData().scaleX)) << round;
        EXPECT_GT(g.GrData().stepX, 0) << round;
    }
    EXPECT_EQ(paintsFinished, 120);
}

}  // namespace
