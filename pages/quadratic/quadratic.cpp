/*
 * Parses three texts, rounds every intermediate value to a double and formats the discriminant and
 * roots.
 */
#include "pages/quadratic/quadratic.h"

#include "platform/numbers/float_store.h"
#include "platform/numbers/number_text.h"
#include "platform/numbers/str_to_float.h"

#include <cmath>

QuadraticTexts SolveQuadratic(std::string_view aText, std::string_view bText, std::string_view cText)
{
    const double a = StoreDouble(StrToFloat(aText));
    const double b = StoreDouble(StrToFloat(bText));
    const double c = StoreDouble(StrToFloat(cText));

    // The roots divide by 2a, so a zero a leaves here.
    if (a == 0) {
        const std::string notQuadratic = "a не равняется 0";
        return {notQuadratic, notQuadratic, notQuadratic};
    }

    const Extended eb = b;
    // For 1, -3, 2: D = 9 - 8 = 1, x1 = (3 + 1) / 2 = 2, x2 = 1.
    const double d = StoreDouble(eb * eb - (Extended(4) * a) * c);
    if (d < 0)
        return {"D<0", "............", "............"};

    const double s = StoreDouble(std::sqrt(d));
    const double x1 = StoreDouble((-eb + s) / (Extended(2) * a));
    const double x2 = StoreDouble((-eb - s) / (Extended(2) * a));
    return {FloatToStr(d), FloatToStr(x1), FloatToStr(x2)};
}
