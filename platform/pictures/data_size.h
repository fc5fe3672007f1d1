#pragma once
// A file's size as Mirvane's save dialog shows it, in Russian: "1 байт", "512 байт", "2,00 КиБ",
// "5,25 МиБ". Qt writes the binary units in English ("KiB") whatever the language.

#include <cstdint>
#include <string>

// Below 1024 bytes the count with the noun in its case ("1 байт", "2 байта", "5 байт"); from there
// the largest binary unit that leaves at least 1, with two decimals after a comma. A negative
// size (none is) counts as 0.
std::string RussianDataSize(std::int64_t bytes);
