#pragma once
// Qt's own file dialog writes the sizes of its files with the binary units in English ("2.00 KiB")
// whatever the language, from the system's number format.

class QFileDialog;

// Makes the size column of `dialog`'s file list Russian ("2,00 КиБ", RussianDataSize), the rest of
// the list as it was. Call it before the dialog is shown, with its own (not the desktop's) dialog
// chosen.
void ShowFileSizesInRussian(QFileDialog &dialog);
