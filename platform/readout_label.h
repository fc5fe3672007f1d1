#pragma once
// ReadoutLabel: a static text that a screen reader reads under its own accessible name.
//
// A plain QLabel with an accessible name offers only that name, not the text it shows. A readout
// label says what it is by its name ("результат") and offers what it shows as its value and its
// text, and ShowText announces every new text to assistive technology (a text update event, which
// AT-SPI passes on as a text change).
//
// A readout that holds the keyboard focus (HoldFocus) is offered as a read-only text field whose
// value is the number it shows (NaN for a message), and ShowText announces each new value too.
// Orca (43) presents neither the text changes of a label nor those of a field nobody typed into,
// and with Qt 6.4 it cannot speak a changed name or description (Qt sends the object instead of
// the new text); but it speaks the focused object again, its line included, when its value
// changes: so each new result is spoken, whatever key was clicked. The accessible description
// follows the text as well, for readers that take it from the object.

#include <QLabel>

class ReadoutLabel : public QLabel {
    Q_OBJECT
public:
    explicit ReadoutLabel(QWidget *parent = nullptr);

    // Shows `text` and announces it when it differs from the text shown before.
    void ShowText(const QString &text);

    // Lets the readout take the keyboard focus (a click on it, the Tab key, or its page), without
    // any change to its look: a label draws no focus frame.
    void HoldFocus();
    bool holdsFocus() const { return focusPolicy() != Qt::NoFocus; }

protected:
    // A label that takes the focus lays its text out through a text document, which would start a
    // text too wide for it at the left; this draws it as a label without focus does: aligned as
    // set, so a right-aligned display keeps the end of a long text in view.
    void paintEvent(QPaintEvent *event) override;
};
