#pragma once
// Ends a start-up probe once its main window's first frame is finished, and reports when.
//
// The first frame is finished when the window has been shown and painted and nothing more is
// drawn on it: the last screen update of its first showing, not its first pixels (a window
// often paints again at once, as late layouts, fonts and controls settle). The probe watches every
// paint of the window's widgets and every expose and update request of its native window, notes
// the moment the event loop falls idle after each round of painting, and quits once no painting
// has followed for a while. It then writes one line to its standard output, readings of the
// monotonic clock in nanoseconds:
//
//   main <t> app <t> built <t> shown <t> finished <t>
//
// main: main() entered; app: QApplication made; built: the window and everything it holds
// created, before it is shown; shown: idle after the first round of painting (the first pixels);
// finished: idle after the last round of painting of the first showing.

#include "bench/startup/monotonic_clock.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <cstdio>

struct StartUpMarks {
    long long main = 0, app = 0, built = 0;
};

class QuitAfterFirstFrame : public QObject {
public:
    // Quiet time after the last painting that ends the first showing: far longer than the gaps
    // between the rounds of one showing, shorter than a text cursor's first blink.
    static constexpr int quietMilliseconds = 250;

    QuitAfterFirstFrame(QWidget *window, const StartUpMarks &marks) : m_window(window), m_marks(marks)
    {
        qApp->installEventFilter(this);
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(quietMilliseconds);
        QObject::connect(&m_quiet, &QTimer::timeout, [this] { finish(); });
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                         [this] { idle(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // The X server's pointer rests at the screen's centre, over Mirvane's centred window but
        // beside the bare one: pointer crossings are held back, so neither paints for the pointer.
        if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::HoverEnter
            || type == QEvent::HoverLeave || type == QEvent::HoverMove || type == QEvent::MouseMove)
            return true;
        if (type == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == m_window)
                m_painting = true;
        } else if ((type == QEvent::Expose || type == QEvent::UpdateRequest) && watched->isWindowType()
                   && watched == m_window->windowHandle()) {
            m_painting = true;
        }
        return false;
    }

private:
    void idle()
    {
        if (!m_painting)
            return;
        m_painting = false;
        m_finished = MonotonicNanoseconds();
        if (!m_shown)
            m_shown = m_finished;
        m_quiet.start();
    }

    void finish()
    {
        char line[160];
        const int length = std::snprintf(line, sizeof line,
                                         "main %lld app %lld built %lld shown %lld finished %lld\n",
                                         m_marks.main, m_marks.app, m_marks.built, m_shown, m_finished);
        if (length > 0 && write(STDOUT_FILENO, line, static_cast<size_t>(length)) < 0)
            perror("start-up probe");
        QApplication::quit();
    }

    QWidget *m_window;
    StartUpMarks m_marks;
    QTimer m_quiet;
    bool m_painting = false;
    long long m_shown = 0;
    long long m_finished = 0;
};
