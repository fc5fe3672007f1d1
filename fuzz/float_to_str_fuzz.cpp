// FloatToStr of arbitrary 80-bit patterns reads back to the same 15-digit text; FloatToStrF with
// any precision and exponent digits writes a bounded text.

#include "platform/numbers/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    if (size < 10 + 2 * sizeof(std::int32_t))
        return 0;
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, data, 10);
    Extended value;
    std::memcpy(&value, bytes, sizeof value);
    std::int32_t precision, digits;
    std::memcpy(&precision, data + 10, sizeof precision);
    std::memcpy(&digits, data + 14, sizeof digits);

    const std::string text = FloatToStr(value);
    if (std::isfinite(value)) {
        Extended back = 0;
        if (!TryStrToFloat(text, back) || FloatToStr(back) != text)
            std::abort();
    }
    // Sign, 18 digits, separator, "E", exponent sign and at most 4 exponent digits; or, positional,
    // 18 digits with up to 5 leading zeros after "0,".
    const std::string general = FloatToStrF(value, TFloatFormat::ffGeneral, precision, digits);
    if (general.empty() || general.size() > 1 + 18 + 1 + 1 + 1 + 4 + 5)
        std::abort();
    return 0;
}
