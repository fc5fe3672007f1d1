#pragma once
// Window descriptions give fonts in points at 96 pixels per inch. The windows are laid out in pixels
// and must not be rescaled on screens of another density, so every explicitly set font is turned
// into the pixel size it has at 96 dpi (12 pt is 16 px).

class QWidget;

void UsePixelFonts(QWidget *root);

// A label whose text does not fit its box grows to the right (and down) until it does, as the
// labels of the window descriptions size themselves to their text. Framed labels (static text
// boxes), word-wrapped labels and pictures keep their size.
void GrowLabelsToText(QWidget *root);
