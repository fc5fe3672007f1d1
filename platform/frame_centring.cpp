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
std::optional<QPoint> centredPlace(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return std::nullopt;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    return frame.topLeft();
}

void centre(QWidget *window)
{
    if (const std::optional<QPoint> place = centredPlace(window); place && *place != window->pos())
        window->move(*place);
}

bool framed(const QWidget *window) { return window->frameGeometry() != window->geometry(); }

// Follows the window while the window manager frames and places it: every move, resize or
// exposure that finds the frame off centre centres it again. Window managers differ in how they
// take a place asked for before the frame was known (as the frame's or as the window's), and
// their answers come in several steps, some with no move at all (the window stays, the frame
// grows around it), so the follower goes on for a second after the frame is first known rather
// than for one step; a window the user moves after that stays where it is put.
class FrameFollower : public QObject {
public:
    explicit FrameFollower(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        if (QWindow *handle = window->windowHandle())
            handle->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        QWidget *window = m_window;
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (window->windowState() != Qt::WindowNoState)
                deleteLater();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            if (!framed(window))
                break;
            if (!m_following) {
                m_following = true;
                QTimer::singleShot(FollowFor, this, &QObject::deleteLater);
            }
            if (m_moves < MostMoves) {
                ++m_moves;
                centre(window);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int FollowFor = 1000;  // milliseconds after the frame is first known
    static constexpr int MostMoves = 8;     // against a window manager that places windows itself
    QWidget *m_window;
    bool m_following = false;
    int m_moves = 0;
};

}  // namespace

void CentreFrameOnScreen(QWidget *window)
{
    centre(window);
    if (!framed(window) && window->windowState() == Qt::WindowNoState)
        new FrameFollower(window);
}
