#pragma once
// What to tell the user about a text that is not a number: what is wrong and, only where the
// number the user meant is certain, the text that has exactly that value. Plain C++ on UTF-8
// texts; any sequence of bytes is taken.

#include <string>
#include <string_view>

struct NumberAdvice {
    std::string message;   // one sentence that names the text as typed
    std::string proposal;  // the text to type instead, quoted at the message's end; empty when none
};

// For a text that does not fit the number grammar.
NumberAdvice AdviseOnNumberText(std::string_view text);

// The text as it may stand in a message: in «», a long text cut after its first characters.
std::string QuotedNumberText(std::string_view text);
