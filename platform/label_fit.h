#pragma once
// Labels of the window descriptions size themselves to their text.

class QWidget;

// A label whose text does not fit its box grows to the right (and down) until it does. Framed
// labels (static text boxes), word-wrapped labels and pictures keep their size.
void GrowLabelsToText(QWidget *root);
