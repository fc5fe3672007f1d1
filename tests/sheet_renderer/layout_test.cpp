// The sheet layout: every construct of the markup typesets, and a sheet that cannot be set
// properly (too much text, a character the font lacks) stops the build with an error.

#include "tools/sheet_renderer/layout.h"
#include "tools/sheet_renderer/markup.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
        "\\vec{AB} \\perp \\vec{c} & \\left(\\frac{u}{v}\\right)' & \\left|\\frac{1}{2}\\right. + "
        "\\left[x\\right]",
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

// Grey type: weakly coloured and lighter than the near-black ink of the formulas.
bool isGrey(const QColor &colour)
{
    return colour.hsvSaturationF() < 0.45 && colour.valueF() > 0.25;
}

// Where each run of text puts solid ink: the runs drawn one by one into a count per pixel.
std::vector<int> solidInkCount(const std::vector<sheet::SheetText> &texts, QSize size)
{
    std::vector<int> count(std::size_t(size.width() * size.height()), 0);
    for (const sheet::SheetText &t : texts) {
        QImage run(size, QImage::Format_ARGB32);
        run.fill(Qt::transparent);
        QPainter painter(&run);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setTransform(t.transform);
        painter.setFont(t.font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(0, 0), QString::fromStdString(t.text));
        painter.end();
        const QRect area = t.bounds.toAlignedRect().intersected(run.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count[std::size_t(y * size.width() + x)] += qAlpha(run.pixel(x, y)) > 160;
    }
    return count;
}

// Every run of text legible, inside the picture's content area, and no two runs inked over each
// other.
void expectLegible(const std::string &source, int width, int height, int area)
{
    const sheet::Sheet parsed = sheet::ParseSheet(source);
    const std::vector<sheet::SheetText> texts = sheet::SheetTexts(parsed, width, height, area);
    ASSERT_FALSE(texts.empty());
    const QRectF content(0, 0, width, area);
    for (const sheet::SheetText &t : texts) {
        SCOPED_TRACE("\"" + t.text + "\"");
        EXPECT_GE(t.pixelSize, sheet::MinimumTextPx);
        // The title alone is light: white on the dark heading band.
        if (t.text != parsed.title) {
            EXPECT_FALSE(isGrey(t.colour)) << t.colour.name().toStdString();
        }
        EXPECT_TRUE(content.contains(t.bounds)) << t.bounds.left() << "," << t.bounds.top() << " … "
                                                << t.bounds.right() << "," << t.bounds.bottom();
    }
    const std::vector<int> count = solidInkCount(texts, QSize(width, height));
    int shared = 0;
    for (const int c : count)
        shared += c > 1;
    EXPECT_EQ(shared, 0) << "pixels inked by two runs of text";
}

TEST(SheetLayout, EverySheetIsLegibleAndInsideItsPicture)
{
    const QDir sources(QStringLiteral(MIRVANE_SHEET_SOURCES));
    const QStringList names = sources.entryList({QStringLiteral("sheet*.txt")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(sources.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string source = file.readAll().toStdString();
        // The sheet as installed, and sheet 1 also as the page's start picture.
        expectLegible(source, 440, 359, 298);
        if (name == QLatin1String("sheet01.txt"))
            expectLegible(source, 442, 300, 298);
    }
}

// The size of each sheet's type: a sheet that gains a line or a condition keeps it, by its lines
// being split, shortened or set in columns, not by smaller type. The smallest size the typesetter
// tries is a floor, and a sheet set at it is too small for a pupil to read on the page.
TEST(SheetLayout, EverySheetKeepsItsTypeSize)
{
    const struct {
        const char *sheet;
        int size;
    } sizes[] = {
        {"sheet01.txt", 18}, {"sheet02.txt", 17}, {"sheet03.txt", 18}, {"sheet04.txt", 18},
        {"sheet05.txt", 18}, {"sheet06.txt", 16}, {"sheet07.txt", 17}, {"sheet08.txt", 17},
        {"sheet09.txt", 18}, {"sheet10.txt", 17}, {"sheet11.txt", 15}, {"sheet12.txt", 15},
        {"sheet13.txt", 14}, {"sheet14.txt", 16}, {"sheet15.txt", 15},
    };
    const QDir sources(QStringLiteral(MIRVANE_SHEET_SOURCES));
    EXPECT_EQ(sources.entryList({QStringLiteral("sheet*.txt")}, QDir::Files).size(),
              qsizetype(std::size(sizes)));
    for (const auto &entry : sizes) {
        SCOPED_TRACE(entry.sheet);
        QFile file(sources.filePath(QString::fromLatin1(entry.sheet)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const sheet::Sheet parsed = sheet::ParseSheet(file.readAll().toStdString());
        EXPECT_EQ(sheet::SheetTypeSize(parsed, 440, 359, 298), entry.size);
    }
}

TEST(SheetLayout, CrowdedSheetsKeepScriptsLegible)
{
    // Nested scripts, roots with indices and fractions in exponents, on sheets so full that the
    // type is set small: none of it may shrink below the minimum.
    const char *formulas[] = {
        "x^{y^{z^{w}}} + a_{n_{k_{j}}}",
        "a^{\\frac{k}{n}} = \\sqrt[n]{a^k}, \\; \\sqrt[n^k]{a}",
        "\\frac{\\frac{\\frac{1}{2}}{3}}{4} + log_{a^{k^2}} b",
        "\\int_{a_1}^{b^2} f(x) dx + \\left(\\frac{u}{v}\\right)^{\\frac{1}{2}}",
    };
    for (const char *formula : formulas) {
        SCOPED_TRACE(formula);
        std::string source = "# Мелко\n";
        for (int i = 0; i < 5; ++i)
            source += std::string(formula) + "\n";
        expectLegible(source, 440, 359, 298);
    }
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
    EXPECT_THROW(sheet::RenderSheet(sheet::ParseSheet("# Z\nk ∈ ℤ\n"), 440, 359, 298), sheet::LayoutError);
}

}  // namespace
