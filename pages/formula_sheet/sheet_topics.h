#pragma once
// The topics of the fifteen formula sheets, as their titles read, for the names a screen reader
// gives the sheet on show and the buttons that lead to a sheet.

#include <QString>

#include <cstdint>

// The title of sheet `number`; empty for a number outside 1 to 15.
QString SheetTopic(std::int32_t number);

// "лист формул 5 — Тригонометрия: основные формулы": the accessible name of the sheet's picture.
QString SheetPictureName(std::int32_t number);

// "лист 5 — Тригонометрия: основные формулы": the accessible name of a button that shows it.
QString SheetButtonName(std::int32_t number);
