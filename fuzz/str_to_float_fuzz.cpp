// StrToFloat on arbitrary bytes: a text is accepted exactly when it fits the number grammar, and
// an accepted text has the correctly rounded value of its digits. A refused text gets advice whose
// proposal, if any, is a number text in range. The same bytes are also read as UTF-16 and written
// as UTF-8 the careless way, lone surrogates included, as text copied from elsewhere may come.

#include "platform/numbers/errors.h"
#include "platform/numbers/number_advice.h"
#include "platform/numbers/number_text.h"
#include "platform/numbers/str_to_float.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <regex>
#include <string>

namespace {

// Advice on a refused text: the message the conversion error carries, ending with the proposal.
void checkAdvice(const std::string &text, const std::string &errorMessage)
{
    const NumberAdvice advice = AdviseOnNumberText(text);
    if (advice.message != errorMessage)
        std::abort();
    if (advice.proposal.empty())
        return;
    Extended value = 0;
    const std::string shown = "«" + advice.proposal + "»";
    const bool ends = advice.message.size() >= shown.size()
                      && advice.message.compare(advice.message.size() - shown.size(), shown.size(), shown)
                             == 0;
    if (!TryStrToFloat(advice.proposal, value) || !ends)
        std::abort();
}

std::string utf16AsUtf8(const unsigned char *data, std::size_t size)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const unsigned unit = data[i] | unsigned(data[i + 1]) << 8;
        if (unit < 0x80) {
            text += char(unit);
        } else if (unit < 0x800) {
            text += char(0xC0 | unit >> 6);
            text += char(0x80 | (unit & 0x3F));
        } else {
            text += char(0xE0 | unit >> 12);
            text += char(0x80 | ((unit >> 6) & 0x3F));
            text += char(0x80 | (unit & 0x3F));
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::string copied = utf16AsUtf8(data, size);
    try {
        StrToFloat(copied);
    } catch (const EConvertError &error) {
        checkAdvice(copied, error.Message());
    }
    static const std::regex grammar("[+-]?([0-9]+,?[0-9]*|,[0-9]+)([eE][+-]?[0-9]+)?",
                                    std::regex::ECMAScript | std::regex::optimize);
    const bool fits = text.find('\0') == std::string::npos && std::regex_match(text, grammar);

    Extended value = 0;
    bool accepted = true;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError &error) {
        accepted = false;
        checkAdvice(text, error.Message());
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
