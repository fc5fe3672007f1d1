// TAGraph: the curve table, the common ranges, the colours of the curves and the point store.

#include "plot/agraph.h"
#include "plot/agraph_internal.h"

#include "platform/application.h"

#include <cstdint>

using namespace agraph::internal;

// --- Curve store and common ranges -----------------------------------------------------------

// kept on purpose: docs/HACKING.md
void TAGraph::AddFunction(int RedrawNow, int Count, double *X, double *Y)
{
    // A full table drops the curve silently: no range changes and nothing is repainted.
    if (FCurveCount >= FCurveCapacity)
        return;
    // DetectMinMax reads the first value even for a count of 0, so an empty series has to stop
    // here.
    if (Count <= 0 || !X || !Y)
        return;
    TGrData &curve = FCurves[FCurveCount];
    // Only the pointers are kept and every repaint reads through them, so both arrays must outlive
    // the curve's place in the table.
    curve.X = X;
    curve.Y = Y;
    curve.count = Count;
    DetectMinMax(Count, &curve.minX, &curve.maxX, X);
    DetectMinMax(Count, &curve.minY, &curve.maxY, Y);
    // Counted before the ranges are merged, since SetCommonGrData looks only at entries below
    // FCurveCount.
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
    // The qualifier matters: without it the call would find this method again and recurse without
    // end.
    agraph::DetectMinMax(Count, Min, Max, Values);
}

void TAGraph::SetCommonGrData()
{
    // SquareGraph without curves takes both axes from the range properties, whatever Axis says.
    const bool fromCurves = !(FSquareGraph && FCurveCount == 0);
    const bool xFromCurves = fromCurves && (FAxis == Auto || FAxis == UserY);
    const bool yFromCurves = fromCurves && (FAxis == Auto || FAxis == UserX);
    // An axis found from the curves starts from the first curve's record, copied whole.
    if ((xFromCurves || yFromCurves) && FCurveCount > 0)
        FGrData = FCurves[0];

    struct CommonAxis {
        bool fromCurves;
        double TGrData::*min;
        double TGrData::*max;
        double &propertyMin;
        double &propertyMax;
    };
    for (const CommonAxis &axis : {CommonAxis{xFromCurves, &TGrData::minX, &TGrData::maxX, FminX, FmaxX},
                                   CommonAxis{yFromCurves, &TGrData::minY, &TGrData::maxY, FminY, FmaxY}}) {
        if (!axis.fromCurves) {
            FGrData.*axis.min = axis.propertyMin;
            FGrData.*axis.max = axis.propertyMax;
            continue;
        }
        // Widened over every curve (a NaN bound takes part in no comparison); the properties take
        // the bounds found.
        for (int i = 0; i < FCurveCount; ++i) {
            if (FGrData.*axis.min > FCurves[i].*axis.min)
                FGrData.*axis.min = FCurves[i].*axis.min;
            if (FGrData.*axis.max < FCurves[i].*axis.max)
                FGrData.*axis.max = FCurves[i].*axis.max;
        }
        axis.propertyMin = FGrData.*axis.min;
        axis.propertyMax = FGrData.*axis.max;
    }
}

TColor TAGraph::GetFunColor(int Index) const
{
    const int n = FFuncColorCount;
    // The second modulo brings negative indexes into range: with 8 colours, -3 gives -3, then 5,
    // and 10 gives 2. The colour count must not be 0.
    return FFuncColors[((Index % n) + n) % n];
}

// kept on purpose: docs/HACKING.md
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
