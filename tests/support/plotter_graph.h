#pragma once
// The plotter page's plot as its window description stores it, for the plot's tests and its
// benchmark, which draw that instance without the page. GraphicsPage.GraphHoldsTheValuesStoredFor
// ItsTestsAndBenchmark checks these against the page's own plot.

#include "plot/agraph.h"

#include <cmath>

// The range ±10⁺ the window description stores: ±10 as the grid step search widens it.
inline const double plotterStoredTen = 10 + std::ldexp(1.0, -45);

// Sets the stored values in the order the window description sets them; each setter that
// repaints does so, as on the page.
inline void StorePlotterGraphValues(TAGraph &g)
{
    g.SetBounds(216, 0, 393, 337);
    g.SetCaption(QStringLiteral("Графики функций"));
    g.SetLabelX(QStringLiteral("X"));
    g.SetLabelY(QStringLiteral("Y"));
    g.SetLeftMargin(36);
    g.SetTopMargin(13);
    g.SetRightMargin(5);
    g.SetBottomMargin(20);
    g.SetGridStyle(Graphics::psDot);
    g.SetShowText(true);
    g.SetGrid(true);
    g.SetScale(TAGraph::gkLinLog);
    g.SetAxis(TAGraph::User);
    g.SetBorderStyle(TAGraph::bNone);
    g.SetminX(-plotterStoredTen);
    g.SetmaxX(plotterStoredTen);
    g.SetminY(-plotterStoredTen);
    g.SetmaxY(plotterStoredTen);
    g.SetPenWidth(2);
    g.SetSelected(true);
    g.SetResized(true);
    g.SetSquareGraph(false);
    g.SetFuncColor(TAGraph::Matlab);
    g.SetGridColor(Graphics::clMenu);
    g.SetBackColor(Graphics::clWhite);
    g.SetBkColor(Graphics::clWhite);
}
