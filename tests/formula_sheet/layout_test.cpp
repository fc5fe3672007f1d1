// The sheet layout: every construct of the markup typesets, and a sheet that cannot be set
// properly (too much text, a character the font lacks) stops the build with an error.

#include "tools/sheet_renderer/layout.h"
#include "tools/sheet_renderer/markup.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace {

int inkIn(const QImage &image, QRect area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 110;
    return ink;
}

TEST(SheetLayout, EveryConstructTypesets)
{
    const char *lines[] = {
        "x^2 + a_{n+1} + b_n^2 & \\frac{1}{\\frac{a}{b}} & \\sqrt{x} + \\sqrt[3]{x^2}",
        "\\vec{AB} \\perp \\vec{c} & \\left(\\frac{u}{v}\\right)' & \\left|\\frac{1}{2}\\right. + \\left[x\\right]",
        "|x| = \\cases{x, \\; x ≥ 0 \\\\ -x, \\; x < 0} & \\int_a^b f(x) dx",
        "a \\Rightarrow b \\iff c, \\; x \\in M, \\; a \\parallel b, \\; \\angle A, \\; a \\mp b",
        "> note with \\text{text}",
        "| α & \\frac{π}{2}",
        "| sin α & 1",
    };
    std::string source = "# Проверка\n## Раздел x^2\n";
    for (const char *line : lines)
        source += std::string(line) + "\n";
    const QImage image = sheet::RenderSheet(sheet::ParseSheet(source), 440, 359, 298);
    ASSERT_EQ(image.size(), QSize(440, 359));
    EXPECT_GT(inkIn(image, QRect(0, 40, 440, 258)), 1000);
    EXPECT_EQ(inkIn(image, QRect(0, 298, 440, 61)), 0);
}

TEST(SheetLayout, ContentThatDoesNotFitIsAnError)
{
    std::string tall = "# Слишком много\n";
    for (int i = 0; i < 30; ++i)
        tall += "\\frac{a}{b} = c\n";
    EXPECT_THROW(sheet::RenderSheet(sheet::ParseSheet(tall), 440, 359, 298), sheet::LayoutError);
    const std::string wide = "# Слишком широко\n" + std::string(200, 'x') + "\n";
    EXPECT_THROW(sheet::RenderSheet(sheet::ParseSheet(wide), 440, 359, 298), sheet::LayoutError);
}

TEST(SheetLayout, ACharacterTheFontLacksIsAnError)
{
    // The double-struck Z is not in Liberation Serif; no other font may stand in for it.
    EXPECT_THROW(sheet::RenderSheet(sheet::ParseSheet("# Z\nk ∈ ℤ\n"), 440, 359, 298),
                 sheet::LayoutError);
}

}  // namespace
