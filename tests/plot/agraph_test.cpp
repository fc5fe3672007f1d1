// The plot component TAGraph: properties and their repaints, the curve and point stores, the
// common ranges, scaling, tick labels and the pixels that painting produces.

#include "plot/agraph.h"
#include "platform/numbers/number_text.h"
#include "tests/plot/graph_probe.h"
#include "tests/support/modal_boxes.h"
#include "tests/support/plotter_graph.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMessageBox>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using enum TAGraph::TAGraphKind;
using enum TAGraph::TAxis;
using enum TAGraph::TBorder;
using enum TAGraph::TFuncColorSet;
using enum Graphics::TPenStyle;

// 2^-45 is 16 spacings of the doubles between 8 and 16, so this is a value clearly apart from 10
// (about 10.000000000000028) and the exact comparisons below can tell the two.
const double ten = 10 + std::ldexp(1.0, -45);  // 10⁺: ±10 widened by the step search
constexpr TColor darkGrey = RGBToColor(20, 20, 20);
constexpr TColor blue = RGBToColor(0, 0, 255);
constexpr TColor white = RGBToColor(255, 255, 255);
constexpr TColor face = RGBToColor(240, 240, 240);  // clBtnFace when drawn
constexpr TColor curve0 = RGBToColor(255, 0, 0);

TColor pixel(const TBitmap &bitmap, int x, int y)
{
    return bitmap.Canvas().Pixels(x, y);
}

// Runs over the full height, so the rows of the plot's own frame are looked at too.
int countInColumn(const TBitmap &bitmap, int x, TColor color)
{
    int n = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        n += pixel(bitmap, x, y) == color;
    return n;
}

int countInRect(const TBitmap &bitmap, int left, int top, int right, int bottom, TColor color,
                bool equal = true)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += (pixel(bitmap, x, y) == color) == equal;
    return n;
}

TEST(AGraphLifecycle, ConstructionSetsTheDefaultsAndDoesNotPaint)
{
    ProbeGraph g;
    EXPECT_EQ(g.paints, 0);
    EXPECT_EQ(g.Width(), 150);
    EXPECT_EQ(g.Height(), 150);
    EXPECT_EQ(g.Caption(), QStringLiteral("Caption"));
    EXPECT_EQ(g.LabelX(), QStringLiteral("LabelX"));
    EXPECT_EQ(g.LabelY(), QStringLiteral("LabelY"));
    EXPECT_EQ(g.LeftMargin(), 50);
    EXPECT_EQ(g.TopMargin(), 8);
    EXPECT_EQ(g.RightMargin(), 5);
    EXPECT_EQ(g.BottomMargin(), 20);
    EXPECT_EQ(g.GridStyle(), psDot);
    EXPECT_TRUE(g.ShowText());
    EXPECT_TRUE(g.Grid());
    EXPECT_EQ(g.Scale(), gkLinLin);
    EXPECT_EQ(g.Axis(), Auto);
    EXPECT_EQ(g.BorderStyle(), bSingle);
    EXPECT_EQ(g.minX(), -1.0);
    EXPECT_EQ(g.maxX(), 1.0);
    EXPECT_EQ(g.minY(), -1.0);
    EXPECT_EQ(g.maxY(), 1.0);
    EXPECT_EQ(g.PenWidth(), 0);
    EXPECT_FALSE(g.Selected());
    EXPECT_FALSE(g.Resized());
    EXPECT_FALSE(g.SquareGraph());
    EXPECT_EQ(g.FuncColorSet(), Matlab);
    EXPECT_EQ(g.GridColor(), RGBToColor(128, 128, 128));
    EXPECT_EQ(g.BackColor(), white);
    EXPECT_EQ(g.BkColor(), Graphics::clBtnFace);
    EXPECT_EQ(g.CurveCount(), 0);
    EXPECT_EQ(g.PointCount(), 0);
    EXPECT_EQ(g.AxisNamesShown(), 1);
    EXPECT_EQ(g.GrData().minX, -1.0);
    EXPECT_EQ(g.GrData().maxY, 1.0);
    EXPECT_EQ(g.GrData().stepX, 0.0);
    EXPECT_TRUE(g.ControlImage().Image().isNull());
    EXPECT_TRUE(g.PlotImage().Image().isNull());
}

TEST(AGraphLifecycle, PropertiesAreVisibleToTheMetaObjectSystem)
{
    TAGraph g;
    EXPECT_EQ(g.property("Caption").toString(), QStringLiteral("Caption"));
    EXPECT_EQ(g.property("BkColor").toString(), QStringLiteral("clBtnFace"));
    EXPECT_EQ(g.property("GridColor").toString(), QStringLiteral("clGray"));  // (128, 128, 128)
    EXPECT_TRUE(g.setProperty("BackColor", QStringLiteral("$00030201")));
    EXPECT_EQ(g.BackColor(), RGBToColor(1, 2, 3));
    EXPECT_TRUE(g.setProperty("GridColor", QStringLiteral("clMenu")));
    EXPECT_EQ(g.GridColor(), Graphics::clMenu);
    EXPECT_TRUE(g.setProperty("GridColor", QStringLiteral("no colour")));  // ignored
    EXPECT_EQ(g.GridColor(), Graphics::clMenu);
    EXPECT_TRUE(g.setProperty("Axis", QVariant::fromValue(TAGraph::User)));
    EXPECT_EQ(g.Axis(), User);
    EXPECT_TRUE(g.setProperty("GridStyle", QVariant::fromValue(Graphics::psSolid)));
    EXPECT_EQ(g.GridStyle(), psSolid);
    EXPECT_TRUE(g.setProperty("minX", QVariant(-10.000000000000028)));
    EXPECT_EQ(g.minX(), -ten);
}

// kept on purpose: docs/HACKING.md
TEST(AGraphPainting, NewComponentShowsCaptionFrameAndHalfUnitGrid)
{
    TAGraph g;
    g.Redraw();
    // A reference to the component's own bitmap, so it shows the latest painting and not a
    // snapshot.
    const TBitmap &image = g.ControlImage();
    ASSERT_EQ(image.Width(), 150);
    ASSERT_EQ(image.Height(), 150);
    // The single dark frame one pixel inside the edge; the edge itself in the background colour.
    for (int i = 1; i < 149; ++i) {
        EXPECT_EQ(pixel(image, i, 1), darkGrey);
        EXPECT_EQ(pixel(image, 1, i), darkGrey);
        EXPECT_EQ(pixel(image, i, 148), darkGrey);
        EXPECT_EQ(pixel(image, 148, i), darkGrey);
        EXPECT_EQ(pixel(image, i, 0), face);
        EXPECT_EQ(pixel(image, 149, i), face);
    }
    // The caption is centred in the top band, which the caption's height (13) now sets.
    EXPECT_EQ(g.TopMargin(), 13);
    // Measured with the control's canvas, so the check follows whatever font is in use; an odd
    // remainder is cut off by the integer division.
    const int w = g.Canvas().TextWidth(QStringLiteral("Caption"));
    const int left = (150 - w) / 2;
    // Some glyph pixels must lie inside the centred box and none on either side of it, which
    // catches a caption drawn at the wrong place as well as a missing one.
    EXPECT_GT(countInRect(image, left, 2, left + w, 12, face, false), 20);
    EXPECT_EQ(countInRect(image, 2, 2, left - 1, 12, face, false), 0);
    EXPECT_EQ(countInRect(image, left + w + 1, 2, 148, 12, face, false), 0);

    // Both axes from -1 to 1 in steps of 0.5 (as the step search reaches them).
    const TGrData &d = g.GrData();
    // Fifty multiplications by 0.1 lead from 1e50 to about 1 and gather rounding errors on the
    // way. Repeating them here gives the very double the bounds are compared with, where a plain
    // 1.0 might differ in the last bits.
    double one = 1e50;
    while (one > 1.5)
        one = 0.1 * one;
    EXPECT_EQ(d.stepX, 0.5 * one);
    EXPECT_EQ(d.stepY, 0.5 * one);
    EXPECT_EQ(d.minX, -one);
    EXPECT_EQ(d.maxX, one);
    EXPECT_EQ(d.minY, -one);
    EXPECT_EQ(d.maxY, one);
    EXPECT_EQ(d.ndx, 4);
    EXPECT_EQ(d.ndy, 4);
    // What the margins leave: 150 - 50 - 5 = 95 columns and 150 - 13 - 20 = 117 rows, with the top
    // margin already raised to 13.
    EXPECT_EQ(g.PlotImage().Width(), 95);
    EXPECT_EQ(g.PlotImage().Height(), 117);

    // Grid lines: dotted, in the grid colour, at the columns and rows the mapping gives.
    const TBitmap &plot = g.PlotImage();
    const TColor grey = RGBToColor(128, 128, 128);
    for (int i = 1; i < 4; ++i) {
        // Four steps over 95 pixels are 23.75 each, so the columns are 24, 48 and 72 after cutting
        // and adding 1.
        const int x = agraph::Trunc(i * d.stepX * d.scaleX) + 1;
        EXPECT_EQ(pixel(plot, x, 1), grey) << x;
        // The dotted style colours every other pixel starting at 1, so 1 and 3 are grey and 2
        // keeps the background.
        EXPECT_EQ(pixel(plot, x, 2), white) << x;
        EXPECT_EQ(pixel(plot, x, 3), grey) << x;
        // Rows count downwards from the last one, 116: with 29.25 pixels a step the lines lie at
        // rows 87, 58 and 29.
        const int y = 117 - 1 - agraph::Trunc(i * d.stepY * d.scaleY);
        EXPECT_EQ(pixel(plot, 1, y), grey) << y;
        EXPECT_EQ(pixel(plot, 2, y), white) << y;
    }
    // The plot's own frame is painted with its background brush, cutting the line ends.
    EXPECT_EQ(pixel(plot, agraph::Trunc(d.stepX * d.scaleX) + 1, 0), white);
    // The dark line one pixel outside the plot area on the control image.
    EXPECT_EQ(pixel(image, 49, 12), darkGrey);
    // The plot covers columns 50 to 144 and rows 13 to 129 of the control, so (49, 12) and (145,
    // 130) are the corners just outside it.
    EXPECT_EQ(pixel(image, 50 + 95, 13 + 117), darkGrey);
}

// One setter called twice: same passes the value the constructor left, changed passes another one.
// A changed default in the component therefore has to be carried into same, or its count tests the
// wrong thing.
struct SetterCase {
    const char *name;
    std::function<void(TAGraph &)> same;
    std::function<void(TAGraph &)> changed;
    int paintsWhenSame;
    int paintsWhenChanged;
};

// kept on purpose: docs/HACKING.md
TEST(AGraphProperties, SettersRepaintAsTheirTableSays)
{
    const SetterCase cases[] = {
        {"Caption", [](TAGraph &g) { g.SetCaption("Caption"); }, [](TAGraph &g) { g.SetCaption("C"); }, 0, 1},
        {"LabelX", [](TAGraph &g) { g.SetLabelX("LabelX"); }, [](TAGraph &g) { g.SetLabelX("X"); }, 0, 1},
        {"LabelY", [](TAGraph &g) { g.SetLabelY("LabelY"); }, [](TAGraph &g) { g.SetLabelY("Y"); }, 0, 1},
        {"LeftMargin", [](TAGraph &g) { g.SetLeftMargin(50); }, [](TAGraph &g) { g.SetLeftMargin(60); }, 1,
         1},
        {"TopMargin", [](TAGraph &g) { g.SetTopMargin(8); }, [](TAGraph &g) { g.SetTopMargin(20); }, 1, 1},
        {"RightMargin", [](TAGraph &g) { g.SetRightMargin(5); }, [](TAGraph &g) { g.SetRightMargin(9); }, 1,
         1},
        {"BottomMargin", [](TAGraph &g) { g.SetBottomMargin(20); }, [](TAGraph &g) { g.SetBottomMargin(30); },
         1, 1},
        {"GridStyle", [](TAGraph &g) { g.SetGridStyle(psDot); }, [](TAGraph &g) { g.SetGridStyle(psSolid); },
         0, 1},
        {"ShowText", [](TAGraph &g) { g.SetShowText(true); }, [](TAGraph &g) { g.SetShowText(false); }, 0, 1},
        {"Grid", [](TAGraph &g) { g.SetGrid(true); }, [](TAGraph &g) { g.SetGrid(false); }, 0, 1},
        {"Scale", [](TAGraph &g) { g.SetScale(gkLinLin); }, [](TAGraph &g) { g.SetScale(gkLogLog); }, 0, 0},
        {"Axis", [](TAGraph &g) { g.SetAxis(Auto); }, [](TAGraph &g) { g.SetAxis(User); }, 0, 1},
        {"BorderStyle", [](TAGraph &g) { g.SetBorderStyle(bSingle); },
         [](TAGraph &g) { g.SetBorderStyle(bDouble); }, 0, 1},
        {"minX", [](TAGraph &g) { g.SetminX(-1.0); }, [](TAGraph &g) { g.SetminX(-2.0); }, 0, 1},
        {"maxX", [](TAGraph &g) { g.SetmaxX(1.0); }, [](TAGraph &g) { g.SetmaxX(2.0); }, 0, 1},
        {"minY", [](TAGraph &g) { g.SetminY(-1.0); }, [](TAGraph &g) { g.SetminY(-2.0); }, 0, 1},
        {"maxY", [](TAGraph &g) { g.SetmaxY(1.0); }, [](TAGraph &g) { g.SetmaxY(2.0); }, 0, 1},
        {"PenWidth", [](TAGraph &g) { g.SetPenWidth(0); }, [](TAGraph &g) { g.SetPenWidth(3); }, 1, 1},
        {"Selected", [](TAGraph &g) { g.SetSelected(false); }, [](TAGraph &g) { g.SetSelected(true); }, 0, 0},
        {"Resized", [](TAGraph &g) { g.SetResized(false); }, [](TAGraph &g) { g.SetResized(true); }, 0, 1},
        {"SquareGraph", [](TAGraph &g) { g.SetSquareGraph(false); },
         [](TAGraph &g) { g.SetSquareGraph(true); }, 0, 1},
        {"FuncColorSet", [](TAGraph &g) { g.SetFuncColor(Matlab); },
         [](TAGraph &g) { g.SetFuncColor(GrayScale); }, 0, 0},
        {"GridColor", [](TAGraph &g) { g.SetGridColor(RGBToColor(128, 128, 128)); },
         [](TAGraph &g) { g.SetGridColor(Graphics::clMenu); }, 0, 1},
        {"BackColor", [](TAGraph &g) { g.SetBackColor(Graphics::clWhite); },
         [](TAGraph &g) { g.SetBackColor(Graphics::clBlue); }, 0, 1},
        {"BkColor", [](TAGraph &g) { g.SetBkColor(Graphics::clBtnFace); },
         [](TAGraph &g) { g.SetBkColor(Graphics::clWhite); }, 0, 1},
        {"minX NaN", [](TAGraph &g) { g.SetminX(std::nan("")); }, [](TAGraph &g) { g.SetminX(-1.5); }, 0, 1},
    };
    for (const SetterCase &c : cases) {
        ProbeGraph g;
        g.Redraw();
        g.paints = 0;
        c.same(g);
        EXPECT_EQ(g.paints, c.paintsWhenSame) << c.name << " with its current value";
        g.paints = 0;
        c.changed(g);
        EXPECT_EQ(g.paints, c.paintsWhenChanged) << c.name << " with a new value";
    }
}

// kept on purpose: docs/HACKING.md
// A range that a scroll by NaN units left as NaN is given a number again by its setter, which
// repaints; under the plain comparison every number would count as equal to the NaN.
TEST(AGraphProperties, RangeSetterReplacesAStoredNaN)
{
    ModalBoxCloser closer;  // the NaN ranges cannot be scaled: "Some step is zero"
    ProbeGraph g;
    g.SetAxis(User);
    // Each bound moves by 1 · NaN, which turns all four into NaN in one call.
    g.SetScrollWindow(1, 1, std::nan(""), std::nan(""));
    ASSERT_TRUE(std::isnan(g.minX()));
    ASSERT_TRUE(std::isnan(g.maxY()));
    g.paints = 0;
    g.SetminX(-1.5);
    EXPECT_EQ(g.minX(), -1.5);
    // The record keeps exactly -1.5 instead of a widened bound, because maxX is still NaN and the
    // axis cannot be scaled yet.
    EXPECT_EQ(g.GrData().minX, -1.5);
    EXPECT_EQ(g.paints, 1);
    g.SetmaxY(2.5);
    EXPECT_EQ(g.maxY(), 2.5);
    EXPECT_EQ(g.paints, 2);
    // A NaN is still never stored.
    g.SetminX(std::nan(""));
    EXPECT_EQ(g.minX(), -1.5);
    EXPECT_EQ(g.paints, 2);
}

// kept on purpose: docs/HACKING.md
TEST(AGraphProperties, MarginsHaveTheirLowerBounds)
{
    ProbeGraph g;
    // The lower bounds of the top and left margins are text sizes taken while painting, so without
    // this call they would not be known.
    g.Redraw();
    // The right and bottom margins have fixed lower bounds, 5 and 15, which do not depend on any
    // text.
    g.SetRightMargin(0);
    EXPECT_EQ(g.RightMargin(), 5);
    g.SetBottomMargin(3);
    EXPECT_EQ(g.BottomMargin(), 15);
    g.SetTopMargin(0);
    EXPECT_EQ(g.TopMargin(), 13);  // the caption's height, measured at the last painting

    // Below the last measured LabelY width the setter stores that width; its painting then adds 3.
    const int labelYWidth = g.FLabelYWidth;
    // Makes sure that the 1 set next really lies below the measured width; otherwise the setter
    // would have nothing to raise.
    ASSERT_GT(labelYWidth, 10);
    g.SetLeftMargin(1);
    EXPECT_EQ(g.leftMarginAtPaint, labelYWidth);
    EXPECT_EQ(g.LeftMargin(), labelYWidth + 3);
}

// kept on purpose: docs/HACKING.md
TEST(AGraphProperties, ScaleChangesNothingDrawnAndPenWidthLeavesCurvesThin)
{
    static double x[] = {-1, 1};
    static double y[] = {0, 0};
    TAGraph g;
    // The first argument asks for a repaint, so this is the first painting and the Redraw below is
    // the second.
    g.AddFunction(1, 2, x, y);
    g.Redraw();  // from the second painting on the caption has the label colour
    // A deep copy, since the component goes on painting into its own bitmap.
    const QImage before = g.ControlImage().Image().copy();
    g.SetScale(gkLogLog);
    g.Redraw();
    EXPECT_EQ(g.ControlImage().Image(), before);

    g.SetPenWidth(5);
    EXPECT_EQ(g.PenWidth(), 5);
    const TBitmap &plot = g.PlotImage();
    const int row = agraph::MapPoint(0, 0, g.GrData(), g.PlotHeight()).y;
    // Column 40 lies between the grid columns 24 and 48. The curve must fill its own row there and
    // leave both neighbours alone, which proves a thickness of one pixel in spite of PenWidth 5.
    EXPECT_EQ(pixel(plot, 40, row), curve0);
    EXPECT_NE(pixel(plot, 40, row - 1), curve0);
    EXPECT_NE(pixel(plot, 40, row + 1), curve0);
}

TEST(AGraphProperties, SelectedFramesTheControlCanvasDirectly)
{
    ProbeGraph g;
    g.Redraw();
    g.paints = 0;
    g.SetSelected(true);
    // The frame is looked for on the canvas and not in the bitmap: without a painting, the canvas
    // is the only place it can appear.
    EXPECT_EQ(g.Canvas().Pixels(0, 0), blue);
    EXPECT_EQ(g.Canvas().Pixels(149, 75), blue);
    EXPECT_EQ(pixel(g.ControlImage(), 0, 0), face);  // the bitmaps are not touched
    g.SetSelected(false);
    // Taking the selection away has to put the background colour back on the edge at once, again
    // without a painting to cover the blue.
    EXPECT_EQ(g.Canvas().Pixels(0, 0), face);
    EXPECT_EQ(g.Canvas().Pixels(75, 149), face);
    EXPECT_EQ(g.paints, 0);

    // The next painting draws the selection frame into the control image too.
    g.SetSelected(true);
    g.Redraw();
    EXPECT_EQ(pixel(g.ControlImage(), 0, 0), blue);
}

TEST(AGraphProperties, FuncColorSetSwitchesTheActiveTableWithoutRepaint)
{
    ProbeGraph g;
    // Index 15 lies past the 14 entries of this table and must still give a colour; 13 is its last
    // entry.
    EXPECT_EQ(g.GetFunColor(15), RGBToColor(0, 128, 0));
    EXPECT_EQ(g.GetFunColor(13), RGBToColor(128, 128, 128));
    g.SetFuncColor(GrayScale);
    EXPECT_EQ(g.FFuncColorCount, 12);
    EXPECT_EQ(g.GetFunColor(3), RGBToColor(15, 15, 15));
    // Index 12 is likewise one past the 12 grey entries and gives black.
    EXPECT_EQ(g.GetFunColor(12), RGBToColor(0, 0, 0));
    g.SetFuncColor(Matlab);
    EXPECT_EQ(g.FFuncColorCount, 14);
    // Neighbouring entries must differ, the last and the first included, so that two curves added
    // one after the other can be told apart.
    for (int i = 0; i < 14; ++i)
        EXPECT_NE(g.GetFunColor(i), g.GetFunColor(i + 1 == 14 ? 0 : i + 1));
    EXPECT_EQ(g.GetFunColor(3), RGBToColor(220, 220, 0));
    EXPECT_EQ(g.paints, 0);
}

// --- Curve store and common ranges -------------------------------------------------------------

// kept on purpose: docs/HACKING.md
TEST(AGraphCurves, ThirtyCurvesAtMostAndTheThirtyFirstIsIgnoredSilently)
{
    // The component stores the pointers and not the values, so the arrays have to outlive the
    // graph; static storage sees to that.
    static double x[] = {0, 1};
    static double y[] = {0, 1};
    ProbeGraph g;
    // With 0 as the first argument a curve is stored and the ranges are updated, but nothing is
    // painted.
    for (int i = 0; i < 30; ++i)
        g.AddFunction(0, 2, x, y);
    EXPECT_EQ(g.CurveCount(), 30);
    EXPECT_EQ(g.paints, 0);
    static double far[] = {100, 200};
    // This call asks for a repaint and brings values up to 200. Neither the counter nor maxX may
    // move, so the refusal has to come before the ranges are touched.
    g.AddFunction(1, 2, far, far);
    EXPECT_EQ(g.CurveCount(), 30);
    EXPECT_EQ(g.paints, 0);
    EXPECT_EQ(g.maxX(), 1.0);

    // A count of 0 or less, or a missing array, is refused without reading anything.
    ProbeGraph h;
    h.AddFunction(1, 0, nullptr, nullptr);
    h.AddFunction(1, -5, x, y);
    h.AddFunction(1, 2, x, nullptr);
    EXPECT_EQ(h.CurveCount(), 0);
    EXPECT_EQ(h.paints, 0);
}

TEST(AGraphCurves, AutoRangesComeFromTheCurvesUnrounded)
{
    static double x1[] = {-3, 5, 1};
    static double y1[] = {0, 2, 1};
    static double x2[] = {0, 1};
    static double y2[] = {0, 1000.0};
    ProbeGraph g;
    // The ranges are taken over when the curve is added; no painting is needed for the values
    // checked next.
    g.AddFunction(0, 3, x1, y1);
    EXPECT_EQ(g.minX(), -3.0);
    EXPECT_EQ(g.maxX(), 5.0);
    EXPECT_EQ(g.minY(), 0.0);
    EXPECT_EQ(g.maxY(), 2.0);
    EXPECT_EQ(g.GrData().minX, -3.0);
    EXPECT_EQ(g.GrData().maxY, 2.0);
    EXPECT_EQ(g.Curve(0).count, 3);
    // Pointer equality: the curve refers to the caller's array and no copy is made.
    EXPECT_EQ(g.Curve(0).X, x1);
    // The common range is the union of the curves: the second one raises maxY from 2 to 1000,
    // while its smallest x of 0 leaves -3 in place.
    g.AddFunction(0, 2, x2, y2);
    EXPECT_EQ(g.maxY(), 1000.0);
    EXPECT_EQ(g.minX(), -3.0);
    // Painting widens only the common record to whole steps.
    g.Redraw();
    EXPECT_EQ(g.maxY(), 1000.0);
    EXPECT_GE(g.GrData().maxY, 1000.0);
}

TEST(AGraphCurves, UserRangesIgnoreTheCurvesBounds)
{
    static double x[] = {-1, 0, 1};
    static double y[] = {0, 1000.0, 0};
    TAGraph g;
    g.SetAxis(User);
    g.SetminY(-10);
    g.SetmaxY(10);
    g.AddFunction(1, 3, x, y);
    // The curve's own bounds are recorded in User mode too; they are just not taken into the
    // common range.
    EXPECT_EQ(g.Curve(0).maxY, 1000.0);
    EXPECT_EQ(g.maxY(), 10.0);
    // Painting may widen the record to whole steps, so it is only compared with a limit near 10
    // that 1000 could not meet.
    EXPECT_LT(g.GrData().maxY, 11.0);
}

TEST(AGraphCurves, MixedModesTakeOneAxisFromTheCurves)
{
    static double x[] = {2, 4};
    static double y[] = {-7, 3};
    TAGraph userX;
    userX.SetAxis(UserX);
    userX.AddFunction(0, 2, x, y);
    // UserX keeps the x range that was set and takes y from the curve; UserY below does the
    // opposite with the same data.
    EXPECT_EQ(userX.minY(), -7.0);
    EXPECT_EQ(userX.maxY(), 3.0);
    EXPECT_EQ(userX.minX(), -1.0);
    EXPECT_EQ(userX.GrData().minX, -1.0);
    EXPECT_EQ(userX.GrData().maxX, 1.0);

    TAGraph userY;
    userY.SetAxis(UserY);
    userY.AddFunction(0, 2, x, y);
    EXPECT_EQ(userY.minX(), 2.0);
    EXPECT_EQ(userY.maxX(), 4.0);
    EXPECT_EQ(userY.maxY(), 1.0);
    EXPECT_EQ(userY.GrData().minY, -1.0);
}

// Every Axis mode, with and without SquareGraph, over three curves: which axis comes from the
// curves (widened over all of them, a NaN bound passed over) and which from the range properties,
// which properties take the bounds found, and that an axis from the curves starts from the whole
// record of the first curve.
TEST(AGraphCurves, CommonRangesByAxisMode)
{
    static double xa[] = {2, 4}, ya[] = {-7, 3};
    static double xb[] = {-5, 1}, yb[] = {0, 9};
    static double xc[] = {0, 0.5}, yc[] = {std::nan(""), 1};  // its y bounds are both NaN
    struct Case {
        TAxis axis;
        double minX, maxX, minY, maxY;  // the common bounds; the properties hold the same
        bool fromFirstCurve;
    };
    const Case cases[] = {
        {Auto, -5, 4, -7, 9, true},
        {UserY, -5, 4, -20, 30, true},
        {UserX, -1.5, 2.5, -7, 9, true},
        {User, -1.5, 2.5, -20, 30, false},
    };
    for (const Case &c : cases) {
        for (const bool square : {false, true}) {
            TAGraph g;
            g.SetSquareGraph(square);
            g.SetAxis(c.axis);
            g.SetminX(-1.5);
            g.SetmaxX(2.5);
            g.SetminY(-20);
            g.SetmaxY(30);
            ASSERT_GT(g.GrData().stepX, 0);  // scaled by the setters' paintings
            g.AddFunction(0, 2, xa, ya);
            g.AddFunction(0, 2, xb, yb);
            g.AddFunction(0, 2, xc, yc);
            g.SetCommonGrData();
            const TGrData &d = g.GrData();
            const std::string row = std::to_string(int(c.axis)) + (square ? " square" : "");
            EXPECT_EQ(d.minX, c.minX) << row;
            EXPECT_EQ(d.maxX, c.maxX) << row;
            EXPECT_EQ(d.minY, c.minY) << row;
            EXPECT_EQ(d.maxY, c.maxY) << row;
            EXPECT_EQ(g.minX(), c.minX) << row;
            EXPECT_EQ(g.maxX(), c.maxX) << row;
            EXPECT_EQ(g.minY(), c.minY) << row;
            EXPECT_EQ(g.maxY(), c.maxY) << row;
            // The first curve's record brings its pointers, its count and its unset step along.
            EXPECT_EQ(d.X == xa, c.fromFirstCurve) << row;
            EXPECT_EQ(d.count == 2, c.fromFirstCurve) << row;
            EXPECT_EQ(d.stepX == 0, c.fromFirstCurve) << row;
        }
    }
}

TEST(AGraphCurves, WithoutCurvesTheRecordAndThePropertiesMeet)
{
    TAGraph g;  // Auto: the record's bounds go to the properties
    g.SetCommonGrData();
    EXPECT_EQ(g.minX(), -1.0);
    EXPECT_EQ(g.maxY(), 1.0);

    TAGraph square;  // SquareGraph without curves: the properties go to the record, whatever Axis is
    square.SetSquareGraph(true);
    square.SetminX(-4);
    square.SetmaxY(9);
    square.SetCommonGrData();
    EXPECT_EQ(square.GrData().minX, -4.0);
    EXPECT_EQ(square.GrData().maxY, 9.0);
}

TEST(AGraphCurves, RemoveAllFunctionsEmptiesTheStoreAndRepaints)
{
    static double x[] = {-1, 1};
    static double y[] = {-1, 1};
    ProbeGraph g;
    g.AddFunction(1, 2, x, y);
    EXPECT_GT(countInRect(g.PlotImage(), 0, 0, g.PlotImage().Width(), g.PlotImage().Height(), curve0), 20);
    g.paints = 0;
    g.RemoveAllFunctions();
    EXPECT_EQ(g.paints, 1);
    EXPECT_EQ(g.CurveCount(), 0);
    EXPECT_EQ(g.FCurves[0].X, x);  // the record stays in the table
    EXPECT_EQ(countInRect(g.PlotImage(), 0, 0, g.PlotImage().Width(), g.PlotImage().Height(), curve0), 0);
    // The scale survives the removal, so the plot still has its four steps along x.
    EXPECT_EQ(g.GrData().ndx, 4);  // grid and labels as before
}

// kept on purpose: docs/HACKING.md
TEST(AGraphPoints, AddPointDrawsMarksAndRefusesTheFiftiethPoint)
{
    TAGraph g;
    g.SetAxis(User);
    g.Redraw();
    const TBitmap &plot = g.PlotImage();
    const agraph::PlotPixel p = agraph::MapPoint(0, 0, g.GrData(), plot.Height());

    g.AddPoint(0, 0, 'x', Graphics::clBlue);
    for (int d = -2; d < 2; ++d) {
        EXPECT_EQ(pixel(plot, p.x + d, p.y + d), blue) << d;
        EXPECT_EQ(pixel(plot, p.x - d, p.y + d), blue) << d;  // (px + 2, py - 2) .. (px - 1, py + 1)
    }
    EXPECT_NE(pixel(plot, p.x + 2, p.y + 2), blue);
    EXPECT_NE(pixel(plot, p.x - 2, p.y + 2), blue);
    // At once on the control image and the control's canvas, at the margins.
    EXPECT_EQ(pixel(g.ControlImage(), g.LeftMargin() + p.x, g.TopMargin() + p.y), blue);
    EXPECT_EQ(g.Canvas().Pixels(g.LeftMargin() + p.x, g.TopMargin() + p.y), blue);

    const agraph::PlotPixel q = agraph::MapPoint(0.5, 0.5, g.GrData(), plot.Height());
    g.AddPoint(0.5, 0.5, 0, Graphics::clRed);
    EXPECT_EQ(pixel(plot, q.x, q.y), curve0);
    const QImage before = plot.Image().copy();
    g.AddPoint(-0.5, -0.5, 'o', Graphics::clRed);  // stored, not drawn
    EXPECT_EQ(plot.Image(), before);
    EXPECT_EQ(g.PointCount(), 3);
    EXPECT_EQ(g.Point(2).mark, 'o');

    // The next painting draws without the point store.
    g.Redraw();
    EXPECT_NE(pixel(plot, p.x, p.y), blue);

    ModalBoxCloser closer;
    while (g.PointCount() < 49)
        g.AddPoint(0, 0, 0, Graphics::clRed);
    EXPECT_TRUE(closer.boxes().empty());
    g.AddPoint(0.25, 0.25, 'x', Graphics::clBlue);
    EXPECT_EQ(g.PointCount(), 49);
    ASSERT_EQ(closer.boxes().size(), 1u);
    EXPECT_EQ(closer.boxes()[0].text, QStringLiteral("Promlems :)"));
    EXPECT_EQ(closer.boxes()[0].title, QStringLiteral("Mirvane"));
    EXPECT_EQ(closer.boxes()[0].buttons.size(), 2);
}

// --- Scales and labels -------------------------------------------------------------------------

TEST(AGraphScales, PlotterInstanceScalesItsPlotImage)
{
    TAGraph g;
    StorePlotterGraphValues(g);
    g.SetminX(-10);
    g.SetmaxX(10);
    EXPECT_EQ(g.PlotImage().Width(), 352);
    EXPECT_EQ(g.PlotImage().Height(), 304);
    const TGrData &d = g.GrData();
    EXPECT_EQ(d.stepX, 0.25 * ten);
    EXPECT_EQ(d.stepY, 0.25 * ten);
    EXPECT_EQ(d.ndx, 8);
    EXPECT_EQ(d.ndy, 8);
    EXPECT_EQ(d.minX, -ten);
    EXPECT_EQ(d.maxX, ten);
    EXPECT_EQ(d.scaleX, 352 / (8 * (0.25 * ten)));
    EXPECT_EQ(d.scaleY, 304 / (8 * (0.25 * ten)));
    EXPECT_LT(d.scaleX, 17.6);
    EXPECT_LT(d.scaleY, 15.2);
    EXPECT_EQ(g.minX(), -10.0);  // the properties keep the values set

    g.SetSquareGraph(true);
    EXPECT_EQ(d.scaleX, d.scaleY);
    EXPECT_EQ(d.scaleY, 304 / (8 * (0.25 * ten)));
    EXPECT_EQ(d.ndy, 8);
    EXPECT_EQ(d.minY, -ten);
    EXPECT_EQ(d.maxY, ten);
    EXPECT_EQ(d.ndx, 9);
    EXPECT_EQ(d.minX, -5 * (0.25 * ten));
    EXPECT_EQ(d.maxX, 5 * (0.25 * ten));
}

TEST(AGraphScales, TickLabelsOfThePlotterRange)
{
    int precision = 0, digits = 0;
    TAGraph g;
    g.DetectFormat(-ten, ten, &precision, &digits);
    EXPECT_EQ(precision, 4);
    EXPECT_EQ(digits, 1);
    const char *expected[] = {"-10", "-7,5", "-5", "-2,5", "0", "2,5", "5", "7,5", "10"};
    const double step = 0.25 * ten;
    // Labels are counted in steps and multiplied back, from -4 to 4. Each value comes from one
    // product, so no error adds up and the middle label is exactly 0 instead of a tiny remainder.
    double v = -ten / step;
    for (const char *text : expected) {
        EXPECT_EQ(FloatToStrF(v * step, TFloatFormat::ffGeneral, precision, digits), text);
        v += 1.0;
    }
}

// kept on purpose: docs/HACKING.md
TEST(AGraphScales, DegenerateBoundsShowTheStepMessageAndKeepTheScale)
{
    ModalBoxCloser closer;
    TAGraph g;
    g.SetAxis(User);
    g.SetminY(0);
    // A copy and not a reference: the record itself goes on changing with each setter below.
    const TGrData before = g.GrData();
    closer.clear();
    g.SetmaxY(5e-324);  // the step search runs below the smallest positive double
    // Once per painting (the labels of such bounds may widen the margin and paint once more).
    ASSERT_GE(closer.boxes().size(), 1u);
    for (const SeenBox &box : closer.boxes()) {
        EXPECT_EQ(box.text, QStringLiteral("Some step is zero"));
        EXPECT_EQ(box.buttons.size(), 1);
        EXPECT_EQ(box.icon, int(QMessageBox::Critical));
    }
    EXPECT_EQ(g.GrData().stepY, before.stepY);  // painted with the earlier scale
    // The division count has to stay together with the step; a failed search must not leave one of
    // them new and the other old.
    EXPECT_EQ(g.GrData().ndy, before.ndy);

    closer.clear();
    g.SetmaxY(1e308);
    // The width would be 2e308, more than the largest double of about 1.8e308, so it becomes
    // infinite. Only the last box is checked, as the call before may have shown one too.
    g.SetminY(-1e308);  // a width that no double holds
    ASSERT_GE(closer.boxes().size(), 1u);
    EXPECT_EQ(closer.boxes().back().text, QStringLiteral("Some step is zero"));

    // Proper bounds scale again (-3 .. 1e308 on the way still widens beyond the double range).
    g.SetminY(-3);
    // Cleared only now, because the call above paints with the range -3 to 1e308 and can show the
    // box once more.
    closer.clear();
    g.SetmaxY(3);
    EXPECT_TRUE(closer.boxes().empty());
    EXPECT_LE(g.GrData().minY, -3.0);
}

// kept on purpose: docs/HACKING.md
// With an axis from the curves the record starts each painting as a copy of the first curve's,
// whose steps and scales are unset: after the message the painting has no scale to keep, and
// draws neither grid nor labels.
TEST(AGraphScales, DegenerateCurveBoundsLeaveTheFirstCurvesUnsetScale)
{
    static double x[] = {0, 1};
    static double y[] = {0, 5e-324};
    ModalBoxCloser closer;
    TAGraph g;
    g.Redraw();
    ASSERT_GT(g.GrData().stepY, 0);
    closer.clear();
    g.AddFunction(1, 2, x, y);  // Auto: y from the curve
    ASSERT_GE(closer.boxes().size(), 1u);
    EXPECT_EQ(closer.boxes()[0].text, QStringLiteral("Some step is zero"));
    EXPECT_EQ(g.GrData().stepX, 0.0);
    EXPECT_EQ(g.GrData().stepY, 0.0);
    EXPECT_EQ(g.GrData().scaleY, 0.0);
    EXPECT_EQ(g.GrData().ndy, 0);
}

TEST(AGraphScales, ScalingBeforeTheFirstPaintingUsesThePlotSizeToCome)
{
    TAGraph g;
    g.SetBounds(0, 0, 5, 5);
    // Called directly, with no painting before it. GrData returns a const reference to a record
    // that is not const itself, so the cast is allowed and scaling writes into the component's own
    // record.
    g.MainScale(const_cast<TGrData *>(&g.GrData()));
    // The 5 × 5 control has no room left after its margins, so the smallest plot size of 30
    // applies in both directions.
    EXPECT_EQ(g.PlotImage().Width(), 30);
    EXPECT_EQ(g.PlotImage().Height(), 30);
    EXPECT_GT(g.GrData().stepX, 0);
}

// kept on purpose: docs/HACKING.md
TEST(AGraphLabels, WideYLabelWidensTheLeftMarginAndRepaints)
{
    ProbeGraph g;
    g.SetAxis(User);
    g.SetminY(0);
    g.SetmaxY(1234567);
    g.paints = 0;
    g.SetLeftMargin(10);
    // Each widening enters Paint once more inside the setter's painting; these labels widen the
    // margin twice. What is left is what a painting with that margin draws.
    EXPECT_EQ(g.paints, 3);
    const QImage composed = g.ControlImage().Image().copy();
    g.Redraw();
    EXPECT_EQ(g.ControlImage().Image(), composed);
    const TGrData &d = g.GrData();
    int precision = 0, digits = 0;
    g.DetectFormat(d.minY, d.maxY, &precision, &digits);
    int widest = 0;
    double v = d.minY / d.stepY;
    for (int i = 0; i <= d.ndy; ++i, v += 1.0)
        widest = std::max(widest, g.Canvas().TextWidth(QString::fromStdString(
                                      FloatToStrF(v * d.stepY, TFloatFormat::ffGeneral, precision, digits))));
    EXPECT_EQ(g.LeftMargin(), widest + 5);
    EXPECT_EQ(g.PlotImage().Width(), 150 - g.LeftMargin() - 5);
}

// kept on purpose: docs/HACKING.md
TEST(AGraphLabels, TooWideYLabelPaintsAgainInsideThePaintingAndDrawsTwice)
{
    std::vector<QImage> drawn;  // the control image at each draw onto the control
    ProbeGraph g;
    const auto show = g.Canvas().OnChange;
    g.Canvas().OnChange = [&] {
        drawn.push_back(g.ControlImage().Image().copy());
        show();
    };
    g.SetBounds(0, 0, 300, 150);  // room for the x labels and the axis names at every margin here
    g.SetLeftMargin(80);
    g.SetAxis(User);
    g.SetminY(-1234567);
    g.SetmaxY(0);
    // The bottom label, the most negative, is the widest: one widening makes every label fit.
    const TGrData &d = g.GrData();
    int precision = 0, digits = 0;
    g.DetectFormat(d.minY, d.maxY, &precision, &digits);
    auto labelWidth = [&](int i) {
        return g.Canvas().TextWidth(QString::fromStdString(
            FloatToStrF((d.minY / d.stepY + i) * d.stepY, TFloatFormat::ffGeneral, precision, digits)));
    };
    for (int i = 1; i <= d.ndy; ++i)
        ASSERT_LE(labelWidth(i), labelWidth(0)) << i;
    const int widest = labelWidth(0);
    ASSERT_GT(widest, 36 - 5);
    ASSERT_LT(widest, 80 - 5);

    g.paints = 0;
    drawn.clear();
    g.SetLeftMargin(36);
    // The label widened the margin and entered Paint again; the nested painting drew the picture
    // with the wider margin, and the interrupted one drew what it left once more.
    EXPECT_EQ(g.paints, 2);
    EXPECT_EQ(g.leftMarginAtPaint, widest + 5);
    EXPECT_EQ(g.LeftMargin(), widest + 5);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_EQ(g.AxisNamesShown(), 1);

    // With the margin wide enough: one painting and one draw, of the same picture.
    const QImage twice = drawn[1];
    g.paints = 0;
    drawn.clear();
    g.Redraw();
    EXPECT_EQ(g.paints, 1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], twice);
}

// kept on purpose: docs/HACKING.md
TEST(AGraphLabels, XLabelTooWideForItsRoomHidesTheAxisNames)
{
    TAGraph g;
    g.SetAxis(User);
    g.SetBounds(0, 0, 100, 100);
    // The range is only 0.8 wide at more than a million, so neighbouring labels need many digits,
    // while the plot has about 45 columns.
    g.SetminX(1234567.1);
    g.SetmaxX(1234567.9);
    EXPECT_EQ(g.AxisNamesShown(), 0);
    // From the next painting on the axis names are not drawn: LabelY's place keeps the background.
    g.Redraw();
    const int w = g.Canvas().TextWidth(g.LabelY());
    // The name of the y axis ends 3 pixels left of the plot. The same place is looked at again at
    // the end, when the name must be back.
    const int lx = g.LeftMargin() - w - 3;
    EXPECT_EQ(countInRect(g.ControlImage(), lx, 13, lx + w, 26, face, false), 0);
    // Labels that fit bring them back.
    g.SetBounds(0, 0, 150, 150);
    g.SetminX(-1);
    g.SetmaxX(1);
    EXPECT_EQ(g.AxisNamesShown(), 1);
    g.Redraw();
    EXPECT_GT(countInRect(g.ControlImage(), lx, 13, lx + w, 26, face, false), 10);
}

// kept on purpose: docs/HACKING.md
TEST(AGraphLabels, SecondXLabelRunningIntoTheNameBandHidesTheNames)
{
    TAGraph g;
    g.SetAxis(User);
    // With x from -1 to 1 on 95 pixels the labels sit 23.75 pixels apart; a LabelX wide enough to
    // leave room for the first label only.
    const TCanvas &c = g.Canvas();
    QString name = QStringLiteral("X");
    // The name's band starts at 145 - 1.1 · its width. The first label is centred at 51.5 and the
    // second at 75.25, so the loop lengthens the name until the band reaches the right end of the
    // second one, less 2 pixels.
    while (150 - 5 - 1.1 * c.TextWidth(name) > 51.5 + 23.75 + c.TextWidth("-0,5") / 2.0 - 2)
        name += QLatin1Char('X');
    // The band must still clear the first label. Otherwise the names would be hidden because of
    // that one and the case of the second label would go untested.
    ASSERT_GT(150 - 5 - 1.1 * c.TextWidth(name), 51.5 + c.TextWidth("-1") / 2.0);
    g.SetLabelX(name);
    EXPECT_EQ(g.AxisNamesShown(), 0);

    // The counterpart with the same scale and a short name, which shows that the name's width
    // alone made the difference.
    TAGraph short_;
    short_.SetAxis(User);
    short_.SetLabelX("X");
    EXPECT_EQ(short_.AxisNamesShown(), 1);
}

// --- Painting ----------------------------------------------------------------------------------

TEST(AGraphPainting, SmallControlKeepsTheMinimumPlotSize)
{
    TAGraph g;
    g.SetBounds(0, 0, 100, 60);
    g.Redraw();
    EXPECT_EQ(g.TopMargin(), 13);
    EXPECT_EQ(g.PlotImage().Width(), 45);
    // 60 - 13 - 20 leaves 27 rows, so the smallest height of 30 applies; the width of 100 - 50 - 5
    // = 45 is above it and stays.
    EXPECT_EQ(g.PlotImage().Height(), 30);
    const TBitmap &image = g.ControlImage();
    // The plot begins at row 13 and has 30 rows, so it ends at row 42 and runs on into the bottom
    // margin.
    EXPECT_EQ(pixel(image, 60, 42), white);     // the plot image's last row
    EXPECT_EQ(pixel(image, 60, 43), darkGrey);  // the dark line just below it
    EXPECT_EQ(pixel(image, 49, 20), darkGrey);
    EXPECT_EQ(pixel(image, 50, 20), white);
}

TEST(AGraphPainting, DoubleBorderSelectionAndResizeMark)
{
    TAGraph g;
    g.SetBorderStyle(bDouble);
    g.SetSelected(true);
    g.SetResized(true);
    g.Redraw();
    const TBitmap &image = g.ControlImage();
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(pixel(image, i, 0), blue);
        EXPECT_EQ(pixel(image, 149, i), blue);
    }
    for (int i = 2; i < 147; ++i) {
        EXPECT_EQ(pixel(image, i, 1), darkGrey);
        EXPECT_EQ(pixel(image, i, 2), darkGrey);
        EXPECT_EQ(pixel(image, 147, i), darkGrey);
        EXPECT_EQ(pixel(image, 148, i), darkGrey);
    }
    // The black square (142, 142) .. (148, 148), its last two columns and rows under the rings.
    EXPECT_EQ(countInRect(image, 142, 142, 147, 147, Graphics::clBlack), 25);
    EXPECT_EQ(countInRect(image, 142, 142, 149, 149, Graphics::clBlack), 25);
    EXPECT_EQ(pixel(image, 141, 144), face);
}

// A plot with user ranges (both axes -1 .. 1, as constructed), painted, and the one curve a case
// gives it; the arrays stay with the scene for as long as the plot refers to them.
struct CurveScene {
    TAGraph g;
    std::vector<double> x, y;
    // Taken once after the first painting; they hold as long as a case leaves the bounds and the
    // margins alone.
    int W = 0, H = 0;

    CurveScene()
    {
        // User ranges keep points such as x = 5 or y = 50 outside the picture. In Auto the scale
        // would stretch to include them and nothing would be clipped.
        g.SetAxis(User);
        // Paints once so that the plot size and the scale exist before a case maps its points to
        // pixels.
        g.Redraw();
        W = g.PlotWidth();
        H = g.PlotHeight();
    }
    const TGrData &d() const { return g.GrData(); }
    const TBitmap &plot() const { return g.PlotImage(); }
    int all() const { return W * H; }
    int row() const { return agraph::MapPoint(0, 0, d(), H).y; }  // the row of y = 0
    // Call it once per scene: the component keeps pointers to x and y, and a second call would
    // replace the arrays under the first curve. The curve is painted at once.
    void add(std::vector<double> xs, std::vector<double> ys)
    {
        x = std::move(xs);
        y = std::move(ys);
        g.AddFunction(1, int(x.size()), x.data(), y.data());
    }
};

struct CurveCase {
    const char *what;
    // A plain function pointer, so the lambdas in the table cannot capture; all they need comes
    // through the scene.
    void (*run)(CurveScene &s);
};

const CurveCase curveCases[] = {
    {"a single point inside draws one pixel",
     [](CurveScene &s) {
         s.add({0.3}, {0.2});
         EXPECT_EQ(countInRect(s.plot(), 0, 0, s.W, s.H, curve0), 1);
         const agraph::PlotPixel p = agraph::MapPoint(0.3, 0.2, s.d(), s.H);
         EXPECT_EQ(pixel(s.plot(), p.x, p.y), curve0);
     }},
    {"a point on the pixel W counts as inside: the segment to a point left of the image is drawn",
     [](CurveScene &s) {
         // W is one past the last column, W - 1. Using maxX from the widened record makes the
         // point fall exactly there.
         ASSERT_EQ(agraph::MapPoint(s.d().maxX, 0, s.d(), s.H).x, s.W);
         s.add({s.d().maxX, -5}, {0, 0});
         // The segment has to fill the row from column 0 to W - 1 without a gap.
         EXPECT_EQ(countInRect(s.plot(), 0, s.row(), s.W, s.row() + 1, curve0), s.W);
     }},
    {"from above the top to below the bottom: a chord across the whole image",
     [](CurveScene &s) {
         // Both ends lie far outside and only the line between them crosses the picture. The x
         // values are 0.001 apart, about a twentieth of a pixel, so the chord stays in one column
         // and fills it from top to bottom.
         s.add({0.1, 0.1 + 1e-3}, {50, -50});
         const int column = agraph::MapPoint(0.1, 0, s.d(), s.H).x;
         EXPECT_EQ(countInColumn(s.plot(), column, curve0), s.H);
     }},
    {"from above the top to the right of the image: nothing",
     [](CurveScene &s) {
         // At x = 1 this segment is still at y = 4.88, far above the top at 1, so it passes the
         // corner without entering the picture.
         s.add({0.9, 5}, {5, 0});
         EXPECT_EQ(countInRect(s.plot(), 0, 0, s.W, s.H, curve0), 0);
     }},
    {"a run of 1000.0 leaves a gap bridged only by the clipped segments at its ends",
     [](CurveScene &s) {
         std::vector<double> xs(201), ys(201);
         for (int i = 0; i <= 200; ++i) {
             xs[i] = -1 + i * 0.01;
             // Points 80 to 120, that is x from -0.2 to 0.2, lie far above the picture.
             ys[i] = (i >= 80 && i <= 120) ? 1000.0 : 0.0;
         }
         s.add(xs, ys);
         const TBitmap &plot = s.plot();
         const int gapLeft = agraph::MapPoint(xs[80], 0, s.d(), s.H).x;
         const int gapRight = agraph::MapPoint(xs[120], 0, s.d(), s.H).x;
         EXPECT_EQ(countInRect(plot, gapLeft + 1, 0, gapRight, s.H, curve0), 0);
         // The segment from point 79 to point 80 rises almost straight up. The two points are half
         // a pixel apart, so its pixels may fall into either of these columns and both are
         // counted.
         EXPECT_GT(countInColumn(plot, gapLeft - 1, curve0) + countInColumn(plot, gapLeft, curve0), 1);
         EXPECT_EQ(pixel(plot, gapLeft - 10, s.row()), curve0);
         EXPECT_EQ(pixel(plot, gapRight + 10, s.row()), curve0);
         EXPECT_LT(countInRect(plot, 0, 0, s.W, s.H, curve0), s.all());
     }},
    {"NaN points and values far outside break the curve without harm",
     [](CurveScene &s) {
         s.add({-0.5, -0.4, -0.3, -0.2, -0.1}, {0, std::nan(""), 0, -1.8e19, 0});
         // The point at -0.3 has no usable neighbour on its left, and the one on its right is far
         // below the picture. Its pixel must still be drawn by the clipped segment that starts
         // there.
         EXPECT_EQ(pixel(s.plot(), agraph::MapPoint(-0.3, 0, s.d(), s.H).x, s.row()), curve0);
         // Halfway between -0.5 and the NaN point: a segment towards a NaN must not be drawn at
         // all.
         EXPECT_NE(pixel(s.plot(), agraph::MapPoint(-0.45, 0, s.d(), s.H).x, s.row()), curve0);
     }},
};

TEST(AGraphPainting, CurvePixels)
{
    for (const CurveCase &c : curveCases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so that no curve of an earlier one is left in the pixel
        // counts.
        CurveScene scene;
        c.run(scene);
    }
}

// kept on purpose: docs/HACKING.md
TEST(AGraphPainting, PlotterGridRowsFollowTheUnroundedProducts)
{
    // The plotter's Graph as it starts: 2.5⁺ · scaleY is 38 - 3.55·10⁻¹⁶, so the horizontal grid
    // lines lie at rows 266, 228, .. 38 (y = H - 1 - trunc(j · stepY · scaleY)), not a row higher.
    TAGraph g;
    StorePlotterGraphValues(g);
    g.SetminX(-10);
    g.SetmaxX(10);
    const TBitmap &plot = g.PlotImage();
    ASSERT_EQ(plot.Height(), 304);
    const auto gridPixels = [&](int row) {
        return countInRect(plot, 1, row, plot.Width() - 1, row + 1, white, false);
    };
    for (int row = 266; row > 0; row -= 38) {
        EXPECT_GT(gridPixels(row), 100) << row;     // a dotted line across the plot
        EXPECT_LT(gridPixels(row - 1), 10) << row;  // only the crossing vertical lines
    }
}

TEST(AGraphPainting, GridOffDrawsTicksAtTheEdges)
{
    TAGraph g;
    // Solid, because a dotted tick would colour only some of its three pixels and the counts below
    // would not hold.
    g.SetGridStyle(psSolid);
    g.SetGrid(false);
    const TGrData &d = g.GrData();
    const TBitmap &plot = g.PlotImage();
    const int W = plot.Width(), H = plot.Height();
    const TColor grey = RGBToColor(128, 128, 128);
    // The first grid column, 24, as in the painting with the grid on; only the length of the lines
    // changes.
    const int x = agraph::Trunc(d.stepX * d.scaleX) + 1;
    EXPECT_EQ(countInColumn(plot, x, grey), 6);  // rows 1..3 and H-4..H-2 (the frame takes H-1)
    EXPECT_EQ(pixel(plot, x, 3), grey);
    EXPECT_EQ(pixel(plot, x, 4), white);
    EXPECT_EQ(pixel(plot, x, H - 4), grey);
    const int y = H - 1 - agraph::Trunc(d.stepY * d.scaleY);
    EXPECT_EQ(pixel(plot, 1, y), grey);
    EXPECT_EQ(pixel(plot, 3, y), grey);
    EXPECT_EQ(pixel(plot, 4, y), white);
    // On the right the tick covers W - 4 to W - 2, and the last column belongs to the frame.
    EXPECT_EQ(pixel(plot, W - 4, y), grey);
    EXPECT_EQ(pixel(plot, W - 5, y), white);
}

TEST(AGraphWindow, SetWindowTakesTheWidenedBoundsAsUserRanges)
{
    ProbeGraph g;
    g.Redraw();
    g.paints = 0;
    // The arguments are the smaller x and y followed by the larger x and y. Four different values
    // make a mix-up of two of them show.
    g.SetWindow(-1, -2, 3, 4);
    EXPECT_EQ(g.paints, 1);
    EXPECT_EQ(g.Axis(), User);
    const TGrData &d = g.GrData();
    EXPECT_EQ(g.minX(), d.minX);
    EXPECT_EQ(g.maxX(), d.maxX);
    EXPECT_EQ(g.minY(), d.minY);
    EXPECT_EQ(g.maxY(), d.maxY);
    EXPECT_LE(d.minX, -1.0);
    EXPECT_GE(d.maxX, 3.0);
    EXPECT_LE(d.minY, -2.0);
    EXPECT_GE(d.maxY, 4.0);
    // Runs the step search alone on the same bounds and plot width; the stored range must be
    // exactly its result and not merely close to it.
    double min = -1, max = 3, step = 0;
    g.GridScale(g.PlotWidth(), &min, &max, &step);
    EXPECT_EQ(g.minX(), min);
    EXPECT_EQ(g.maxX(), max);
}

// kept on purpose: docs/HACKING.md
TEST(AGraphWindow, SetScrollWindowMovesTheBoundsAndShiftsTheLabels)
{
    ProbeGraph g;
    g.SetAxis(User);
    // Taken by value, since the scroll changes the record.
    const double minX = g.GrData().minX, maxX = g.GrData().maxX;
    g.paints = 0;
    g.SetScrollWindow(10, 0, 0.1, 0.1);
    EXPECT_EQ(g.paints, 1);
    // The move is 10 times the double nearest 0.1: exactly 1 + 2^-54 in extended precision, taken
    // off the bounds before they are rounded; 10 · 0.1 rounded to 1.0 first lands elsewhere.
    const long double move = 10 * (long double)0.1;
    EXPECT_EQ(g.minX(), double(minX - move));
    EXPECT_EQ(g.maxX(), double(maxX - move));
    // Shows that the two ways of calculating really differ for this bound; without a difference
    // the checks above would prove nothing.
    EXPECT_NE(g.maxX(), maxX - 1.0);
    EXPECT_EQ(g.FScrollX, 10.0);
    // A count of 0 leaves the y direction alone, although its unit is not 0.
    EXPECT_EQ(g.FScrollY, 0.0);
    g.Redraw();
    g.Redraw();
    EXPECT_EQ(g.FScrollX, 10.0);  // the label shift stays
}

// kept on purpose: docs/HACKING.md
TEST(AGraphPainting, InvisibleControlComposesButDoesNotDraw)
{
    TAGraph g;
    g.Redraw();
    g.hide();
    EXPECT_FALSE(g.Visible());
    g.Canvas().SetPixel(5, 5, Graphics::clRed);
    g.SetBkColor(Graphics::clWhite);
    EXPECT_EQ(pixel(g.ControlImage(), 0, 0), white);
    EXPECT_EQ(g.Canvas().Pixels(5, 5), curve0);
    EXPECT_EQ(g.Canvas().Pixels(0, 0), face);
}

}  // namespace
