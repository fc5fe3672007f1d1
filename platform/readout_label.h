#pragma once
// ReadoutLabel: a static text that a screen reader reads under its own accessible name.
//
// A plain QLabel with an accessible name offers only that name, not the text it shows. A readout
// label says what it is by its name ("результат") and offers what it shows as its value and its
// text, and ShowText announces every new text to assistive technology (a text update event, which
// AT-SPI passes on as a text change).
//
// A readout that holds the keyboard focus (HoldFocus) is offered as a read-only text field, and its
// accessible description follows the text it shows. Orca presents neither the text changes of a
// label nor those of a field that the user did not type into, but it speaks every change of the
// focused object's description: so each new result is spoken, whatever key was clicked.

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
