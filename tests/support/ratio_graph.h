#pragma once
// The plot component drawn at a given device ratio, as on a screen of that ratio, without a screen:
// for the benchmark and the fuzzer, which draw at ratios no test display has.

#include "plot/agraph.h"

class RatioGraph : public TAGraph {
public:
    explicit RatioGraph(double ratio) : m_ratio(ratio) {}
    double DevicePixelRatio() const override { return m_ratio; }

private:
    double m_ratio;
};
