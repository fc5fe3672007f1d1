// A sheet source nested without end is refused with an error naming its line, not read until the
// stack runs out; nesting as deep as any formula needs is read.

#include "tools/sheet_renderer/markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct Nested {
    const char *what;
    std::string open;
    std::string close;
};

const Nested kinds[] = {
    {"groups", "{", "}"},
    {"fractions", "\\frac{", "}{y}"},
    {"fractions without groups", "\\frac1", ""},
    {"roots", "\\sqrt[n]{", "}"},
    {"superscripts", "x^{", "}"},
    {"delimiters", "\\left(", "\\right)"},
    {"cases", "\\cases{", "}"},
};

TEST(SheetMarkupNesting, EndlessNestingIsAnErrorOfItsLine)
{
    for (const Nested &kind : kinds) {
        SCOPED_TRACE(kind.what);
        const std::string formula = repeated(kind.open, 100000) + "x" + repeated(kind.close, 100000);
        try {
            sheet::ParseSheet("# Title\n\n" + formula + "\n");
            FAIL() << "read";
        } catch (const sheet::MarkupError &error) {
            EXPECT_EQ(error.line, 3);
            EXPECT_NE(std::string(error.what()).find("nested"), std::string::npos) << error.what();
        }
    }
}

TEST(SheetMarkupNesting, TwentyLevelsAreRead)
{
    for (const Nested &kind : kinds) {
        SCOPED_TRACE(kind.what);
        try {
            sheet::ParseFormula(repeated(kind.open, 20) + "x" + repeated(kind.close, 20));
        } catch (const sheet::MarkupError &error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
