#pragma once
// A TAGraph that counts its paintings and lets a test read the fields behind the properties.

#include "plot/agraph.h"

class ProbeGraph : public TAGraph {
public:
    using TAGraph::TAGraph;

    void Paint() override
    {
        ++paints;
        leftMarginAtPaint = FLeftMargin;
        TAGraph::Paint();
    }

    int paints = 0;
    int leftMarginAtPaint = -1;

    using TAGraph::FCaptionHeight;
    using TAGraph::FCurves;
    using TAGraph::FFuncColorCount;
    using TAGraph::FLabelXWidth;
    using TAGraph::FLabelYWidth;
    using TAGraph::FLeftMargin;
    using TAGraph::FScrollX;
    using TAGraph::FScrollY;
    using TAGraph::FTopMargin;
};
