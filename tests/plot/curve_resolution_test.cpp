// Curves at a device ratio above 1 are drawn on the device pixels: each vertex where the plot's
// mapping puts it on an image ratio times as large, one device pixel wide, with no gaps; not a
// 1× curve enlarged into 2 × 2 blocks.

#include "plot/agraph.h"
#include "platform/canvas/color.h"
#include "tests/support/ratio_graph.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Plot {
    explicit Plot(double ratio) : graph(ratio)
    {
        for (int i = 0; i < 1000; ++i) {
            x[std::size_t(i)] = -10 + 20.0 * i / 999;
            y[std::size_t(i)] = 8 * std::sin(x[std::size_t(i)]);
        }
        graph.SetBounds(0, 0, 393, 337);
        graph.SetAxis(TAGraph::User);
        graph.SetminX(-10);
        graph.SetmaxX(10);
        graph.SetminY(-10);
        graph.SetmaxY(10);
        graph.AddFunction(1, 1000, x.data(), y.data());
        image = graph.PlotImage().Image();
        const TColor rgb = ColorToRGB(graph.GetFunColor(0));
        curveColour = qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px)
                if (image.pixel(px, py) == curveColour)
                    curve.insert({px, py});
    }

    std::vector<double> x = std::vector<double>(1000), y = std::vector<double>(1000);
    RatioGraph graph;
    QImage image;
    QRgb curveColour = 0;
    std::set<std::pair<int, int>> curve;  // the device pixels of the curve's colour
};

// The 8-connected groups of a set of pixels.
int components(const std::set<std::pair<int, int>> &pixels)
{
    std::set<std::pair<int, int>> left = pixels;
    int count = 0;
    while (!left.empty()) {
        ++count;
        std::vector<std::pair<int, int>> stack{*left.begin()};
        left.erase(left.begin());
        while (!stack.empty()) {
            const auto [px, py] = stack.back();
            stack.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto it = left.find({px + dx, py + dy});
                    if (it != left.end()) {
                        stack.push_back(*it);
                        left.erase(it);
                    }
                }
        }
    }
    return count;
}

TEST(CurveResolution, VerticesLieWhereTheMappingPutsThemOnTheDevicePixels)
{
    for (double ratio : {1.0, 1.5, 2.0, 3.0}) {
        const Plot p(ratio);
        const TGrData &data = p.graph.GrData();
        TGrData device = data;
        device.scaleX = double(agraph::Extended(data.scaleX) * ratio);
        device.scaleY = double(agraph::Extended(data.scaleY) * ratio);
        const int w = int(std::floor(p.graph.PlotWidth() * ratio + 0.5));
        const int h = int(std::floor(p.graph.PlotHeight() * ratio + 0.5));
        ASSERT_EQ(p.image.width(), w) << ratio;
        ASSERT_EQ(p.image.height(), h) << ratio;
        int missing = 0, checked = 0;
        for (int i = 0; i < 999; ++i) {  // the last vertex is a line's end, left out
            const agraph::PlotPixel v = agraph::MapPoint(p.x[std::size_t(i)], p.y[std::size_t(i)], device, h);
            if (!agraph::Inside(v, w - 1, h - 1))
                continue;  // on the column or row beyond the image
            ++checked;
            missing += !p.curve.count({v.x, v.y});
        }
        EXPECT_GT(checked, 990) << ratio;
        EXPECT_EQ(missing, 0) << "ratio " << ratio;
    }
}

TEST(CurveResolution, CurveIsNotMadeOfTwoByTwoBlocksAtRatio2)
{
    const Plot p(2);
    int partial = 0;  // 2 × 2 blocks of the 1× grid the curve covers only in part
    std::set<std::pair<int, int>> blocks;
    for (const auto &[px, py] : p.curve)
        blocks.insert({px / 2, py / 2});
    for (const auto &[bx, by] : blocks) {
        int covered = 0;
        for (int k = 0; k < 4; ++k)
            covered += int(p.curve.count({2 * bx + k % 2, 2 * by + k / 2}));
        partial += covered < 4;
    }
    EXPECT_GT(partial, int(blocks.size()) / 2);
    // One device pixel wide: the curve has about as many pixels as a 1× curve twice as long.
    const Plot once(1);
    EXPECT_LT(p.curve.size(), 3 * once.curve.size());
    EXPECT_GT(p.curve.size(), once.curve.size());
}

TEST(CurveResolution, CurveHasNoGaps)
{
    for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        const Plot p(ratio);
        EXPECT_EQ(components(p.curve), 1) << "ratio " << ratio;
        // And it runs from the left of the plot to the right.
        ASSERT_FALSE(p.curve.empty());
        EXPECT_LE(p.curve.begin()->first, 1) << ratio;
        EXPECT_GE(p.curve.rbegin()->first, p.image.width() - 3) << ratio;
    }
}

}  // namespace
