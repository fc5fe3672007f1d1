#pragma once
// The markup of the formula sheets, read into a tree. Plain C++; the layout lives in layout.h.
//
// A sheet source is UTF-8 text, one item a line:
//   # Title                 the sheet's heading (the first item)
//   ## Section              a section heading (a formula, set bold)
//   > formula               a note (legend or conditions): one formula line of its own, its
//                           words in the ink of the formulas
//   formula & formula       a line of formulas; "&" puts the next one in the next column
//                           (consecutive lines of several formulas share their columns)
//   | cell & cell & cell    a row of a table (consecutive rows form one table)
//   % comment               ignored, as are empty lines
//
// Formulas: Latin letters are italic variables unless the word is a function name (sin, log …);
// digits, operators, Greek and Cyrillic letters are upright; Cyrillic words are labels. "-" is the
// minus sign, "'" the prime. A space is a small space. Groups are {…}. Commands:
//   x^y  x_y  x_y^z          superscript, subscript (one character, one command or a {group})
//   \frac{a}{b}              fraction
//   \sqrt{x}  \sqrt[n]{x}    square root, n-th root
//   \vec{a}                  vector arrow over a
//   \left( … \right)         delimiters grown to their content: ( ) [ ] | \{ \} or "." for none
//   \cases{a \\ b}           a brace in front of stacked lines
//   \int                     the integral sign (limits as _ and ^)
//   \text{…}                 upright text in the label colour, spaces kept
//   \, \; \quad \qquad       spaces of 1/6, 5/18, 1 and 2 em
//   \Rightarrow \iff \in \perp \parallel \angle \mp   drawn symbols

#include <stdexcept>
#include <string>
#include <vector>

namespace sheet {

struct Node {
    enum class Kind {
        Row,        // children side by side
        Glyphs,     // text: UTF-8, in `style`
        Space,      // `em` wide
        Fraction,   // children: numerator, denominator
        Root,       // children: radicand[, index]
        Scripts,    // children: base, superscript, subscript (an empty Row where absent)
        Vector,     // children: the argument
        Delimited,  // children: the content; `text` left and `text2` right delimiter ("" for none)
        Cases,      // children: the stacked lines
        Integral,   // the integral sign
        Symbol,     // a drawn symbol, named in `text`
    };
    enum class Style { Italic, Upright, Label };

    Kind kind = Kind::Row;
    Style style = Style::Upright;
    std::string text;
    std::string text2;
    double em = 0;
    bool hasSup = false;
    bool hasSub = false;
    std::vector<Node> children;
};

struct Line {
    enum class Kind { Section, Note, Formulas, TableRow };
    Kind kind = Kind::Formulas;
    int number = 0;           // line number in the source
    std::string text;         // Section: its source text
    std::vector<Node> cells;  // Section, Note: one; Formulas: the columns; TableRow: the cells
};

struct Sheet {
    std::string title;
    std::vector<Line> lines;
};

class MarkupError : public std::runtime_error {
public:
    MarkupError(int line, const std::string &message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message),
          line(line)
    {
    }
    int line;
};

// Reads a formula; `line` numbers the errors.
Node ParseFormula(const std::string &text, int line = 1);
// Reads a sheet source.
Sheet ParseSheet(const std::string &source);

// The code points of UTF-8 text; raises MarkupError on malformed text.
std::vector<char32_t> DecodeUtf8(const std::string &text, int line);
std::string EncodeUtf8(char32_t c);

}  // namespace sheet
