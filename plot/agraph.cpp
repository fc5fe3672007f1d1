#include "plot/agraph.h"

#include "platform/application.h"
#include "platform/number_text.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr TColor darkGrey = RGBToColor(20, 20, 20);
constexpr TColor pureBlue = RGBToColor(0, 0, 255);

constexpr TColor matlabColors[14] = {
    RGBToColor(255, 0, 0),   RGBToColor(0, 128, 0),   RGBToColor(0, 0, 255),
    RGBToColor(220, 220, 0), RGBToColor(0, 200, 200), RGBToColor(255, 0, 255),
    RGBToColor(0, 128, 128), RGBToColor(128, 128, 0), RGBToColor(0, 255, 0),
    RGBToColor(0, 0, 200),   RGBToColor(0, 200, 0),   RGBToColor(200, 0, 0),
    RGBToColor(0, 255, 255), RGBToColor(128, 128, 128),
};

// Pixel positions are worked out in 64 bits and handed to the canvas clamped to 32 bits, so that
// margins and sizes at the ends of the integer range cannot overflow.
int clampInt(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

// Tick labels repeat from one painting to the next, and writing a number exactly is not cheap; so
// the texts are remembered, by the value's bits and the format.
struct LabelKey {
    std::uint64_t bits;
    int precision;
    int digits;
    bool operator==(const LabelKey &) const = default;
};
size_t qHash(const LabelKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.bits, key.precision, key.digits);
}

QString labelText(double value, int precision, int digits)
{
    static QHash<LabelKey, QString> texts;
    const LabelKey key{std::bit_cast<std::uint64_t>(value), precision, digits};
    auto found = texts.constFind(key);
    if (found != texts.constEnd())
        return *found;
    if (texts.size() >= 4096)
        texts.clear();  // a plot shows a few dozen labels; anything more is transient
    const QString text =
        QString::fromStdString(FloatToStrF(value, TFloatFormat::ffGeneral, precision, digits));
    return *texts.insert(key, text);
}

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
    return stored != value;
}

}  // namespace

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
    FGridStyle = psDot;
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
    FBkColor = clBtnFace;
    FScrollY = 0;
    FScrollX = 0;
    FBitmap = std::make_unique<TBitmap>();
    FPlotBitmap = std::make_unique<TBitmap>();
    FPointCapacity = 50;
    FPoints = std::make_unique<TGrPoint[]>(std::size_t(FPointCapacity));
    FPointCount = 0;
    FCurveCapacity = 30;
    FCurves = std::make_unique<TGrData[]>(std::size_t(FCurveCapacity));
    FCurveCount = 0;
    for (int i = 0; i < 14; ++i)
        FMatlabColors[i] = matlabColors[i];
    for (int i = 0; i < 12; ++i)
        FGrayColors[i] = RGBToColor(5 * i, 5 * i, 5 * i);
    FFuncColorCount = 14;
    for (int i = 0; i < 14; ++i)
        FFuncColors[i] = FMatlabColors[i];
    FFuncColorSet = Matlab;
    FGrData.minX = FminX = -1.0;
    FGrData.maxX = FmaxX = 1.0;
    FGrData.minY = FminY = -1.0;
    FGrData.maxY = FmaxY = 1.0;
}

TAGraph::~TAGraph()
{
    FPlotBitmap.reset();
    FBitmap.reset();
    FPoints.reset();
    FCurves.reset();
}

// --- Properties ------------------------------------------------------------------------------

void TAGraph::SetCaption(const QString &Value)
{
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

void TAGraph::SetLeftMargin(int Value)
{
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

void TAGraph::SetScale(TAGraphKind Value)
{
    if (Value != FScale)
        FScale = Value;
}

void TAGraph::SetAxis(TAxis Value)
{
    if (Value == FAxis)
        return;
    FAxis = Value;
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

void TAGraph::SetPenWidth(int Value)
{
    FPenWidth = Value;
    Paint();
}

void TAGraph::SetSelected(bool Value)
{
    if (Value == FSelected)
        return;
    FSelected = Value;
    TCanvas &canvas = Canvas();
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
    MainScale(&FGrData);
    Paint();
}

void TAGraph::SetFuncColor(TFuncColorSet Value)
{
    if (Value == FFuncColorSet)
        return;
    FFuncColorSet = Value;
    if (Value == Matlab) {
        FFuncColorCount = 14;
        for (int i = 0; i < 14; ++i)
            FFuncColors[i] = FMatlabColors[i];
    } else {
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

// --- Curve store and common ranges -----------------------------------------------------------

void TAGraph::AddFunction(int RedrawNow, int Count, double *X, double *Y)
{
    if (FCurveCount >= FCurveCapacity)
        return;
    if (Count <= 0 || !X || !Y)
        return;
    TGrData &curve = FCurves[FCurveCount];
    curve.X = X;
    curve.Y = Y;
    curve.count = Count;
    DetectMinMax(Count, &curve.minX, &curve.maxX, X);
    DetectMinMax(Count, &curve.minY, &curve.maxY, Y);
    ++FCurveCount;
    SetCommonGrData();
    if (RedrawNow != 0)
        Paint();
}

void TAGraph::RemoveAllFunctions()
{
    FCurveCount = 0;
    Paint();
}

void TAGraph::DetectMinMax(int Count, double *Min, double *Max, double *Values)
{
    agraph::DetectMinMax(Count, Min, Max, Values);
}

void TAGraph::SetCommonGrData()
{
    if (FSquareGraph && FCurveCount == 0) {
        FGrData.minX = FminX;
        FGrData.maxX = FmaxX;
        FGrData.minY = FminY;
        FGrData.maxY = FmaxY;
        return;
    }
    // Widens the common bounds over every curve, on x, on y or on both.
    auto widen = [this](bool onX, bool onY) {
        for (int i = 0; i < FCurveCount; ++i) {
            const TGrData &curve = FCurves[i];
            if (onX && FGrData.minX > curve.minX)
                FGrData.minX = curve.minX;
            if (onY && FGrData.minY > curve.minY)
                FGrData.minY = curve.minY;
            if (onX && FGrData.maxX < curve.maxX)
                FGrData.maxX = curve.maxX;
            if (onY && FGrData.maxY < curve.maxY)
                FGrData.maxY = curve.maxY;
        }
    };
    switch (FAxis) {
    case Auto:
        if (FCurveCount > 0) {
            FGrData = FCurves[0];
            widen(true, true);
        }
        FminX = FGrData.minX;
        FmaxX = FGrData.maxX;
        FminY = FGrData.minY;
        FmaxY = FGrData.maxY;
        break;
    case UserY:
        if (FCurveCount > 0) {
            FGrData = FCurves[0];
            widen(true, false);
        }
        FminX = FGrData.minX;
        FmaxX = FGrData.maxX;
        FGrData.minY = FminY;
        FGrData.maxY = FmaxY;
        break;
    case UserX:
        if (FCurveCount > 0) {
            FGrData = FCurves[0];
            widen(false, true);
        }
        FminY = FGrData.minY;
        FmaxY = FGrData.maxY;
        FGrData.minX = FminX;
        FGrData.maxX = FmaxX;
        break;
    case User:
        FGrData.minX = FminX;
        FGrData.maxX = FmaxX;
        FGrData.minY = FminY;
        FGrData.maxY = FmaxY;
        break;
    }
}

TColor TAGraph::GetFunColor(int Index) const
{
    const int n = FFuncColorCount;
    return FFuncColors[((Index % n) + n) % n];
}

void TAGraph::AddPoint(double X, double Y, char Mark, TColor Color)
{
    if (FPointCount >= FPointCapacity - 1) {
        if (Application)
            Application->MessageBox(QStringLiteral("Promlems :)"), QString(), MB_OKCANCEL);
        return;
    }
    const int H = FPlotBitmap->Height();
    const agraph::PlotPixel p = agraph::MapPoint(X, Y, FGrData, H);
    TCanvas &plot = FPlotBitmap->Canvas();
    plot.Pen.Style = psSolid;
    plot.Pen.Width = 1;
    plot.Pen.Color = Color;
    if (p.valid) {
        const int px = p.x;
        const int py = p.y;
        if (Mark == 0) {
            plot.SetPixel(px, py, Color);
        } else if (Mark == 'x') {
            plot.MoveTo(clampInt(std::int64_t(px) - 2), clampInt(std::int64_t(py) - 2));
            plot.LineTo(clampInt(std::int64_t(px) + 2), clampInt(std::int64_t(py) + 2));
            plot.MoveTo(clampInt(std::int64_t(px) + 2), clampInt(std::int64_t(py) - 2));
            plot.LineTo(clampInt(std::int64_t(px) - 2), clampInt(std::int64_t(py) + 2));
        }
    }
    FPoints[FPointCount] = TGrPoint{X, Y, Mark};
    ++FPointCount;

    const std::int64_t pw = FPlotBitmap->Width();
    const std::int64_t ph = FPlotBitmap->Height();
    FBitmap->Canvas().CopyRect(Rect(FLeftMargin, FTopMargin, clampInt(pw + FLeftMargin),
                                    clampInt(ph + FTopMargin)),
                               plot, Rect(0, 0, int(pw), int(ph)));
    Canvas().Draw(0, 0, *FBitmap);
}

// --- Scales, grid steps and tick labels ------------------------------------------------------

void TAGraph::GridScale(int AxisLength, double *Min, double *Max, double *Step)
{
    agraph::GridScale(AxisLength, Min, Max, Step);
}

void TAGraph::sizePlotImage()
{
    std::int64_t height = std::int64_t(Height()) - FTopMargin - FBottomMargin;
    std::int64_t width = std::int64_t(Width()) - FLeftMargin - FRightMargin;
    height = std::max<std::int64_t>(height, FMinPlotHeight);
    width = std::max<std::int64_t>(width, FMinPlotWidth);
    FPlotBitmap->SetSize(clampInt(width), clampInt(height));
}

void TAGraph::MainScale(TGrData *Data)
{
    // Before the first painting the plot image is still empty; scale for the size painting
    // will give it rather than for an axis of no length.
    if (FPlotBitmap->Width() < FMinPlotWidth || FPlotBitmap->Height() < FMinPlotHeight)
        sizePlotImage();
    const int W = FPlotBitmap->Width();
    const int H = FPlotBitmap->Height();
    FPlotWidth = W;
    FPlotHeight = H;

    switch (agraph::MainScale(W, H, FSquareGraph, Data)) {
    case agraph::ScaleOutcome::Scaled:
        break;
    case agraph::ScaleOutcome::StepZero:
        MessageDlg(QStringLiteral("Some step is zero"), TMsgDlgType::mtError, mbOK, 0);
        break;
    case agraph::ScaleOutcome::DivisionsZero:
        MessageDlg(QStringLiteral("ndx or ndy is zero"), TMsgDlgType::mtError, mbOK, 0);
        break;
    }
}

void TAGraph::DetectFormat(double Min, double Max, int *Precision, int *Digits)
{
    agraph::DetectFormat(Min, Max, Precision, Digits);
}

void TAGraph::ShowLabels(int AxisNamesShown)
{
    if (AxisNamesShown != FShowLabels)
        FShowLabels = AxisNamesShown;
}

void TAGraph::Digital(TGrData *Data)
{
    TCanvas &image = FBitmap->Canvas();
    TCanvas &own = Canvas();  // texts are measured on the control's own canvas
    image.Font.Color = darkGrey;
    image.Brush.Color = FBkColor;

    int precX = 0, digX = 0, precY = 0, digY = 0;
    DetectFormat(Data->minX, Data->maxX, &precX, &digX);
    DetectFormat(Data->minY, Data->maxY, &precY, &digY);

    const std::int64_t imageWidth = FBitmap->Width();
    const std::int64_t imageHeight = FBitmap->Height();

    // Y labels, from the bottom up. A record that was never scaled (no step yet) has none.
    if (Data->stepY != 0 && std::isfinite(Data->stepY)) {
        double prevTop = 10000.0;
        int prevHeight = 0;
        double v = Data->minY / Data->stepY;
        const int labelYHeight = own.TextHeight(FLabelY);
        for (std::int64_t i = 0; i <= Data->ndy; ++i) {
            const double value = agraph::YLabelValue(v, Data->stepY, FScrollY, FGrData.scaleY);
            const QString text = labelText(value, precY, digY);
            const int h = own.TextHeight(text);
            const int y = agraph::YLabelTop(imageHeight, FBottomMargin, i, *Data, h);
            const int w = own.TextWidth(text);
            if (std::int64_t(FLeftMargin) - 5 < w) {
                FLeftMargin = agraph::Trunc(w + 5.0);
                FPlotBitmap->SetWidth(FPlotBitmap->Width() - 5);
                Paint();
                return;
            }
            if (std::int64_t(labelYHeight) + FTopMargin <= y && y < prevTop - prevHeight) {
                image.TextOut(agraph::Trunc(FLeftMargin - w - 3.0), y, text);
                prevTop = y;
                prevHeight = h;
            }
            v += 1.0;
        }
    }

    // X labels, left to right; the value at the right edge gets none.
    ShowLabels(1);
    double limit = agraph::XLabelLimit(imageWidth, FRightMargin, FLabelXWidth);
    int stride = 1;
    int drawn = 0;
    double prevX = 0;
    double prevWidth = 0;
    if (Data->stepX == 0 || !std::isfinite(Data->stepX))
        return;
    double v = Data->minX / Data->stepX;
    const int labelTop = clampInt(std::int64_t(Height()) - FBottomMargin + 2);
    const double room = double(std::int64_t(Width()) - FLeftMargin - FRightMargin);
    for (std::int64_t i = 0; i <= std::int64_t(Data->ndx) - 1; ++i) {
        const double value = agraph::XLabelValue(v, Data->stepX, FScrollX, FGrData.scaleX);
        QString text = labelText(value, precX, digX);
        int w = own.TextWidth(text);
        if (2.0 * w >= room) {
            text = labelText(value, 4, 1);
            ShowLabels(0);
            w = own.TextWidth(text);
            limit = double(imageWidth - FRightMargin);
        }
        const int x = agraph::XLabelLeft(i, *Data, FLeftMargin, w);
        const double right = double(x) + w;
        if (right >= limit && drawn == 1) {
            ShowLabels(0);
            limit = double(imageWidth - FRightMargin);
        }
        if (right <= limit) {
            if (x <= prevX + prevWidth + 2.0)
                stride = 2;
            if (!(stride == 2 && i % 2 == 1)) {
                image.TextOut(x, labelTop, text);
                ++drawn;
            }
            prevX = x;
            prevWidth = w;
        } else if (drawn == 1) {
            ShowLabels(0);
            if (x <= prevX + prevWidth + 3.0) {
                stride = 3;
            } else {
                image.TextOut(x, labelTop, text);
                ++drawn;
            }
            limit = double(imageWidth - FRightMargin);
        }
        v += 1.0;
    }
}

// --- Painting --------------------------------------------------------------------------------

void TAGraph::Paint()
{
    // 1-2. The control image at the control's size, filled with the background.
    FBitmap->SetSize(Width(), Height());
    TCanvas &image = FBitmap->Canvas();
    image.Brush.Color = FBkColor;
    image.FillRect(Rect(0, 0, Width(), Height()));

    // 3-4. Measure the texts; the margins grow to hold them.
    FLabelYWidth = image.TextWidth(FLabelY);
    FLabelXWidth = image.TextWidth(FLabelX);
    FCaptionHeight = image.TextHeight(FCaption);
    if (std::int64_t(FLeftMargin) < std::int64_t(FLabelYWidth) + 3)
        FLeftMargin = FLabelYWidth + 3;
    if (FTopMargin < FCaptionHeight)
        FTopMargin = FCaptionHeight;

    const std::int64_t width = FBitmap->Width();
    const std::int64_t height = FBitmap->Height();

    // 5. Caption and axis names on the background colour.
    if (!FShowText) {
        FLabelYWidth = 0;
        FCaptionHeight = 0;
    } else {
        image.TextOut(agraph::Trunc(double(width - image.TextWidth(FCaption)) * 0.5),
                      agraph::Trunc((double(FTopMargin) - FCaptionHeight) * 0.5), FCaption);
        if (FShowLabels != 0) {
            image.TextOut(clampInt(std::int64_t(FLeftMargin) - FLabelYWidth - 3), FTopMargin, FLabelY);
            image.TextOut(clampInt(width - FRightMargin - FLabelXWidth - 1),
                          clampInt(height - FBottomMargin), FLabelX);
        }
    }

    // 6-8. The resize mark, the selection frame and the border.
    const int w = Width();
    const int h = Height();
    if (FResized) {
        image.Brush.Color = clBlack;
        image.FillRect(Rect(w - 8, h - 8, w - 1, h - 1));
    }
    if (FSelected) {
        image.Brush.Color = pureBlue;
        image.FrameRect(Rect(0, 0, w, h));
    }
    if (FBorderStyle == bSingle) {
        image.Brush.Color = darkGrey;
        image.FrameRect(Rect(1, 1, w - 1, h - 1));
    } else if (FBorderStyle == bDouble) {
        image.Brush.Color = darkGrey;
        image.FrameRect(Rect(1, 1, w - 1, h - 1));
        image.FrameRect(Rect(2, 2, w - 2, h - 2));
    }

    // 9-11. The plot image inside the margins, its background, and a dark line around it.
    sizePlotImage();
    TCanvas &plot = FPlotBitmap->Canvas();
    plot.Brush.Color = FBackColor;
    plot.FillRect(Rect(0, 0, FPlotBitmap->Width(), FPlotBitmap->Height()));
    {
        const std::int64_t pw = FPlotBitmap->Width();
        const std::int64_t ph = FPlotBitmap->Height();
        image.Brush.Color = darkGrey;
        image.FrameRect(Rect(clampInt(std::int64_t(FLeftMargin) - 1), clampInt(std::int64_t(FTopMargin) - 1),
                             clampInt(pw + FLeftMargin + 1), clampInt(ph + FTopMargin + 1)));
    }

    // 12-15. Ranges and scales, grid, curves, tick labels.
    SetCommonGrData();
    MainScale(&FGrData);
    DrawGrid(&FGrData, 0, 0);
    for (int i = 0; i < FCurveCount; ++i)
        SetFunction(FCurves[i].count, FCurves[i].X, FCurves[i].Y, &FGrData, GetFunColor(i));
    if (FShowText)
        Digital(&FGrData);

    // 16-17. The plot image into the control image, the control image onto the control.
    const std::int64_t pw = FPlotBitmap->Width();
    const std::int64_t ph = FPlotBitmap->Height();
    FBitmap->Canvas().CopyRect(Rect(FLeftMargin, FTopMargin, clampInt(pw + FLeftMargin),
                                    clampInt(ph + FTopMargin)),
                               FPlotBitmap->Canvas(), Rect(0, 0, int(pw), int(ph)));
    if (Visible())
        Canvas().Draw(0, 0, *FBitmap);
}

void TAGraph::DrawGrid(TGrData *Data, int OffsetX, int OffsetY)
{
    FPlotWidth = FPlotBitmap->Width();
    FPlotHeight = FPlotBitmap->Height();
    const int W = FPlotWidth;
    const int H = FPlotHeight;
    TCanvas &plot = FPlotBitmap->Canvas();
    plot.Pen.Color = FGridColor;
    plot.Pen.Width = 1;
    plot.Pen.Style = FGridStyle;

    // The lines move right (and up) with i; once one falls beyond the image, so do the rest.
    if (Data->stepX * Data->scaleX > 0) {
        for (std::int64_t i = 1; i <= Data->ndx; ++i) {
            const std::int64_t x = agraph::GridColumn(i, *Data) - OffsetX;
            if (x >= W)
                break;
            if (0 < x && x < W) {
                const int xi = int(x);
                if (FGrid) {
                    plot.MoveTo(xi, 1);
                    plot.LineTo(xi, FPlotBitmap->Height() - 1);
                } else {
                    plot.MoveTo(xi, 1);
                    plot.LineTo(xi, 4);
                    plot.MoveTo(xi, H - 1);
                    plot.LineTo(xi, H - 5);
                }
            }
        }
    }
    if (Data->stepY * Data->scaleY > 0) {
        for (std::int64_t j = 1; j <= Data->ndy; ++j) {
            const std::int64_t y = agraph::GridRow(j, *Data, H) + OffsetY;
            if (y <= 0)
                break;
            if (0 < y && y < H) {
                const int yi = int(y);
                if (FGrid) {
                    plot.MoveTo(1, yi);
                    plot.LineTo(FPlotBitmap->Width() - 1, yi);
                } else {
                    plot.MoveTo(0, yi);
                    plot.LineTo(4, yi);
                    plot.MoveTo(W - 1, yi);
                    plot.LineTo(W - 5, yi);
                }
            }
        }
    }

    // The frame takes the plot canvas's brush, which painting left at the plot background.
    plot.Pen.Color = clBlack;
    plot.FrameRect(Rect(0, 0, FPlotBitmap->Width(), FPlotBitmap->Height()));
}

void TAGraph::SetFunction(int Count, double *X, double *Y, TGrData *Data, TColor Color)
{
    TCanvas &plot = FPlotBitmap->Canvas();
    plot.Pen.Color = Color;
    plot.Pen.Style = psSolid;
    const int W = FPlotWidth;
    const int H = FPlotHeight;

    agraph::PlotPixel previous;
    bool previousInside = false;
    for (int i = 0; i < Count; ++i) {
        const agraph::PlotPixel p = agraph::MapPoint(X[i], Y[i], *Data, H);
        // A point without a position (a NaN) breaks the curve: nothing joins it to its
        // neighbours.
        if (!p.valid) {
            previous = p;
            previousInside = false;
            continue;
        }
        const bool inside = agraph::Inside(p, W, H);
        if (inside) {
            if (i == 0 || !previous.valid) {
                plot.MoveTo(p.x, p.y);
                plot.SetPixel(p.x, p.y, Color);
            } else if (!previousInside) {
                plot.MoveTo(previous.x, previous.y);
                plot.LineTo(p.x, p.y);
            } else {
                plot.LineTo(p.x, p.y);
            }
        } else if (i > 0 && previous.valid) {
            if (previousInside) {
                plot.LineTo(p.x, p.y);
            } else if (agraph::OppositeSides(previous, p, W, H)) {
                const agraph::Chord chord = agraph::ChordAcross(previous.x, previous.y, p.x, p.y, W, H);
                if (chord.draw) {
                    plot.MoveTo(chord.ax, chord.ay);
                    plot.LineTo(chord.bx, chord.by);
                }
            }
        }
        previous = p;
        previousInside = inside;
    }
}

void TAGraph::SetWindow(double X1, double Y1, double X2, double Y2)
{
    FAxis = User;
    FGrData.minX = X1;
    FGrData.minY = Y1;
    FGrData.maxX = X2;
    FGrData.maxY = Y2;
    MainScale(&FGrData);
    FminX = FGrData.minX;
    FmaxX = FGrData.maxX;
    FminY = FGrData.minY;
    FmaxY = FGrData.maxY;
    Paint();
}

void TAGraph::SetScrollWindow(int DX, int DY, double UnitsPerPixelX, double UnitsPerPixelY)
{
    FScrollX = DX;
    FScrollY = DY;
    const agraph::Extended moveX = DX * agraph::Extended(UnitsPerPixelX);
    const agraph::Extended moveY = DY * agraph::Extended(UnitsPerPixelY);
    FGrData.minX = double(FGrData.minX - moveX);
    FGrData.maxX = double(FGrData.maxX - moveX);
    FGrData.maxY = double(FGrData.maxY + moveY);
    FGrData.minY = double(FGrData.minY + moveY);
    FminX = FGrData.minX;
    FmaxX = FGrData.maxX;
    FminY = FGrData.minY;
    FmaxY = FGrData.maxY;
    Paint();
}

void TAGraph::Redraw()
{
    Paint();
}
