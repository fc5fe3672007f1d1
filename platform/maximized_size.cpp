#include "platform/maximized_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates sizedByCompositor = Qt::WindowMaximized | Qt::WindowFullScreen;

// Qt applies the compositor's size for a new state, bounded by the window's maximum size, before
// the widget hears of the state. The platform window knows the state as soon as it is asked for
// (by the title bar's button), so the bound is lifted then. The fixed size comes back only when the
// compositor has left the state, which the widget hears of: a frame of the fixed size before that
// would not match the state still configured.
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
        QWindow *handle = m_window->windowHandle();
        if (event->type() == QEvent::Show && handle && handle != m_handle) {
            // (Qt makes a new platform window when the widget's flags change.)
            m_handle = handle;
            connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
                if (sizedByCompositor.testFlag(state))
                    grow();
            });
        } else if (event->type() == QEvent::WindowStateChange) {
            // The platform window's state: the widget's own is brought up to date after this
            // event.
            const Qt::WindowStates state = handle ? handle->windowStates() : m_window->windowState();
            if (sizedByCompositor & state)
                grow();
            else
                fix();
        }
        return false;
    }

private:
    void grow()
    {
        if (m_grown)
            return;
        m_grown = true;
        QLayout *layout = m_window->layout();
        m_fixedLayout = layout && layout->sizeConstraint() == QLayout::SetFixedSize;
        if (m_fixedLayout)
            layout->setSizeConstraint(QLayout::SetMinimumSize);
        else
            m_fixedSize = m_window->maximumSize();
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void fix()
    {
        if (!m_grown)
            return;
        m_grown = false;
        if (m_fixedLayout)
            m_window->layout()->setSizeConstraint(QLayout::SetFixedSize);
        else
            m_window->setMaximumSize(m_fixedSize);
    }

    QWidget *m_window;
    QSize m_fixedSize;
    bool m_fixedLayout = false;
    QPointer<QWindow> m_handle;
    bool m_grown = false;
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
