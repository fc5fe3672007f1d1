#pragma once
// Drives a widget's right-button menu as a user does: the menu opens on a context-menu event at
// the widget's centre, and the item is clicked with the mouse.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

struct ContextMenuChoice {
    QStringList offered;  // the items of the menu that opened, in order
    bool chosen = false;  // whether an item of the asked text was there and clicked
};

// Opens `widget`'s menu and clicks its item `text` (an empty text closes the menu unchosen).
// Returns once the menu has closed and the chosen item has done its work.
inline ContextMenuChoice ChooseFromContextMenu(QWidget *widget, const QString &text)
{
    ContextMenuChoice choice;
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || seen)
            return;
        seen = true;
        QAction *item = nullptr;
        for (QAction *action : menu->actions()) {
            choice.offered << action->text();
            if (!text.isEmpty() && action->text() == text)
                item = action;
        }
        choice.chosen = item != nullptr;
        if (item) {
            // A menu takes a release for a choice only once the mouse has moved over it (Qt 6.8
            // counts the moves), so the pointer travels to the item in steps, as a hand moves it.
            const QPoint from = menu->rect().topLeft();
            const QPoint to = menu->actionGeometry(item).center();
            const int steps = 8;
            for (int step = 1; step <= steps; ++step)
                QTest::mouseMove(menu, from + (to - from) * step / steps);
            QTest::mouseClick(menu, Qt::LeftButton, {}, to);
        } else
            menu->close();
    });
    poll.start();
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // A menu opened with popup() (a field's standard menu) is still open here: wait for the poll.
    if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000))
        choice.chosen = false;  // the menu never closed: the choice did not happen
    return choice;
}
