// StrToFloat on arbitrary bytes: a text is accepted exactly when it fits the number grammar, and
// an accepted text has the correctly rounded value of its digits.

#include "platform/errors.h"
#include "platform/number_text.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <regex>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    static const std::regex grammar("[+-]?([0-9]+,?[0-9]*|,[0-9]+)([eE][+-]?[0-9]+)?",
                                    std::regex::ECMAScript | std::regex::optimize);
    const bool fits = text.find('\0') == std::string::npos && std::regex_match(text, grammar);

    Extended value = 0;
    bool accepted = true;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError &) {
        accepted = false;
    }
    if (!fits && accepted)
        std::abort();
    if (fits) {
        std::string c = text;
        for (char &ch : c)
            if (ch == ',')
                ch = '.';
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        const Extended expected = strtold_l(c.c_str(), nullptr, cLocale);
        // Refused only when beyond the range; otherwise the very value.
        if (accepted != !std::isinf(expected))
            std::abort();
        if (accepted && !(value == expected && std::signbit(value) == std::signbit(expected)))
            std::abort();
    }
    return 0;
}
