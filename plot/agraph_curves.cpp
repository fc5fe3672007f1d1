// TAGraph: the curve table, the common ranges, the colours of the curves and the point store.

#include "plot/agraph.h"
#include "plot/agraph_internal.h"

#include "platform/application.h"

#include <cstdint>

using namespace agraph::internal;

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
            Application->MessageBox(QStringLiteral("Promlems :)"), QString(), TMessageButtons::OkCancel);
        return;
    }
    const int H = FPlotBitmap->Height();
    const agraph::PlotPixel p = agraph::MapPoint(X, Y, FGrData, H);
    TCanvas &plot = FPlotBitmap->Canvas();
    plot.Pen.Style = Graphics::psSolid;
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

    copyPlotImageIn();
    Canvas().Draw(0, 0, *FBitmap);
}
