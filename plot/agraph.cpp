// TAGraph: construction, destruction and the published properties.

#include "plot/agraph.h"
#include "plot/agraph_internal.h"

#include <algorithm>
#include <cmath>

using namespace agraph::internal;

namespace {

// The constructor copies these into FMatlabColors, from which SetFuncColor reloads the colours in
// use. The size 14 is repeated in those loops and in FFuncColorCount, so all of them must change
// together.
constexpr TColor matlabColors[14] = {
    RGBToColor(255, 0, 0),   RGBToColor(0, 128, 0),     RGBToColor(0, 0, 255),   RGBToColor(220, 220, 0),
    RGBToColor(0, 200, 200), RGBToColor(255, 0, 255),   RGBToColor(0, 128, 128), RGBToColor(128, 128, 0),
    RGBToColor(0, 255, 0),   RGBToColor(0, 0, 200),     RGBToColor(0, 200, 0),   RGBToColor(200, 0, 0),
    RGBToColor(0, 255, 255), RGBToColor(128, 128, 128),
};

// kept on purpose: docs/HACKING.md
// The range setters' comparison. A NaN offered to a setter is ignored, as the plain comparison
// (unordered counts as equal) ignores it. A NaN already stored, which SetWindow, SetScrollWindow
// or a curve's first value can leave in a range property, gives way to the next number set:
// under the plain comparison every number would count as equal to it, so no setter could ever
// bring that axis back to a range and the plot would stay unscalable for good.
bool rangeDiffers(double stored, double value)
{
    if (std::isnan(value))
        return false;
    if (std::isnan(stored))
        return true;
    // Equal numbers, 0.0 and -0.0 among them, count as unchanged, and the setter then skips its
    // repaint.
    return stored != value;
}

}  // namespace

// Properties are written to their fields directly, not through the setters below, so none of those
// calls Paint before the bitmaps and arrays exist.
TAGraph::TAGraph(QWidget *Owner) : TGraphicControl(Owner)
{
    FMinPlotWidth = 30;
    FMinPlotHeight = 30;
    FScale = gkLinLin;
    SetHeight(150);
    SetWidth(150);
    FRightMargin = 5;
    FBottomMargin = 20;
    FLeftMargin = 50;
    FTopMargin = 8;
    FBorderStyle = bSingle;
    FGridStyle = Graphics::psDot;
    FGridColor = RGBToColor(128, 128, 128);
    FBackColor = RGBToColor(255, 255, 255);
    FShowText = true;
    FShowLabels = 1;
    FGrid = true;
    FCaption = QStringLiteral("Caption");
    FLabelX = QStringLiteral("LabelX");
    FLabelY = QStringLiteral("LabelY");
    FAxis = Auto;
    FSquareGraph = false;
    FSelected = false;
    FResized = false;
    FBkColor = Graphics::clBtnFace;
    FScrollY = 0;
    FScrollX = 0;
    FBitmap = std::make_unique<TBitmap>();
    FPlotBitmap = std::make_unique<TBitmap>();
    // Room and use are counted apart: there is space for 50 points and 30 curves while both counts
    // start at 0.
    FPointCapacity = 50;
    FPoints = std::make_unique<TGrPoint[]>(std::size_t(FPointCapacity));
    FPointCount = 0;
    FCurveCapacity = 30;
    FCurves = std::make_unique<TGrData[]>(std::size_t(FCurveCapacity));
    FCurveCount = 0;
    for (int i = 0; i < 14; ++i)
        FMatlabColors[i] = matlabColors[i];
    // Runs from black at i = 0 to (55, 55, 55) at i = 11.
    for (int i = 0; i < 12; ++i)
        FGrayColors[i] = RGBToColor(5 * i, 5 * i, 5 * i);
    // Loaded here because SetFuncColor returns early when asked for the set already named, so it
    // would not fill in the Matlab colours.
    FFuncColorCount = 14;
    for (int i = 0; i < 14; ++i)
        FFuncColors[i] = FMatlabColors[i];
    FFuncColorSet = Matlab;
    // Each limit is held twice, in its own field and in FGrData, which is what MainScale is given.
    // The range setters must write both as well.
    FGrData.minX = FminX = -1.0;
    FGrData.maxX = FmaxX = 1.0;
    FGrData.minY = FminY = -1.0;
    FGrData.maxY = FmaxY = 1.0;
}

TAGraph::~TAGraph()
{
    // Explicit resets free these in the order written, before the members are destroyed in reverse
    // order of declaration.
    FPlotBitmap.reset();
    FBitmap.reset();
    FPoints.reset();
    FCurves.reset();
}

// --- Properties ------------------------------------------------------------------------------

void TAGraph::SetCaption(const QString &Value)
{
    // Setting the caption it already has costs no repaint. The margin setters and SetPenWidth have
    // no such test and repaint on every call.
    if (Value == FCaption)
        return;
    FCaption = Value;
    Paint();
}

void TAGraph::SetLabelX(const QString &Value)
{
    if (Value == FLabelX)
        return;
    FLabelX = Value;
    Paint();
}

void TAGraph::SetLabelY(const QString &Value)
{
    if (Value == FLabelY)
        return;
    FLabelY = Value;
    Paint();
}

// kept on purpose: docs/HACKING.md
void TAGraph::SetLeftMargin(int Value)
{
    // A request below FLabelYWidth is raised to it: with 30 there, 10 is stored as 30. The limit
    // is applied at this call only, so a later change of FLabelYWidth does not move the margin by
    // itself.
    FLeftMargin = std::max(Value, FLabelYWidth);
    Paint();
}

void TAGraph::SetTopMargin(int Value)
{
    FTopMargin = std::max(Value, FCaptionHeight);
    Paint();
}

void TAGraph::SetRightMargin(int Value)
{
    FRightMargin = std::max(Value, 5);
    Paint();
}

void TAGraph::SetBottomMargin(int Value)
{
    // The floor is a fixed number here, as for the right margin: 0 or a negative value ends as 15.
    FBottomMargin = std::max(Value, 15);
    Paint();
}

void TAGraph::SetGridStyle(TPenStyle Value)
{
    if (Value == FGridStyle)
        return;
    FGridStyle = Value;
    Paint();
}

void TAGraph::SetShowText(bool Value)
{
    if (Value == FShowText)
        return;
    FShowText = Value;
    Paint();
}

void TAGraph::SetGrid(bool Value)
{
    if (Value == FGrid)
        return;
    FGrid = Value;
    Paint();
}

// kept on purpose: docs/HACKING.md
void TAGraph::SetScale(TAGraphKind Value)
{
    // Only records the kind. Unlike SetAxis this calls neither MainScale nor Paint, so a caller
    // who wants the change seen at once must bring those about.
    if (Value != FScale)
        FScale = Value;
}

void TAGraph::SetAxis(TAxis Value)
{
    if (Value == FAxis)
        return;
    FAxis = Value;
    // The order counts: the common data and the scaling are redone for the new mode before Paint
    // draws with them.
    SetCommonGrData();
    MainScale(&FGrData);
    Paint();
}

void TAGraph::SetBorderStyle(TBorder Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    Paint();
}

void TAGraph::SetminX(double Value)
{
    if (!rangeDiffers(FminX, Value))
        return;
    // Nothing compares the new minimum with the maximum. Moving -1 .. 1 to 5 .. 10 with the
    // minimum first calls Paint once while the range stands at 5 .. 1.
    FminX = Value;
    FGrData.minX = Value;
    Paint();
}

void TAGraph::SetmaxX(double Value)
{
    if (!rangeDiffers(FmaxX, Value))
        return;
    FmaxX = Value;
    FGrData.maxX = Value;
    Paint();
}

void TAGraph::SetminY(double Value)
{
    if (!rangeDiffers(FminY, Value))
        return;
    FminY = Value;
    FGrData.minY = Value;
    Paint();
}

void TAGraph::SetmaxY(double Value)
{
    if (!rangeDiffers(FmaxY, Value))
        return;
    FmaxY = Value;
    FGrData.maxY = Value;
    Paint();
}

// kept on purpose: docs/HACKING.md
void TAGraph::SetPenWidth(int Value)
{
    FPenWidth = Value;
    Paint();
}

// kept on purpose: docs/HACKING.md
void TAGraph::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    TCanvas &canvas = Canvas();
    // The frame goes straight onto the canvas, without a full Paint. Deselecting draws the same
    // rectangle in FBkColor, which covers the selection frame. The brush keeps the colour set
    // here.
    canvas.Brush.Color = FSelected ? pureBlue : FBkColor;
    canvas.FrameRect(Rect(0, 0, Width(), Height()));
}

void TAGraph::SetResized(bool Value)
{
    if (Value == FResized)
        return;
    FResized = Value;
    Paint();
}

void TAGraph::SetSquareGraph(bool Value)
{
    if (Value == FSquareGraph)
        return;
    FSquareGraph = Value;
    // Rescaled before painting, as in SetAxis, but the common data is left as it is.
    MainScale(&FGrData);
    Paint();
}

// kept on purpose: docs/HACKING.md
void TAGraph::SetFuncColor(TFuncColorSet Value)
{
    if (Value == FFuncColorSet)
        return;
    FFuncColorSet = Value;
    // Any set other than Matlab gets the greys. There is no repaint here, so the new colours show
    // only with a later drawing.
    if (Value == Matlab) {
        FFuncColorCount = 14;
        for (int i = 0; i < 14; ++i)
            FFuncColors[i] = FMatlabColors[i];
    } else {
        // Slots 12 and 13 keep their former Matlab colours, so code that picks a colour must stay
        // below FFuncColorCount.
        FFuncColorCount = 12;
        for (int i = 0; i < 12; ++i)
            FFuncColors[i] = FGrayColors[i];
    }
}

void TAGraph::SetGridColor(TColor Value)
{
    if (Value == FGridColor)
        return;
    FGridColor = Value;
    Paint();
}

void TAGraph::SetBackColor(TColor Value)
{
    if (Value == FBackColor)
        return;
    FBackColor = Value;
    Paint();
}

void TAGraph::SetBkColor(TColor Value)
{
    if (Value == FBkColor)
        return;
    FBkColor = Value;
    Paint();
}

void TAGraph::SetGridColorText(const QString &Value)
{
    TColor color = 0;
    // A text that is no colour leaves the property as it was, without a message. A valid one
    // passes through SetGridColor, which skips an unchanged colour and repaints for a new one.
    if (StringToColor(Value, color))
        SetGridColor(color);
}

void TAGraph::SetBackColorText(const QString &Value)
{
    TColor color = 0;
    if (StringToColor(Value, color))
        SetBackColor(color);
}

void TAGraph::SetBkColorText(const QString &Value)
{
    TColor color = 0;
    if (StringToColor(Value, color))
        SetBkColor(color);
}
