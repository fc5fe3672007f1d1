#pragma once
// Gives a widget the accessible role of what it shows (a chart, a picture), where Qt would offer
// a plain client area, and gives a page that comes to the front the keyboard focus where the user
// left it, or on what the page shows, so that a screen reader follows.

#include <QAccessible>

class QComboBox;
class QWidget;

// `widget` is offered to assistive technology with `role`; call it before anything asks for the
// widget's accessible interface (in the page's constructor).
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);

// `list` is read out by its own accessible name, its value the text it shows. (On Linux Qt reads
// an editable list out by its text alone and expects a label to name it; this list has none.)
void NameListByItsName(QComboBox *list);

// `page` brought to the front gives the keyboard focus back to its control that had it when the
// page was last left; on its first showing, or when none of its controls had the focus then,
// `target` takes it. A page chosen with the keys on a tab bar that holds the focus leaves the focus
// on the bar: keyboard users who step through the tabs keep stepping. A page leaving the front
// takes the focus with it, so that no control of a hidden page holds it. A tab bar without the
// focus choosing such a page does not announce its selection to assistive technology: the focus
// change into the page does.
void FocusWhenShown(QWidget *page, QWidget *target);
