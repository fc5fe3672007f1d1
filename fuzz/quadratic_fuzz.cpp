// The quadratic solver on three arbitrary texts: results or a platform error, nothing else.

#include "pages/quadratic/quadratic.h"
#include "platform/numbers/errors.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    // Three texts separated by newlines.
    const std::size_t first = input.find('\n');
    const std::size_t second = first == std::string::npos ? std::string::npos : input.find('\n', first + 1);
    if (second == std::string::npos)
        return 0;
    try {
        SolveQuadratic(input.substr(0, first), input.substr(first + 1, second - first - 1),
                       input.substr(second + 1));
    } catch (const Exception &) {
    }
    return 0;
}
