// TAGraph: grid steps, scales, tick label formats and the tick labels.

#include "plot/agraph.h"
#include "plot/agraph_internal.h"

#include "platform/application.h"
#include "platform/numbers/number_text.h"

#include <QHash>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

using namespace agraph::internal;

namespace {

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
    const QString text = QString::fromStdString(
        FloatToStrF(value, TFloatFormat::ffGeneral, precision, digits));
    return *texts.insert(key, text);
}

}  // namespace

// --- Scales, grid steps and tick labels ------------------------------------------------------

void TAGraph::GridScale(int AxisLength, double *Min, double *Max, double *Step)
{
    agraph::GridScale(AxisLength, Min, Max, Step);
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

    // kept on purpose: docs/HACKING.md
    switch (agraph::MainScale(W, H, FSquareGraph, Data)) {
    case agraph::ScaleOutcome::Scaled: break;
    case agraph::ScaleOutcome::StepZero:
        MessageDlg(QStringLiteral("Some step is zero"), TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);
        break;
    case agraph::ScaleOutcome::DivisionsZero:
        MessageDlg(QStringLiteral("ndx or ndy is zero"), TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);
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
    image.Font.Color = darkGrey;
    image.Brush.Color = FBkColor;

    int precX = 0, digX = 0, precY = 0, digY = 0;
    DetectFormat(Data->minX, Data->maxX, &precX, &digX);
    DetectFormat(Data->minY, Data->maxY, &precY, &digY);
    // kept on purpose: docs/HACKING.md
    if (const std::optional<int> tooWide = drawYLabels(*Data, precY, digY)) {
        // The nested painting has drawn every label with the wider margin; this pass draws
        // nothing more.
        widenLeftMarginAndPaint(*tooWide);
        return;
    }
    drawXLabels(*Data, precX, digX);
}

void TAGraph::widenLeftMarginAndPaint(int labelWidth)
{
    FLeftMargin = agraph::Trunc(labelWidth + 5.0);
    FPlotBitmap->SetWidth(FPlotBitmap->Width() - 5);
    Paint();
}

std::optional<int> TAGraph::drawYLabels(const TGrData &Data, int precision, int digits)
{
    // Y labels, from the bottom up, until one is too wide for the left margin. A record that was
    // never scaled (no step yet) has none.
    if (Data.stepY == 0 || !std::isfinite(Data.stepY))
        return std::nullopt;
    TCanvas &image = FBitmap->Canvas();
    TCanvas &own = Canvas();  // texts are measured on the control's own canvas
    const std::int64_t imageHeight = FBitmap->Height();
    double prevTop = 10000.0;
    int prevHeight = 0;
    double v = Data.minY / Data.stepY;
    const int labelYHeight = own.TextHeight(FLabelY);
    for (std::int64_t i = 0; i <= Data.ndy; ++i) {
        const double value = agraph::YLabelValue(v, Data.stepY, FScrollY, FGrData.scaleY);
        const QString text = labelText(value, precision, digits);
        const int h = own.TextHeight(text);
        const int y = agraph::YLabelTop(imageHeight, FBottomMargin, i, Data, h);
        const int w = own.TextWidth(text);
        if (std::int64_t(FLeftMargin) - 5 < w)
            return w;
        if (std::int64_t(labelYHeight) + FTopMargin <= y && y < prevTop - prevHeight) {
            image.TextOut(agraph::Trunc(FLeftMargin - w - 3.0), y, text);
            prevTop = y;
            prevHeight = h;
        }
        v += 1.0;
    }
    return std::nullopt;
}

// kept on purpose: docs/HACKING.md
void TAGraph::drawXLabels(const TGrData &Data, int precision, int digits)
{
    // X labels, left to right; the value at the right edge gets none. A label that crowds its
    // neighbour makes every second one drawn (stride 2); one past the right end after the first
    // label hides the axis names and takes the room they held.
    TCanvas &image = FBitmap->Canvas();
    TCanvas &own = Canvas();
    const std::int64_t imageWidth = FBitmap->Width();
    ShowLabels(1);
    double limit = agraph::XLabelLimit(imageWidth, FRightMargin, FLabelXWidth);
    int stride = 1;
    int drawn = 0;
    double prevX = 0;
    double prevWidth = 0;
    if (Data.stepX == 0 || !std::isfinite(Data.stepX))
        return;
    double v = Data.minX / Data.stepX;
    const int labelTop = clampInt(std::int64_t(Height()) - FBottomMargin + 2);
    const double room = double(std::int64_t(Width()) - FLeftMargin - FRightMargin);
    for (std::int64_t i = 0; i <= std::int64_t(Data.ndx) - 1; ++i) {
        const double value = agraph::XLabelValue(v, Data.stepX, FScrollX, FGrData.scaleX);
        QString text = labelText(value, precision, digits);
        int w = own.TextWidth(text);
        if (2.0 * w >= room) {
            text = labelText(value, 4, 1);
            ShowLabels(0);
            w = own.TextWidth(text);
            limit = double(imageWidth - FRightMargin);
        }
        const int x = agraph::XLabelLeft(i, Data, FLeftMargin, w);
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
