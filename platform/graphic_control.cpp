/*
 * Drawing goes into m_surface through Canvas(), and each change reported by the canvas schedules a
 * repaint. paintEvent then copies only the exposed part of that surface to the screen. Resizing
 * and showing lead to Paint(), with m_paintPending carrying a resize of a hidden control over to
 * its next show.
 */
#include "platform/graphic_control.h"

#include "platform/application.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <new>

TGraphicControl::TGraphicControl(QWidget *parent) : QWidget(parent)
{
    m_surface.Canvas().OnChange = [this] { update(); };
}

TCanvas &TGraphicControl::Canvas()
{
    // Qt holds back the resize event of a hidden widget, so the size is brought up to date here
    // too, before anyone draws.
    syncSurface();
    return m_surface.Canvas();
}

void TGraphicControl::syncSurface()
{
    m_surface.SetSize(width(), height());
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
    setGeometry(left, top, std::clamp(width, 0, QWIDGETSIZE_MAX),
                std::clamp(height, 0, QWIDGETSIZE_MAX));
}

bool TGraphicControl::Visible() const
{
    // A new widget is also marked hidden, so that mark counts only together with an explicit show
    // or hide.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void TGraphicControl::paintGuarded()
{
    m_paintPending = false;
    RunGuarded([this] { Paint(); });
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
    QPainter painter(this);
    // Source and target are the same rectangle, so pixels are copied unscaled.
    painter.drawImage(event->rect(), *surface, event->rect());
}

void TGraphicControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RunGuarded([this] { syncSurface(); });
    // A control that is not on screen yet paints when it is shown.
    if (isVisible())
        paintGuarded();
    else
        m_paintPending = true;
}

void TGraphicControl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_paintPending)
        paintGuarded();
}
