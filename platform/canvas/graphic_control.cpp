#include "platform/canvas/graphic_control.h"

#include "platform/application.h"
#include "platform/canvas/recording_p.h"

#include <QPainter>
#include <QPaintEvent>
#include <QWindow>

#include <algorithm>
#include <new>

TGraphicControl::TGraphicControl(QWidget *parent) : QWidget(parent)
{
    m_surface.Canvas().OnChange = [this] { surfaceChanged(); };
}

TGraphicControl::~TGraphicControl()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

std::shared_ptr<const canvas_detail::Snapshot> TGraphicControl::PaintedDrawing()
{
    const canvas_detail::KeepDrawing keep;
    Paint();
    return Canvas().Drawing();
}

TCanvas &TGraphicControl::Canvas()
{
    syncSurface();
    return m_surface.Canvas();
}

void TGraphicControl::syncSurface()
{
    m_surface.SetDeviceRatio(DevicePixelRatio());
    m_surface.SetSize(width(), height());
    setAttribute(Qt::WA_OpaquePaintEvent, m_surface.Canvas().Opaque());
}

// Where the surface is opaque all over, Qt need not paint the parent under the control, and the
// surface is copied onto the window rather than blended.
void TGraphicControl::surfaceChanged()
{
    setAttribute(Qt::WA_OpaquePaintEvent, m_surface.Canvas().Opaque());
    update();
}

void TGraphicControl::SetWidth(int width)
{
    resize(std::clamp(width, 0, QWIDGETSIZE_MAX), height());
}

void TGraphicControl::SetHeight(int height)
{
    resize(width(), std::clamp(height, 0, QWIDGETSIZE_MAX));
}

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, std::clamp(width, 0, QWIDGETSIZE_MAX), std::clamp(height, 0, QWIDGETSIZE_MAX));
}

bool TGraphicControl::Visible() const
{
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void TGraphicControl::paintEvent(QPaintEvent *event)
{
    const QImage *surface = nullptr;
    try {
        surface = &m_surface.Image();  // writes what was drawn since it was last shown
    } catch (const std::bad_alloc &) {
        return;  // nothing to show this time; the next expose tries again
    }
    if (surface->isNull())
        return;
    if (surface->devicePixelRatio() != DevicePixelRatio()) {
        // The window moved to a screen of another ratio and no event said so: what is shown now
        // is resampled; the next Paint() draws at the new ratio.
        m_stale = true;
        schedulePaint();
    }
    QPainter painter(this);
    if (surface->devicePixelRatio() == 1) {
        if (m_surface.Canvas().Opaque()) {
            // Opaque premultiplied pixels are RGB32 pixels: seen so, the same memory is copied
            // onto the window rather than blended.
            const QImage opaque(surface->constBits(), surface->width(), surface->height(),
                                surface->bytesPerLine(), QImage::Format_RGB32);
            painter.drawImage(event->rect(), opaque, event->rect());
        } else {
            painter.drawImage(event->rect(), *surface, event->rect());
        }
        return;
    }
    // At a higher ratio the surface holds the window's device pixels: drawn whole at its own
    // ratio it lands on them one to one (the paint event's region clips it).
    painter.setClipRect(event->rect());
    if (m_surface.Canvas().Opaque()) {
        // A read-only view would be copied to take the ratio; this one is only read, by the
        // painter, while the surface stays as it is.
        QImage opaque(const_cast<uchar *>(surface->constBits()), surface->width(), surface->height(),
                      surface->bytesPerLine(), QImage::Format_RGB32);
        opaque.setDevicePixelRatio(surface->devicePixelRatio());
        painter.drawImage(QPointF(0, 0), opaque);
    } else {
        painter.drawImage(QPointF(0, 0), *surface);
    }
}

double TGraphicControl::DevicePixelRatio() const
{
    return double(canvas_detail::DeviceMapping::forRatio(devicePixelRatioF()).ratio);
}

bool TGraphicControl::event(QEvent *event)
{
    // Moved to a screen of another ratio (Qt 6.6 says so itself; earlier ones send the screen
    // change): the surface takes the new ratio and the control is painted again.
    const bool ratioEvent = event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
                            || event->type() == QEvent::DevicePixelRatioChange
#endif
        ;
    const bool handled = QWidget::event(event);
    if (ratioEvent && m_surface.DeviceRatio() != DevicePixelRatio()) {
        RunGuarded([this] { syncSurface(); });
        m_stale = true;
        schedulePaint();
    }
    return handled;
}

void TGraphicControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RunGuarded([this] { syncSurface(); });
    m_stale = true;
    schedulePaint();
}

void TGraphicControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchWindow();
    schedulePaint();
}

void TGraphicControl::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_stale = true;  // whatever shows it next must paint it
}

bool TGraphicControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Expose) {
        const bool exposed = m_window->isExposed();
        if (!exposed)
            m_stale = true;  // unmapped, minimised, moved off screen
        else if (!m_windowExposed)
            schedulePaint();
        m_windowExposed = exposed;
    }
    return QWidget::eventFilter(watched, event);
}

// The window the control is in gets the window system's exposes; the control has none of its own.
// It is looked up at every show, so a control moved into another window follows it.
void TGraphicControl::watchWindow()
{
    QWindow *handle = window()->windowHandle();
    if (handle == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = handle;
    if (handle) {
        handle->installEventFilter(this);
        m_windowExposed = handle->isExposed();
    }
}

void TGraphicControl::schedulePaint()
{
    if (!m_stale || m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &TGraphicControl::runPendingPaint, Qt::QueuedConnection);
}

void TGraphicControl::runPendingPaint()
{
    m_scheduled = false;
    // A request made while a modal box of this Paint() is up waits for it to return; a control
    // that is not on screen paints when it is shown.
    if (!m_stale || m_painting || !isVisible() || window()->isMinimized())
        return;
    m_stale = false;
    m_painting = true;
    if (m_surface.DeviceRatio() != DevicePixelRatio())
        RunGuarded([this] { syncSurface(); });  // a Paint() that leaves the canvas alone
    RunGuarded([this] { Paint(); });
    m_painting = false;
    schedulePaint();  // only if something needed a painting again meanwhile
}
