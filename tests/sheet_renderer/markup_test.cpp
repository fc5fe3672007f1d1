// The sheet markup reader: the tree it builds for each construct, and the errors that stop a
// faulty sheet source at build time.

#include "tools/sheet_renderer/markup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A compact picture of a tree: R[…] row, i"…" italic, u"…" upright, l"…" label, _ space,
// F(num,den), S(base,sup,sub), V(…), D(…), C(…), I integral, Y name.
std::string show(const sheet::Node &node)
{
    using K = sheet::Node::Kind;
    using St = sheet::Node::Style;
    // Calls show again for each child, so the text nests as deep as the tree; no children give an
    // empty string, and an empty row would read R[].
    auto list = [](const std::vector<sheet::Node> &children) {
        std::string out;
        for (std::size_t i = 0; i < children.size(); ++i)
            out += (i ? "," : "") + show(children[i]);
        return out;
    };
    switch (node.kind) {
    case K::Row: return "R[" + list(node.children) + "]";
    case K::Glyphs:
        return std::string(node.style == St::Italic    ? "i"
                           : node.style == St::Upright ? "u"
                                                       : "l")
               + "\"" + node.text + "\"";
    case K::Space: return "_";
    case K::Fraction: return "F(" + list(node.children) + ")";
    // The radicand is the first child and the index, if there is one, the second: \sqrt[n]{a}
    // gives Q(R[i"a"],R[i"n"]), \sqrt{D} just Q(R[i"D"]).
    case K::Root: return "Q(" + list(node.children) + ")";
    // Slots are fixed: base 0, superscript 1, subscript 2. The flags decide whether a slot is
    // read, so a_{n+1} prints "-" for the superscript and still takes its subscript from slot 2.
    case K::Scripts:
        return "S(" + show(node.children[0]) + "," + (node.hasSup ? show(node.children[1]) : "-") + ","
               + (node.hasSub ? show(node.children[2]) : "-") + ")";
    case K::Vector: return "V(" + list(node.children) + ")";
    case K::Delimited: return "D" + node.text + "(" + list(node.children) + ")" + node.text2;
    case K::Cases: return "C(" + list(node.children) + ")";
    case K::Integral: return "I";
    case K::Symbol: return "Y" + node.text;
    }
    return "?";
}

// Trees are compared as text. A braced argument stays a row even with one item, as in \frac{1}{x},
// while the bare 2 of x^2 is the glyph itself.
TEST(SheetMarkup, ReadsEachConstruct)
{
    // The raw strings need the ~ delimiter: the tree of f'(x) contains a parenthesis followed by a
    // quote, which would end a plain raw string early.
    const struct {
        const char *source;
        const char *tree;
    } cases[] = {
        {"x^2", R"~(R[S(i"x",u"2",-)])~"},
        {"a_{n+1}", R"~(R[S(i"a",-,R[i"n",u"+",u"1"])])~"},
        {"b_n^2", R"~(R[S(i"b",u"2",i"n")])~"},
        {"sin x", R"~(R[u"sin",_,i"x"])~"},
        {"log_a b", R"~(R[S(u"log",-,i"a"),_,i"b"])~"},
        {"ab - 2,5", R"~(R[i"ab",_,u"−",_,u"2,5"])~"},
        {"\\frac{1}{x}", R"~(R[F(R[u"1"],R[i"x"])])~"},
        {"\\sqrt[n]{a}", R"~(R[Q(R[i"a"],R[i"n"])])~"},
        {"\\sqrt{D}", R"~(R[Q(R[i"D"])])~"},
        {"f'(x)", R"~(R[i"f",u"′",u"(",i"x",u")"])~"},
        {"\\vec{a}", R"~(R[V(R[i"a"])])~"},
        {"\\left(\\frac{u}{v}\\right)'", R"~(R[D((R[F(R[i"u"],R[i"v"])])),u"′"])~"},
        {"\\left|x\\right.", R"~(R[D|(R[i"x"])])~"},
        {"\\cases{x \\\\ y}", R"~(R[C(R[i"x"],R[i"y"])])~"},
        {"\\int_a^b", R"~(R[S(I,i"b",i"a")])~"},
        {"при \\text{or so}", R"~(R[l"при",_,l"or so"])~"},
        {"x \\iff y", R"~(R[i"x",_,Yiff,_,i"y"])~"},
        {"α ≤ 1", R"~(R[u"α",_,u"≤",_,u"1"])~"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(show(sheet::ParseFormula(c.source)), c.tree) << c.source;
}

TEST(SheetMarkup, FaultyFormulasAreRefused)
{
    // Among these are a script set apart from its base ("x ^2"), a line break outside \cases, a
    // delimiter \left does not take, and a lone first byte of a two-byte UTF-8 character.
    const char *faulty[] = {
        "{x",         "x}",        "\\frac{1}", "\\sqrt[3{x}",        "x ^2", "\\left( x",
        "x \\right)", "\\unknown", "a \\\\ b",  "\\left< x \\right>", "x^",   "\xC3",
    };
    for (const char *source : faulty)
        EXPECT_THROW(sheet::ParseFormula(source, 7), sheet::MarkupError) << source;
}

TEST(SheetMarkup, ReadsASheetLineByLine)
{
    const sheet::Sheet sheet = sheet::ParseSheet(
        "% a comment\n# Заголовок\n\n## Раздел x^2\n> note\na & b & c\n| 1 & 2\n| 3 & 4\n");
    EXPECT_EQ(sheet.title, "Заголовок");
    ASSERT_EQ(sheet.lines.size(), 5u);
    EXPECT_EQ(sheet.lines[0].kind, sheet::Line::Kind::Section);
    EXPECT_EQ(sheet.lines[0].number, 4);
    EXPECT_EQ(sheet.lines[1].kind, sheet::Line::Kind::Note);
    EXPECT_EQ(sheet.lines[2].kind, sheet::Line::Kind::Formulas);
    EXPECT_EQ(sheet.lines[2].cells.size(), 3u);
    EXPECT_EQ(sheet.lines[3].kind, sheet::Line::Kind::TableRow);
    // The leading bar marks a table row and adds no empty cell: "| 3 & 4" has two.
    EXPECT_EQ(sheet.lines[4].cells.size(), 2u);
}

TEST(SheetMarkup, ErrorsNameTheirLine)
{
    try {
        // The fraction on the third line lacks its denominator.
        sheet::ParseSheet("# T\nx^2\n\\frac{a}\n");
        // FAIL leaves the test at once, so the checks after the catch run only when the error was
        // thrown.
        FAIL() << "no error";
    } catch (const sheet::MarkupError &error) {
        EXPECT_EQ(error.line, 3);
    }
    EXPECT_THROW(sheet::ParseSheet("x^2\n"), sheet::MarkupError);          // no title
    EXPECT_THROW(sheet::ParseSheet("# A\n# B\n"), sheet::MarkupError);     // two titles
    EXPECT_THROW(sheet::ParseSheet("# A\na & {b\n"), sheet::MarkupError);  // open brace
}

}  // namespace
