/*
 * Supplies rows that pair a key sequence with the display, the indicator and the overflow to
 * expect after its last key. Four functions build the tables afresh at each call, grouped by
 * entry, arithmetic, functions, and memory with undo. The expected texts are exact, so they also
 * pin down where the calculator rounds to single precision.
 */
#pragma once
// The calculator's key sequences with the display and indicator they leave, as rows of a table:
// the engine's tests press them on the calculator alone, the window's keyboard test types them.

#include "tests/calculator/key_notation.h"

#include <ostream>
#include <string>
#include <vector>

enum class Raised { Nothing, Overflow };

inline std::string Repeat(const std::string &text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

struct SequenceCase {
    std::string keys;
    std::string display;
    std::string indicator;
    Raised raised = Raised::Nothing;  // Overflow: the last key, and only it, reported the overflow
};

// GoogleTest finds this overload through the namespace of SequenceCase, so the two must stay in
// the same one; a failing row is then named by its keys.
inline void PrintTo(const SequenceCase &c, std::ostream *os)
{
    *os << '"' << c.keys << '"';
}

// 38 nines round to 1E38 and fit a single, whose limit is about 3,4E38; one more nine does not.
inline const std::string nines38 = std::string(38, '9');
inline const std::string nines39 = std::string(39, '9');
inline const std::string tiny40 = "0," + std::string(39, '0') + "1";  // 1E-40: a subnormal single
inline const std::string tiny41 = "0," + std::string(40, '0') + "1";  // 1E-41
inline const std::string tiny50 = "0," + std::string(49, '0') + "1";  // 1E-50: zero in single precision

inline const std::string singleTenth = "0,100000001490116";  // the single-precision value nearest to 0,1
inline const std::string singleThird = "0,333333343267441";
inline const std::string singlePointThree = "0,300000011920929";
inline const std::string singleRootTwo = "1,41421353816986";
inline const std::string singleTenPow20 = "1,00000002004088E20";

// Whether a digit is appended or starts a new number depends on the entry flag, not on the text
// shown: [CE] after 12 leaves the flag set and 5 gives "05", while after [+] it is clear and 5
// gives "5". [+/-] rebuilds the text from the number, so "5," becomes "-5" and 1 with sixteen
// zeros becomes "-1E16"; a 5 typed then is appended to that text and makes "-1E165".
inline std::vector<SequenceCase> EntryCases()
{
    // A row without a fourth value expects no error. 39 nines can be typed because a digit records
    // the display before it; the fortieth press has to record all 39 and overflows.
    return {
        {"[7]", "7", ""},
        {"[0] [7]", "07", ""},
        {"[5] [,] [,]", "5,", ""},
        {"[5] [,] [0] [,]", "5,0", ""},
        {"[5] [,] [3] [,]", "5,3", ""},
        {"[5] [,] [+/-]", "-5", ""},
        {"[5] [,] [+/-] [,]", "-5", ""},
        {"[5] [,] [+/-] [3] [,]", "-53,", ""},
        {"[,] [5]", "5", ""},
        {"2 [+] [,] [5]", "5", ""},
        {"2 [+] [,]", "2,", ""},
        {"[1] [2] [CE] [5]", "05", ""},
        {"[1] [2] [+] [CE] [5]", "5", ""},
        {"[3] [+] [CE] [4] [=]", "4", ""},
        {"5 [/] 0 [=] [CE] 7", "7", ""},
        {"0,1 [+/-]", "-0,1", ""},
        {"0,1 [+/-] [M+] [MR]", "-" + singleTenth, "M"},
        {"5, [+/-]", "-5", ""},
        {"07 [+/-]", "-7", ""},
        {"0,50 [+/-]", "-0,5", ""},
        {"12 [+/-] 3", "-123", ""},
        {"12 [+/-] [+/-]", "12", ""},
        {"[+/-]", "0", ""},
        {"0,0 [+/-]", "0", ""},
        {"1000000000000000 [+/-]", "-1E15", ""},
        {"1000000000000000 [+/-] [,]", "-1E15", ""},
        {"1000000000000000 [,]", "1000000000000000,", ""},
        {"1,5 [+/-] [,]", "-1,5", ""},
        {Repeat("9", 39), nines39, ""},
        {Repeat("9", 40), nines39, "", Raised::Overflow},
        {Repeat("9", 39) + " [+]", nines39, "", Raised::Overflow},
        // "CE" clears a display too large to be recorded, and the next digit is appended to the "0".
        {Repeat("9", 39) + " [CE]", "0", ""},
        {Repeat("9", 39) + " [CE] 5", "05", ""},
        {"10000000000000000 [+/-] 5", "-1E165", ""},
        {"10000000000000000 [+/-] 5 [CE]", "0", ""},
    };
}

// A second operation key first finishes the pending one, with no precedence: 2 [+] 3 [*] 4 [=] is
// 20. Without a new operand the display serves as one, so 6 [+] [-] 2 [=] computes 12, then 10.
// Results are held in single precision: 0,1 + 0,2 - 0,3 leaves about 1,19E-8 because the stored
// sum 0,300000011920929 meets an entered 0,3 that was not rounded to single.
inline std::vector<SequenceCase> ArithmeticCases()
{
    return {
        {"2 [+] 3 [*]", "5", ""},
        {"2 [+] 3 [*] 4 [=]", "20", ""},
        {"6 [+] [+]", "12", ""},
        {"6 [-] [-]", "0", ""},
        {"6 [*] [*]", "36", ""},
        {"6 [/] [/]", "1", ""},
        {"6 [+] [-] 2 [=]", "10", ""},
        {"7 [-] 9 [=]", "-2", ""},
        {"5 [+] 3 [=]", "8", ""},
        {"5 [+] 3 [=] [=]", "8", ""},
        {"12 [=] 3", "3", ""},
        {"12 [=]", "12", ""},
        {"5, [+]", "5,", ""},
        {"5, [+] 1 [=]", "6", ""},
        {"10 [/] 4 [=]", "2,5", ""},
        {"2 [*] 3 [=]", "6", ""},
        {"1 [/] 3 [=]", singleThird, ""},
        {"0,1 [+] 0,2 [=]", singlePointThree, ""},
        {"0,1 [+] 0,2 [-]", singlePointThree, ""},
        {"0,1 [+] 0,2 [-] 0,3 [=]", "1,19209291327138E-8", ""},
        {"16777217 [+] 0 [=]", "16777216", ""},
        {"10000000000 [*] [*]", singleTenPow20, ""},
        {"10000000000 [*] [*] [*]", singleTenPow20, "", Raised::Overflow},
        {"1 [/] " + tiny41 + " [=]", tiny41, "", Raised::Overflow},
        {"9 [sqrt] [*] 2 [=]", "6", ""},
        {"9 [sqrt] [+] 1 [=]", "4", ""},
        // Division by zero, judged on the single-precision divisor.
        {"5 [/] 0 [=]", "Error: /0", ""},
        {"5 [/] 0 [/]", "Error: /0", ""},
        {"5 [/] 0 [+]", "Error: /0", ""},
        {"5 [/] 0,0 [=]", "Error: /0", ""},
        {"5 [/] 00 [=]", "Error: /0", ""},
        {"5 [/] 0 [+/-] [=]", "Error: /0", ""},
        {"5 [/] " + tiny50 + " [=]", "Error: /0", ""},
        {"0 [/] [=]", "Error: /0", ""},
        {"5 [/] [=]", "1", ""},
        {"5 [/] 0 [=] 7", "7", ""},
        {"5 [/] 0 [=] 7 [+] 1 [=]", "8", ""},
        {"5 [/] 0 [=] [CE]", "0", ""},
        {"5 [/] 0 [=] [+] [,] [+/-] [sqrt] [M+] [undo] [=] [MR] [sin]", "Error: /0", ""},
        {"5 [/] 0 [=] [8]", "8", ""},
    };
}

// Angles are in radians and the argument is rounded to single first: 1,5707963 becomes about
// 1,57079625, whose tangent is 13245402, where the unrounded value would give about 37 million. A
// function drops the pending operation, so [=] after 5 [+] 9 [sqrt] still shows 3.
inline std::vector<SequenceCase> FunctionCases()
{
    return {
        {"4 [+/-] [sqrt]", "Error: x<0", ""},
        {"4 [+/-] [sqrt] 5", "5", ""},
        {"4 [+/-] [sqrt] [CE]", "0", ""},
        {"4 [+/-] [sqrt] [+] [=] [cos] [M+] [undo]", "Error: x<0", ""},
        {"0 [+/-] [sqrt]", "0", ""},
        {"16 [sqrt]", "4", ""},
        {"2 [sqrt]", singleRootTwo, ""},
        {"2 [sqrt] 5", "5", ""},
        {"5 [+] 9 [sqrt]", "3", ""},
        {"5 [+] 9 [sqrt] [=]", "3", ""},
        {"0 [cos]", "1", ""},
        {"0 [sin]", "0", ""},
        {"0 [tg]", "0", ""},
        {"0 [ctg]", "Error: sin(x)=0", ""},
        {"0 [ctg] 3", "3", ""},
        {"0,1 [sin]", "0,0998334214091301", ""},
        {"30 [sin]", "-0,988031625747681", ""},
        {"1 [ctg]", "0,642092645168304", ""},
        {"1,5707963 [tg]", "13245402", ""},
        {tiny40 + " [ctg]", tiny40, "", Raised::Overflow},
    };
}

// [M+] stores the display rather than adding to the memory, so 3 and then 4 recall as 4, and it
// lights the M even for 0. Recalling a zero leaves the display alone, as in [M+] 5 [MR]. A recall
// keeps the entry flag, which is why a 3 after recalling 7 over a typed 12 gives 73. Undo restores
// numbers, not texts, so 07 returns as 7; it leaves the memory and the comma flag alone, so 5 [,]
// [undo] [,] stays at 5.
inline std::vector<SequenceCase> MemoryAndUndoCases()
{
    return {
        {"[M+]", "0", "M"},
        {"[M+] [MR]", "0", "M"},
        {"[M+] 5 [MR]", "5", "M"},
        {"0,1 [M+] [CE] [MR]", singleTenth, "M"},
        {"0,1 [M+] [CE] [MR] [MC]", singleTenth, ""},
        {"0,1 [M+] [CE] [MC] [MR]", "0", ""},
        {"3 [M+] [+] 4 [M+] [=]", "7", "M"},
        {"3 [M+] [+] 4 [M+] [=] [MR]", "4", "M"},
        {"3 [M+] [M-]", "3", ""},
        {"3 [M+] [M-] [MR]", "3", ""},
        {"7 [M+] [CE] 12 [MR] 3", "73", "M"},
        {"5 [M+] [+] [MR] [=]", "10", "M"},
        {"16777217 [M+] [CE] [MR]", "16777216", "M"},
        {"[undo]", "0", ""},
        {"5 [+] 3 [undo]", "5", ""},
        {"5 [+] 3 [undo] 4", "4", ""},
        {"5 [+] 3 [undo] [undo]", "3", ""},
        {"5 [+] 3 [undo] [undo] [=]", "8", ""},
        {"12 [+] [undo] 3", "123", ""},
        {"12 [-] [undo] 3", "3", ""},
        {"2 [sqrt] [undo]", "2", ""},
        {"2 [sqrt] [undo] [undo]", singleRootTwo, ""},
        {"5 [undo] [7] [undo]", "5", ""},
        {"5 [undo] [7] [undo] [undo]", "0", ""},
        {"5 [,] [undo]", "5", ""},
        {"5 [,] [undo] [,]", "5", ""},
        {"0,1 [+] [undo]", singleTenth, ""},
        {"07 [+] [undo]", "7", ""},
        {"5 [/] 0 [=] [7] [undo]", "0", ""},
        {"5 [/] 0 [=] [7] [undo] 2 [=]", "2,5", ""},
        {"3 [M+] [undo] [MR]", "3", "M"},
        // The redo turn converts nothing, so it also brings back a display the undo turn could not.
        {Repeat("9", 39) + " [undo]", nines39, "", Raised::Overflow},
        {"1 [undo] " + Repeat("9", 39) + " [undo]", "1", ""},
    };
}
