#pragma once
// ReadoutLabel: a static text that a screen reader reads under its own accessible name.
//
// A plain QLabel with an accessible name offers only that name, not the text it shows. A readout
// label says what it is by its name ("результат") and offers what it shows as its value and its
// text, and ShowText announces every new text to assistive technology (a text update event, which
// AT-SPI passes on as a text change).

#include <QLabel>

class ReadoutLabel : public QLabel {
    Q_OBJECT
public:
    explicit ReadoutLabel(QWidget *parent = nullptr);

    // Shows `text` and announces it when it differs from the text shown before.
    void ShowText(const QString &text);
};
