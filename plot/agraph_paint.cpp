// TAGraph: painting, the grid, the curves and the two operations that move the plotted window.

#include "plot/agraph.h"
#include "plot/agraph_internal.h"

#include <algorithm>
#include <cstdint>

using namespace agraph::internal;

// --- Painting --------------------------------------------------------------------------------

void TAGraph::sizePlotImage()
{
    std::int64_t height = std::int64_t(Height()) - FTopMargin - FBottomMargin;
    std::int64_t width = std::int64_t(Width()) - FLeftMargin - FRightMargin;
    height = std::max<std::int64_t>(height, FMinPlotHeight);
    width = std::max<std::int64_t>(width, FMinPlotWidth);
    FPlotBitmap->SetSize(clampInt(width), clampInt(height));
}

void TAGraph::Paint()
{
    paintControlImage();
    preparePlotImage();
    drawPlotImage();
    // The tick labels go onto the control image beside the plot area. A y label too wide for the
    // left margin makes Digital widen the margin and paint everything again inside this painting;
    // this one then still copies and draws what the nested one left, the same picture again.
    if (FShowText)
        Digital(&FGrData);
    copyPlotImageIn();
    // kept on purpose: docs/HACKING.md
    if (Visible())
        Canvas().Draw(0, 0, *FBitmap);
}

void TAGraph::drawPlotImage()
{
    // The common ranges from the curves or the range properties, scaled to whole grid steps for
    // the plot image; then the grid and every curve.
    SetCommonGrData();
    MainScale(&FGrData);
    DrawGrid(&FGrData, 0, 0);
    for (int i = 0; i < FCurveCount; ++i)
        SetFunction(FCurves[i].count, FCurves[i].X, FCurves[i].Y, &FGrData, GetFunColor(i));
}

void TAGraph::paintControlImage()
{
    // The control image at the control's size, filled with the background. Both images are drawn
    // at the screen's device ratio, as the control's surface is.
    FBitmap->SetDeviceRatio(DevicePixelRatio());
    FPlotBitmap->SetDeviceRatio(DevicePixelRatio());
    FBitmap->SetSize(Width(), Height());
    TCanvas &image = FBitmap->Canvas();
    image.Brush.Color = FBkColor;
    image.FillRect(Rect(0, 0, Width(), Height()));

    measureTexts();
    if (FShowText) {
        drawCaptionAndAxisNames();
    } else {
        FLabelYWidth = 0;
        FCaptionHeight = 0;
    }
    drawMarksAndBorder();
}

void TAGraph::measureTexts()
{
    // Measure the texts; the left and top margins grow to hold the axis name Y and the caption.
    TCanvas &image = FBitmap->Canvas();
    FLabelYWidth = image.TextWidth(FLabelY);
    FLabelXWidth = image.TextWidth(FLabelX);
    FCaptionHeight = image.TextHeight(FCaption);
    if (std::int64_t(FLeftMargin) < std::int64_t(FLabelYWidth) + 3)
        FLeftMargin = FLabelYWidth + 3;
    if (FTopMargin < FCaptionHeight)
        FTopMargin = FCaptionHeight;
}

void TAGraph::drawCaptionAndAxisNames()
{
    // The caption, centred above the plot area, and the axis names, on the background colour.
    TCanvas &image = FBitmap->Canvas();
    const std::int64_t width = FBitmap->Width();
    const std::int64_t height = FBitmap->Height();
    image.TextOut(agraph::Trunc(double(width - image.TextWidth(FCaption)) * 0.5),
                  agraph::Trunc((double(FTopMargin) - FCaptionHeight) * 0.5), FCaption);
    if (FShowLabels != 0) {
        image.TextOut(clampInt(std::int64_t(FLeftMargin) - FLabelYWidth - 3), FTopMargin, FLabelY);
        image.TextOut(clampInt(width - FRightMargin - FLabelXWidth - 1), clampInt(height - FBottomMargin),
                      FLabelX);
    }
}

void TAGraph::drawMarksAndBorder()
{
    // The resize mark, the selection frame and the border.
    TCanvas &image = FBitmap->Canvas();
    const int w = Width();
    const int h = Height();
    if (FResized) {
        image.Brush.Color = Graphics::clBlack;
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
}

void TAGraph::preparePlotImage()
{
    // The plot image inside the margins, its background, and a dark line around it.
    sizePlotImage();
    TCanvas &plot = FPlotBitmap->Canvas();
    plot.Brush.Color = FBackColor;
    plot.FillRect(Rect(0, 0, FPlotBitmap->Width(), FPlotBitmap->Height()));

    const std::int64_t pw = FPlotBitmap->Width();
    const std::int64_t ph = FPlotBitmap->Height();
    TCanvas &image = FBitmap->Canvas();
    image.Brush.Color = darkGrey;
    image.FrameRect(Rect(clampInt(std::int64_t(FLeftMargin) - 1), clampInt(std::int64_t(FTopMargin) - 1),
                         clampInt(pw + FLeftMargin + 1), clampInt(ph + FTopMargin + 1)));
}

void TAGraph::copyPlotImageIn()
{
    const std::int64_t pw = FPlotBitmap->Width();
    const std::int64_t ph = FPlotBitmap->Height();
    FBitmap->Canvas().CopyRect(
        Rect(FLeftMargin, FTopMargin, clampInt(pw + FLeftMargin), clampInt(ph + FTopMargin)),
        FPlotBitmap->Canvas(), Rect(0, 0, int(pw), int(ph)));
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

    // kept on purpose: docs/HACKING.md
    // The frame takes the plot canvas's brush, which painting left at the plot background.
    plot.Pen.Color = Graphics::clBlack;
    plot.FrameRect(Rect(0, 0, FPlotBitmap->Width(), FPlotBitmap->Height()));
}

namespace {

// The pen of a curve on the plot image's logical pixels, the canvas's own.
struct LogicalPen {
    TCanvas &plot;
    void moveTo(int x, int y) { plot.MoveTo(x, y); }
    void lineTo(int x, int y) { plot.LineTo(x, y); }
    void pixel(int x, int y, TColor color) { plot.SetPixel(x, y, color); }
};

// The pen of a curve on the plot image's device pixels, with a position of its own.
struct DevicePen {
    TCanvas &plot;
    int atX = 0, atY = 0;
    void moveTo(int x, int y)
    {
        atX = x;
        atY = y;
    }
    void lineTo(int x, int y)
    {
        plot.DeviceLine(atX, atY, x, y);
        moveTo(x, y);
    }
    void pixel(int x, int y, TColor color) { plot.DevicePixel(x, y, color); }
};

// The points of one curve mapped into a W × H image, joined, clipped at the image's edge, and
// bridged by a chord where they jump between opposite sides outside it.
template <class Pen>
void drawCurve(Pen pen, int Count, const double *X, const double *Y, const TGrData &data, int W, int H,
               TColor Color)
{
    agraph::PlotPixel previous;
    bool previousInside = false;
    for (int i = 0; i < Count; ++i) {
        const agraph::PlotPixel p = agraph::MapPoint(X[i], Y[i], data, H);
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
                pen.moveTo(p.x, p.y);
                pen.pixel(p.x, p.y, Color);
            } else if (!previousInside) {
                pen.moveTo(previous.x, previous.y);
                pen.lineTo(p.x, p.y);
            } else {
                pen.lineTo(p.x, p.y);
            }
        } else if (i > 0 && previous.valid) {
            if (previousInside) {
                pen.lineTo(p.x, p.y);
            } else if (agraph::OppositeSides(previous, p, W, H)) {
                const agraph::Chord chord = agraph::ChordAcross(previous.x, previous.y, p.x, p.y, W, H);
                if (chord.draw) {
                    pen.moveTo(chord.ax, chord.ay);
                    pen.lineTo(chord.bx, chord.by);
                }
            }
        }
        previous = p;
        previousInside = inside;
    }
}

}  // namespace

void TAGraph::SetFunction(int Count, double *X, double *Y, TGrData *Data, TColor Color)
{
    TCanvas &plot = FPlotBitmap->Canvas();
    plot.Pen.Color = Color;
    plot.Pen.Style = Graphics::psSolid;
    if (plot.DeviceScale() == 1) {
        drawCurve(LogicalPen{plot}, Count, X, Y, *Data, FPlotWidth, FPlotHeight, Color);
        return;
    }
    // At a device ratio above 1 the curve is drawn as it would be on a plot image ratio times as
    // large: the same mapping with ratio times the scales into the image's device pixels, one
    // device pixel wide, so it is as fine as the screen. The grid, the frame and the texts stay
    // on the logical pixels.
    TGrData device = *Data;
    device.scaleX = double(agraph::Extended(Data->scaleX) * plot.DeviceScale());
    device.scaleY = double(agraph::Extended(Data->scaleY) * plot.DeviceScale());
    drawCurve(DevicePen{plot}, Count, X, Y, device, plot.DeviceSize(FPlotWidth), plot.DeviceSize(FPlotHeight),
              Color);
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

// kept on purpose: docs/HACKING.md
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
