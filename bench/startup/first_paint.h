#pragma once
// Ends a start-up probe once its main window has been painted for the first time.
//
// At that moment the probe writes "shown <nanoseconds>\n" to its standard output, the reading of
// the monotonic clock, so that the benchmark can tell the time from process start to the window
// shown apart from the time the process then takes to exit.

#include "bench/startup/monotonic_clock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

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
            QTimer::singleShot(0, [] {
                reportShown();
                QApplication::quit();
            });
        }
        return false;
    }

private:
    static void reportShown()
    {
        char line[64];
        const int length = std::snprintf(line, sizeof line, "shown %lld\n", MonotonicNanoseconds());
        if (length > 0 && write(STDOUT_FILENO, line, static_cast<size_t>(length)) < 0)
            perror("start-up probe");
    }

    QWidget *m_window;
    bool m_seen = false;
};
