// The function tabulation on an arbitrary family index and six arbitrary texts (a, b, c, d, xmax,
// xmin, as the page reads them): 1000 finite samples, or a platform error with the arrays untouched.

#include "pages/plotter/tabulation.h"
#include "platform/numbers/errors.h"
#include "platform/numbers/float_store.h"
#include "platform/numbers/str_to_float.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int family = static_cast<signed char>(data[0]);
    std::vector<std::string> texts(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\n')
            texts.emplace_back();
        else
            texts.back() += char(data[i]);
    }
    if (texts.size() != 6)
        return 0;

    static double x[plotter::SampleCount], y[plotter::SampleCount];
    for (int i = 0; i < plotter::SampleCount; ++i)
        x[i] = y[i] = -7.0;  // a marker: a failed tabulation must leave it everywhere
    try {
        double values[6];
        for (int i = 0; i < 6; ++i)
            values[i] = StoreDouble(StrToFloat(texts[i]));
        const plotter::Coefficients k{values[0], values[1], values[2], values[3]};
        plotter::Tabulate(family, k, values[5], values[4], x, y);
    } catch (const Exception &) {
        for (int i = 0; i < plotter::SampleCount; ++i)
            if (x[i] != -7.0 || y[i] != -7.0)
                std::abort();
        return 0;
    }
    for (int i = 0; i < plotter::SampleCount; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            std::abort();
    return 0;
}
