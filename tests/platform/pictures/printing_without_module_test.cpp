// A program whose printing module is missing says so when asked to print, and prints nothing.

#include "platform/numbers/errors.h"
#include "platform/pictures/printing.h"
#include "platform/pictures/printing_module.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

// Calls PrintWithDialog with a callback that would set a flag, and expects an Exception instead of
// a return. The message is compared only up to the opening bracket, so the reason inside may vary;
// the flag must still be false afterwards.
TEST(PrintingWithoutModule, SaysWhyNothingIsPrinted)
{
    bool painted = false;
    try {
        PrintWithDialog(nullptr, "Графики функций", [&](QPainter &, const QRectF &) { painted = true; });
        FAIL() << "printed without the printing module";
    } catch (const Exception &error) {
        const std::string expected = "Не удалось напечатать: модуль печати «" + PrintingModulePath()
                                     + "» не загружается (";
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
        // Fails if the path names some other module.
        EXPECT_NE(PrintingModulePath().find("/no-printing-module/libmirvane_printing.so"), std::string::npos);
    }
    EXPECT_FALSE(painted);
}

}  // namespace
