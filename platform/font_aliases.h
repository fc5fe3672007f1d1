#pragma once
// The window descriptions name "Times New Roman". Where that family is not installed (as on most
// Linux desktops), fontconfig draws its texts with the metric-compatible "Liberation Serif", but Qt
// reaches it only after a fallback search that sorts every installed font. Registering
// "Times New Roman" as another name of Liberation Serif lets Qt find the same face at once; the
// texts, their widths and the fonts the widgets report stay exactly as they were.
//
// Call once the QApplication exists. Does nothing where Times New Roman itself is installed or
// Liberation Serif is missing.
void UseMetricCompatibleFonts();
