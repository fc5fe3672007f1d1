#pragma once
// The median of a set of timings or ratios: what a side-by-side benchmark reports, since it is
// not pulled by the few rounds that the machine's other work slows down.

#include <algorithm>
#include <cstddef>
#include <vector>

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
