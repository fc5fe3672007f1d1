#pragma once
// Ends a start-up probe once its main window has been painted for the first time.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!m_seen && event->type() == QEvent::Paint && widget && widget->window() == m_window) {
            m_seen = true;
            // Let this paint and the rest of the window's first frame finish.
            QTimer::singleShot(0, [] { QApplication::quit(); });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_seen = false;
};
