#include "platform/maximized_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates sizedByCompositor = Qt::WindowMaximized | Qt::WindowFullScreen;

// Qt bounds every size the compositor configures by the window's maximum size, and answers the
// configuration with a frame at once, before any widget hears of a new state. A state the window
// asks for itself (its title bar's button) could lift the bound in time, but one the compositor
// chooses (weston's Super+Shift+F, Super+Shift+M) arrives with its size, and a maximized frame
// of the fixed size ends the connection. So the window has no maximum size at all once it is
// shown, and keeps its own size in the normal state by going back to it whenever anything else
// (a drag on its frame) resizes it there.
class MaximizedSize : public QObject {
public:
    explicit MaximizedSize(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show && !m_released) {
            release();
        } else if ((event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
                   && m_released && inNormalState() && m_window->size() != m_normalSize) {
            // Once the event has been delivered, the window goes back to its own size.
            QMetaObject::invokeMethod(this, &MaximizedSize::backToNormalSize, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // The state of the platform window, which it knows as soon as it is asked for; the widget's
    // own is brought up to date later.
    bool inNormalState() const
    {
        const QWindow *handle = m_window->windowHandle();
        const Qt::WindowStates state = handle ? handle->windowStates() : m_window->windowState();
        return !(state & (sizedByCompositor | Qt::WindowMinimized));
    }

    void release()
    {
        m_released = true;
        m_normalSize = m_window->size();
        if (QLayout *layout = m_window->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize)
            layout->setSizeConstraint(QLayout::SetMinimumSize);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void backToNormalSize()
    {
        if (inNormalState() && m_window->size() != m_normalSize)
            m_window->resize(m_normalSize);
    }

    QWidget *m_window;
    bool m_released = false;
    QSize m_normalSize;  // the size the window was fixed at
};

}  // namespace

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void GrowWhenMaximized(QWidget *window)
{
    new MaximizedSize(window);
}

void GrowWhenMaximizedOnWayland(QWidget *window)
{
    if (OnWayland())
        GrowWhenMaximized(window);
}
