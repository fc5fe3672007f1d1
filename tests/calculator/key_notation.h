/*
 * Turns a written key sequence into the keys to press, and a key into the name of its control on
 * the page. Both lookups go through one table, so a key added there becomes known to the parser
 * and to the name lookup together. ParseKeys splits the text, has KeyByName resolve each caption,
 * and reports bad notation by throwing std::invalid_argument.
 */
#pragma once
// Calculator key sequences written as on paper: "[5]" or "[+]" is one click on that key, and a bare
// number such as 0,25 stands for the clicks on its digit and comma keys: "5 [+] 0,25 [=]".

#include "pages/calculator/calculator.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct KeyName {
    std::string_view name;
    CalculatorKey key;
};

// The keys by their captions, with the page's control names.
inline const std::vector<std::pair<KeyName, std::string_view>> &CalculatorKeys()
{
    // Built at the first call and kept until the program ends; the views point to string literals,
    // so a name handed out stays valid.
    static const std::vector<std::pair<KeyName, std::string_view>> keys = {
        {{"0", CalculatorKey::Digit0}, "kalk_0"},        {{"1", CalculatorKey::Digit1}, "kalk_1"},
        {{"2", CalculatorKey::Digit2}, "kalk_2"},        {{"3", CalculatorKey::Digit3}, "kalk_3"},
        {{"4", CalculatorKey::Digit4}, "kalk_4"},        {{"5", CalculatorKey::Digit5}, "kalk_5"},
        {{"6", CalculatorKey::Digit6}, "kalk_6"},        {{"7", CalculatorKey::Digit7}, "kalk_7"},
        {{"8", CalculatorKey::Digit8}, "kalk_8"},        {{"9", CalculatorKey::Digit9}, "kalk_9"},
        {{",", CalculatorKey::Comma}, "kalk_point"},     {{"+/-", CalculatorKey::Sign}, "kalk_p_or_m"},
        {{"CE", CalculatorKey::Clear}, "kalk_clear"},    {{"+", CalculatorKey::Plus}, "kalk_plus"},
        {{"-", CalculatorKey::Minus}, "kalk_minus"},     {{"*", CalculatorKey::Multiply}, "kalk_umn"},
        {{"/", CalculatorKey::Divide}, "kalk_del"},      {{"=", CalculatorKey::Equals}, "kalk_ravno"},
        {{"sqrt", CalculatorKey::Sqrt}, "kalk_sqrt"},    {{"sin", CalculatorKey::Sin}, "kalk_sin"},
        {{"cos", CalculatorKey::Cos}, "kalk_cos"},       {{"tg", CalculatorKey::Tg}, "kalk_tg"},
        {{"ctg", CalculatorKey::Ctg}, "kalk_ctg"},       {{"M+", CalculatorKey::MemPlus}, "kalk_mem_p"},
        {{"M-", CalculatorKey::MemMinus}, "kalk_mem_m"}, {{"MR", CalculatorKey::MemRecall}, "kalk_mem_r"},
        {{"MC", CalculatorKey::MemClear}, "kalk_mem_c"}, {{"undo", CalculatorKey::Undo}, "kalk_undo"},
    };
    return keys;
}

inline CalculatorKey KeyByName(std::string_view name)
{
    for (const auto &[key, control] : CalculatorKeys())
        if (key.name == name)
            return key.key;
    throw std::invalid_argument("unknown calculator key [" + std::string(name) + "]");
}

// Returns an empty view for a key the table lacks, where KeyByName throws, so a missing entry
// shows up as an empty name.
inline std::string_view ControlOf(CalculatorKey key)
{
    for (const auto &[entry, control] : CalculatorKeys())
        if (entry.key == key)
            return control;
    return {};
}

inline std::vector<CalculatorKey> ParseKeys(std::string_view sequence)
{
    std::vector<CalculatorKey> keys;
    std::size_t pos = 0;
    while (pos < sequence.size()) {
        const char c = sequence[pos];
        if (c == ' ') {
            ++pos;
        } else if (c == '[') {
            const std::size_t end = sequence.find(']', pos + 1);
            if (end == std::string_view::npos)
                throw std::invalid_argument("unclosed [ in " + std::string(sequence));
            // For "[M+]" at 0 the closing bracket is at 3, so the two characters from 1 are the
            // caption. "[]" gives an empty caption, which KeyByName refuses.
            keys.push_back(KeyByName(sequence.substr(pos + 1, end - pos - 1)));
            pos = end + 1;
        } else {
            // One character is one caption here, so a bare + also works, while a bare tg fails at
            // its t.
            keys.push_back(KeyByName(sequence.substr(pos, 1)));  // a digit or the comma
            ++pos;
        }
    }
    return keys;
}
