#include "platform/frame_centring.h"

#include <QEvent>
#include <QPoint>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {

// Where the frame's top left goes for the frame to be centred; nothing without a screen.
std::optional<QPoint> centredPlace(const QWidget *window, CentreOn area)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return std::nullopt;
    QRect frame = window->frameGeometry();
    frame.moveCenter(
        (area == CentreOn::WorkArea ? screen->availableGeometry() : screen->geometry()).center());
    return frame.topLeft();
}

// Moves the window when its frame is off centre; whether it did.
bool centre(QWidget *window, CentreOn area)
{
    const std::optional<QPoint> place = centredPlace(window, area);
    if (!place || *place == window->pos())
        return false;
    window->move(*place);
    return true;
}

bool framed(const QWidget *window)
{
    return window->frameGeometry() != window->geometry();
}

// Follows the window while the window manager frames and places it, centring the frame again
// whenever it finds it off centre. Window managers differ in how they take a place asked for
// before the frame was known (as the frame's or as the window's), and their answers come in
// several steps, some with no move at all (the window stays, the frame grows around it, and Qt
// learns the frame only after the window is exposed), so the follower looks at each move, resize
// and exposure and, from the first exposure on, every few milliseconds, for a second after the
// frame is first known; a window the user moves after that stays where it is put.
class FrameFollower : public QObject {
public:
    FrameFollower(QWidget *window, CentreOn area) : QObject(window), m_window(window), m_area(area)
    {
        window->installEventFilter(this);
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
        m_look.setInterval(LookEvery);
        connect(&m_look, &QTimer::timeout, this, &FrameFollower::follow);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (m_window->windowState() != Qt::WindowNoState)
                deleteLater();
            break;
        case QEvent::Expose:
            if (!m_look.isActive()) {
                m_look.start();
                // A window manager that draws no frame gives none to wait for.
                QTimer::singleShot(WaitForFrame, this, [this] {
                    if (!m_frameKnown)
                        deleteLater();
                });
            }
            follow();
            break;
        case QEvent::Move:
        case QEvent::Resize: follow(); break;
        default: break;
        }
        return false;
    }

private:
    void follow()
    {
        if (!framed(m_window))
            return;
        if (!m_frameKnown) {
            m_frameKnown = true;
            QTimer::singleShot(FollowFor, this, &QObject::deleteLater);
        }
        if (m_moves < MostMoves && centre(m_window, m_area))
            ++m_moves;
    }

    static constexpr int LookEvery = 20;       // milliseconds
    static constexpr int FollowFor = 1000;     // milliseconds after the frame is first known
    static constexpr int WaitForFrame = 5000;  // milliseconds after the first exposure
    static constexpr int MostMoves = 8;        // against a window manager that places windows itself
    QWidget *m_window;
    CentreOn m_area;
    QTimer m_look;
    bool m_frameKnown = false;
    int m_moves = 0;
};

}  // namespace

void CentreFrameOnScreen(QWidget *window, CentreOn area)
{
    centre(window, area);
    if (!framed(window) && window->windowState() == Qt::WindowNoState)
        new FrameFollower(window, area);
}
