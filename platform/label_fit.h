#pragma once
// Labels of the window descriptions size themselves to their text.

class QWidget;

// A label whose text does not fit its box grows to the right (and down) until it does. A
// word-wrapped label grows to the right as far as its parent leaves room, so that a text that fits
// there reads on one line; a longer one takes that room and wraps, growing down. Framed labels
// (static text boxes) and pictures keep their size.
void GrowLabelsToText(QWidget *root);
