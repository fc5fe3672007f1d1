#pragma once
// Keys for the speed buttons, which take no keyboard focus: a key bound to a button clicks it as
// the mouse does (its clicked signal, at once: the same handler, the same failure box) and shows
// it pressed for a moment. The keys a button has are written into its tooltip and its accessible
// description, so that both the mouse pointer and a screen reader tell them.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QAbstractButton;
class QWidget;

// `keys` click `button` while `scope` is on show in the active window (for a page: while it is in
// front, whatever control of the window has the focus), or, with Qt::WidgetShortcut, while
// `scope` itself has the focus.
void BindKeys(QAbstractButton *button, QWidget *scope, const QList<QKeySequence> &keys,
              Qt::ShortcutContext context = Qt::WindowShortcut);

// Clicks `button` as a mouse click does and shows it pressed for a moment; nothing for a disabled
// button, which ignores clicks.
void PressLikeAClick(QAbstractButton *button);

// The tooltip and the accessible description of `button` name its keys, as the user reads them:
// "Клавиша: F9", "Клавиши: Enter или =".
void NameKeys(QAbstractButton *button, const QStringList &keyNames);
QString KeysText(const QStringList &keyNames);

// How long a key shows its button pressed.
inline constexpr int KeyPressShownMs = 100;
