#pragma once
// Gives a widget the accessible role of what it shows (a chart, a picture), where Qt would offer
// a plain client area, and makes a widget the keyboard focus of its page whenever the page comes
// to the front, so that a screen reader follows what the page shows.

#include <QAccessible>

class QComboBox;
class QWidget;

// `widget` is offered to assistive technology with `role`; call it before anything asks for the
// widget's accessible interface (in the page's constructor).
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);

// `list` is read out by its own accessible name, its value the text it shows. (On Linux Qt reads
// an editable list out by its text alone and expects a label to name it; this list has none.)
void NameListByItsName(QComboBox *list);

// `target` takes the keyboard focus each time `page` is brought to the front, unless the page was
// chosen with the keys on a tab bar that holds the focus: keyboard users who step through the tabs
// keep stepping. A page chosen with the mouse, a shortcut or from another page gives it the focus.
void FocusWhenShown(QWidget *page, QWidget *target);
