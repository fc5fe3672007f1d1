/*
 * Turns the text of a formula sheet into a tree of nodes, in two stages. ParseSheet cuts the
 * source into lines, decides from the first characters what each line is, and splits rows of
 * formulas into cells while they are still raw bytes. Each formula then goes to a new Parser,
 * which decodes it to code points and reads it by recursive descent, its methods sharing one
 * position that moves forward. Text that breaks the rules ends the whole read with a MarkupError
 * carrying the source line number, so no partial tree is returned.
 */
#include "tools/sheet_renderer/markup.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sheet {

// The lead byte gives the number of continuation bytes, and each of those adds six bits. For E2 88
// 92 the lead leaves 2, then 0x88, then 0x2212, the minus sign. Empty text gives an empty vector.
std::vector<char32_t> DecodeUtf8(const std::string &text, int line)
{
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            throw MarkupError(line, "malformed UTF-8");
        }
        // A sequence needs extra + 1 bytes. With two bytes left and a lead asking for two more, 2
        // <= 2 throws before the loop could read past the end. The subtraction cannot wrap, since
        // i is below the size here.
        if (text.size() - i <= std::size_t(extra))
            throw MarkupError(line, "malformed UTF-8");
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                throw MarkupError(line, "malformed UTF-8");
            c = (c << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes: the smallest code point that needs that
        // length. It rejects overlong forms, such as C0 80, which would decode to 0, below 0x80.
        // The test also refuses surrogates and values above 0x10FFFF, so the rest of the parser
        // works on valid code points.
        static constexpr std::array<char32_t, 4> smallest{0, 0x80, 0x800, 0x10000};
        if (c < smallest[std::size_t(extra)] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            throw MarkupError(line, "malformed UTF-8");
        out.push_back(c);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// The reverse of DecodeUtf8, without a range check: the caller must pass a valid code point.
// 0x2212 falls in the three-byte branch and gives E2 88 92.
std::string EncodeUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

namespace {

// ASCII letters alone, which is what lets the parser narrow them to char without loss.
bool isLatin(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}
bool isCyrillic(char32_t c)
{
    return c >= 0x400 && c <= 0x4FF;
}

// The whole word has to match: "sin x" has an upright sin, while "sinx" is one italic word.
bool isFunctionName(const std::string &word)
{
    static constexpr std::array<std::string_view, 18> names{
        "sin",    "cos", "tg", "ctg", "tan", "cot", "arcsin", "arccos", "arctg",
        "arcctg", "log", "lg", "ln",  "exp", "lim", "max",    "min",    "const"};
    return std::find(names.begin(), names.end(), word) != names.end();
}

Node glyphs(std::string text, Node::Style style)
{
    Node node;
    node.kind = Node::Kind::Glyphs;
    node.style = style;
    node.text = std::move(text);
    return node;
}

Node space(double em)
{
    Node node;
    node.kind = Node::Kind::Space;
    node.em = em;
    return node;
}

// Reads one formula. parseRow gathers items until its terminator, parseAtom and parseCommand read
// one item each, and they call parseRow again for groups. An object serves a single parse:
// position and depth start at zero and are not reset.
class Parser {
public:
    // The decoding uses the parameter, not m_line: m_text is declared first and so is initialised
    // before m_line has a value.
    Parser(const std::string &text, int line) : m_text(DecodeUtf8(text, line)), m_line(line) {}

    Node parseAll()
    {
        Node row = parseRow(End::Input);
        return row;
    }

private:
    // What may close a row: the end of the text, "}", "]", \right, or for a line of \cases either
    // "\\" or "}".
    enum class End { Input, Brace, Bracket, Right, CasesLine };

    [[noreturn]] void fail(const std::string &message) const { throw MarkupError(m_line, message); }

    // Each group and command is one level deeper; the limit keeps a bad source from exhausting
    // the stack, here and in the layout.
    static constexpr int MaxNesting = 100;
    // Holds one level for as long as the object lives, so every return from a parse method gives
    // the level back. The outermost row takes one level and \frac{…} takes two, one for the
    // command and one for the group.
    struct Nesting {
        explicit Nesting(Parser &parser) : parser(parser)
        {
            if (++parser.m_depth > MaxNesting)
                parser.fail("the formula is nested more than " + std::to_string(MaxNesting) + " levels deep");
        }
        ~Nesting() { --parser.m_depth; }
        Parser &parser;
    };
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Gives 0 past the end, which matches none of the characters tested for, so lookahead needs no
    // bounds check of its own.
    char32_t peek(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : 0;
    }
    void expect(char32_t c)
    {
        if (atEnd() || m_text[m_pos] != c)
            fail(std::string("expected '") + EncodeUtf8(c) + "'");
        ++m_pos;
    }
    // The command name after a backslash at the current position, not consumed.
    std::string commandAt() const
    {
        if (peek() != '\\')
            return {};
        std::size_t p = m_pos + 1;
        std::string name;
        while (p < m_text.size() && isLatin(m_text[p]))
            name += char(m_text[p++]);
        // Without letters the name is the single character after the backslash, so "\\" gives a
        // name of one backslash. An empty name means there is no backslash here, or nothing
        // follows it.
        if (name.empty() && p < m_text.size())
            name = EncodeUtf8(m_text[p]);
        return name;
    }

    // Stops in front of the terminator without consuming it; the caller must step over it. A
    // terminator that does not belong to this kind of row is an error, apart from "]", which is an
    // ordinary character outside a root's index. An empty group gives a Row without children.
    Node parseRow(End end)
    {
        const Nesting nesting(*this);
        Node row;
        for (;;) {
            if (atEnd()) {
                if (end != End::Input)
                    fail("unexpected end of the formula: a group is not closed");
                return row;
            }
            const char32_t c = peek();
            if (c == '}') {
                if (end == End::Brace || end == End::CasesLine)
                    return row;
                fail("'}' without '{'");
            }
            if (c == ']' && end == End::Bracket)
                return row;
            const std::string command = commandAt();
            if (command == "\\") {
                if (end == End::CasesLine)
                    return row;
                fail("'\\\\' outside \\cases");
            }
            if (command == "right") {
                if (end == End::Right)
                    return row;
                fail("\\right without \\left");
            }
            if (c == '^' || c == '_') {
                ++m_pos;
                // The argument is parsed in full before the row is touched, and it becomes a
                // script of whatever item was read last.
                attachScript(row, c == '^', parseArgument());
                continue;
            }
            row.children.push_back(parseAtom());
        }
    }

    // Puts the script on the last item of the row. x^2_1 fills both places of one Scripts node,
    // while x^2^3 finds the superscript taken and wraps the first node as the base of a second.
    void attachScript(Node &row, bool sup, Node script)
    {
        // A script with nothing before it gets an empty Row as its base. This has to come before
        // the reference below is taken, as push_back may move the children.
        if (row.children.empty())
            row.children.push_back(Node{});
        Node &last = row.children.back();
        if (last.kind == Node::Kind::Space)
            fail("a script after a space");
        if (last.kind != Node::Kind::Scripts || (sup ? last.hasSup : last.hasSub)) {
            Node scripts;
            scripts.kind = Node::Kind::Scripts;
            scripts.children = {std::move(last), Node{}, Node{}};
            last = std::move(scripts);
        }
        (sup ? last.hasSup : last.hasSub) = true;
        last.children[sup ? 1 : 2] = std::move(script);
    }

    // Reads exactly one character, command or group, unlike parseAtom, which takes whole words and
    // numbers. So x^12 raises only the 1 and leaves the 2 on the line; x^{12} raises both. Spaces
    // are not skipped: "\vec a" is an error.
    Node parseArgument()
    {
        if (atEnd())
            fail("a command or script has no argument");
        if (peek() == '{') {
            ++m_pos;
            Node group = parseRow(End::Brace);
            expect('}');
            return group;
        }
        if (peek() == '\\')
            return parseCommand();
        if (peek() == ' ')
            fail("a space where an argument was expected");
        // One character: a letter, a digit or a sign.
        const char32_t c = m_text[m_pos++];
        if (isLatin(c))
            return glyphs(EncodeUtf8(c), Node::Style::Italic);
        if (c == '-')
            return glyphs(EncodeUtf8(0x2212), Node::Style::Upright);
        if (isCyrillic(c))
            return glyphs(EncodeUtf8(c), Node::Style::Label);
        if (c == '\'')
            return glyphs(EncodeUtf8(0x2032), Node::Style::Upright);
        return glyphs(EncodeUtf8(c), Node::Style::Upright);
    }

    // Reads the next item of a row and moves past at least one character, which is what keeps the
    // loop in parseRow advancing. A whole word is one item, so in ab^2 the base of the script is
    // ab.
    Node parseAtom()
    {
        const char32_t c = peek();
        if (c == ' ') {
            // A run of spaces makes one space node, however long it is.
            while (peek() == ' ')
                ++m_pos;
            return space(0.25);
        }
        if (c == '{') {
            ++m_pos;
            Node group = parseRow(End::Brace);
            expect('}');
            return group;
        }
        if (c == '\\')
            return parseCommand();
        if (c == '\'') {
            ++m_pos;
            return glyphs(EncodeUtf8(0x2032), Node::Style::Upright);
        }
        if (c == '-') {
            ++m_pos;
            return glyphs(EncodeUtf8(0x2212), Node::Style::Upright);
        }
        if (isLatin(c)) {
            std::string word;
            while (isLatin(peek()))
                word += char(m_text[m_pos++]);
            return glyphs(word, isFunctionName(word) ? Node::Style::Upright : Node::Style::Italic);
        }
        if (isDigit(c)) {
            std::string number;
            // A comma or point belongs to the number only when a digit follows: "3,14" is one run,
            // while in "1, 2" the comma becomes an item of its own.
            while (isDigit(peek()) || ((peek() == ',' || peek() == '.') && isDigit(peek(1))))
                number += char(m_text[m_pos++]);
            return glyphs(number, Node::Style::Upright);
        }
        if (isCyrillic(c)) {
            std::string word;
            while (isCyrillic(peek()))
                word += EncodeUtf8(m_text[m_pos++]);
            return glyphs(word, Node::Style::Label);
        }
        ++m_pos;
        return glyphs(EncodeUtf8(c), Node::Style::Upright);
    }

    // Returns the delimiter's text, empty for ".". The two sides are read independently and need
    // not match, so \left( … \right] is accepted.
    std::string parseDelimiter()
    {
        const char32_t c = peek();
        if (c == '(' || c == ')' || c == '[' || c == ']' || c == '|') {
            ++m_pos;
            return EncodeUtf8(c);
        }
        if (c == '.') {
            ++m_pos;
            return {};
        }
        if (c == '\\' && (peek(1) == '{' || peek(1) == '}')) {
            m_pos += 2;
            return EncodeUtf8(m_text[m_pos - 1]);
        }
        fail("\\left and \\right take one of ( ) [ ] | \\{ \\} .");
    }

    Node parseCommand()
    {
        // Counted here as well as in parseRow, because commands can nest without a group:
        // \vec\vec\vec x recurses through parseArgument alone.
        const Nesting nesting(*this);
        const std::string name = commandAt();
        if (name.empty())
            fail("a backslash at the end of the formula");
        // Positions count code points, so the name is measured in them too; \frac moves on by
        // five.
        m_pos += 1 + DecodeUtf8(name, m_line).size();
        Node node;
        if (name == "frac") {
            node.kind = Node::Kind::Fraction;
            // Each call moves the position, so the numerator has to be read before the
            // denominator.
            Node numerator = parseArgument();
            Node denominator = parseArgument();
            node.children = {std::move(numerator), std::move(denominator)};
        } else if (name == "sqrt") {
            node.kind = Node::Kind::Root;
            Node index;
            bool hasIndex = false;
            if (peek() == '[') {
                ++m_pos;
                // The index comes first in the source but is stored second: \sqrt[3]{x} has the
                // children x, 3.
                index = parseRow(End::Bracket);
                expect(']');
                hasIndex = true;
            }
            node.children.push_back(parseArgument());
            if (hasIndex)
                node.children.push_back(std::move(index));
        } else if (name == "vec") {
            node.kind = Node::Kind::Vector;
            node.children.push_back(parseArgument());
        } else if (name == "text") {
            expect('{');
            std::string text;
            // Taken literally up to the first "}": commands and inner braces have no meaning here.
            while (!atEnd() && peek() != '}')
                text += EncodeUtf8(m_text[m_pos++]);
            expect('}');
            node = glyphs(text, Node::Style::Label);
        } else if (name == "left") {
            node.kind = Node::Kind::Delimited;
            node.text = parseDelimiter();
            node.children.push_back(parseRow(End::Right));
            // The row stopped in front of \right, so its backslash and five letters are stepped
            // over to reach the delimiter.
            m_pos += 1 + std::string("right").size();
            node.text2 = parseDelimiter();
        } else if (name == "cases") {
            node.kind = Node::Kind::Cases;
            expect('{');
            for (;;) {
                Node line = parseRow(End::CasesLine);
                // Spaces around "\\" are layout of the source, not of the formula.
                auto &items = line.children;
                // Explicit spaces such as \quad are Space nodes as well and are dropped from both
                // ends too.
                while (!items.empty() && items.back().kind == Node::Kind::Space)
                    items.pop_back();
                while (!items.empty() && items.front().kind == Node::Kind::Space)
                    items.erase(items.begin());
                node.children.push_back(std::move(line));
                // The row ended at "}" or at "\\", as reaching the end of the text would have
                // thrown, so whatever is not "}" here is the two backslashes.
                if (peek() == '}') {
                    ++m_pos;
                    break;
                }
                m_pos += 2;  // the "\\" between lines
            }
        } else if (name == "int") {
            node.kind = Node::Kind::Integral;
        } else if (name == ",") {
            node = space(1.0 / 6);
        } else if (name == ";") {
            node = space(5.0 / 18);
        } else if (name == "!") {
            // A negative width, the exact opposite of \, above.
            node = space(-1.0 / 6);
        } else if (name == "quad") {
            node = space(1);
        } else if (name == "qquad") {
            node = space(2);
        } else if (name == "{" || name == "}" || name == "|" || name == "&" || name == "%") {
            node = glyphs(name, Node::Style::Upright);
        } else if (name == "Rightarrow" || name == "iff" || name == "in" || name == "perp"
                   || name == "parallel" || name == "angle" || name == "mp") {
            node.kind = Node::Kind::Symbol;
            node.text = name;
        } else {
            fail("unknown command \\" + name);
        }
        return node;
    }

    std::vector<char32_t> m_text;
    std::size_t m_pos = 0;
    int m_line;
    int m_depth = 0;
};

// Dropping "\r" lets sources with CRLF line ends read the same as those with LF.
std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits at every "&" outside braces.
std::vector<std::string> splitCells(const std::string &text, int line)
{
    // Starting with one cell means that empty text still gives a cell, and "a & & b" gives three,
    // the middle one empty.
    std::vector<std::string> cells(1);
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash and the byte after it are copied together, so \&, \{ and \} neither split a
        // cell nor change the depth. Working on bytes is sound, because the bytes of a multi-byte
        // UTF-8 character are all 0x80 or above.
        if (c == '\\' && i + 1 < text.size()) {
            cells.back() += c;
            cells.back() += text[++i];
            continue;
        }
        if (c == '{')
            ++depth;
        if (c == '}')
            --depth;
        if (c == '&' && depth == 0) {
            cells.emplace_back();
            continue;
        }
        cells.back() += c;
    }
    if (depth != 0)
        throw MarkupError(line, "unbalanced braces");
    for (auto &cell : cells)
        cell = trimmed(cell);
    return cells;
}

bool startsWith(const std::string &text, std::string_view prefix)
{
    // Text shorter than the prefix compares unequal, so no length check is needed.
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

Node ParseFormula(const std::string &text, int line)
{
    return Parser(text, line).parseAll();
}

Sheet ParseSheet(const std::string &source)
{
    Sheet sheet;
    int number = 0;
    std::size_t start = 0;
    bool haveTitle = false;
    // With <= a source that ends in a newline gets one more, empty pass, which is skipped below;
    // an empty source takes one pass as well and then fails for want of a title.
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        const std::string text = trimmed(source.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines and comments are skipped, so the numbers in errors match the
        // source.
        ++number;
        if (text.empty() || text[0] == '%')
            continue;
        if (startsWith(text, "## ")) {
            // A section is kept twice, as its source text and as a parsed formula in its one cell.
            Line line{Line::Kind::Section, number, trimmed(text.substr(3)), {}};
            line.cells.push_back(ParseFormula(line.text, number));
            sheet.lines.push_back(std::move(line));
        } else if (startsWith(text, "# ")) {
            if (haveTitle || !sheet.lines.empty())
                throw MarkupError(number, "the title must be the first item, and only one");
            sheet.title = trimmed(text.substr(2));
            // Called for its check alone: the title is not parsed as a formula, so malformed UTF-8
            // in it would otherwise go unnoticed.
            DecodeUtf8(sheet.title, number);
            haveTitle = true;
        } else if (startsWith(text, "> ")) {
            Line line{Line::Kind::Note, number, {}, {}};
            // Notes, like sections, are not split: an "&" in one is set as an ordinary character.
            line.cells.push_back(ParseFormula(trimmed(text.substr(2)), number));
            sheet.lines.push_back(std::move(line));
        } else if (startsWith(text, "| ")) {
            Line line{Line::Kind::TableRow, number, {}, {}};
            for (const auto &cell : splitCells(text.substr(2), number))
                line.cells.push_back(ParseFormula(cell, number));
            sheet.lines.push_back(std::move(line));
        } else {
            Line line{Line::Kind::Formulas, number, {}, {}};
            for (const auto &cell : splitCells(text, number))
                line.cells.push_back(ParseFormula(cell, number));
            sheet.lines.push_back(std::move(line));
        }
    }
    if (!haveTitle)
        throw MarkupError(1, "the sheet has no title line (# …)");
    return sheet;
}

}  // namespace sheet
