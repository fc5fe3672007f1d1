#pragma once
// TGraphicControl: a control without a window of its own that draws on its own Canvas.
//
// The canvas is a surface the size of the control; paintEvent only shows it. The virtual Paint()
// draws the control: the component calls it itself whenever its picture must change, and the
// control calls it whenever the window system needs the control redrawn: first shown, shown again
// after being hidden (its page brought to the front, its window restored or shown again), its
// window exposed again after having been unexposed, or resized. What was drawn on the canvas
// directly stays until that next Paint().
//
// Those calls are deferred to the event loop and coalesced: a Paint() may show a modal box, which
// must not happen inside a Qt paint event or in the middle of a show or a resize, and several
// requests in one go cost one Paint(). A Paint() never requests another, so nothing loops; an
// expose of a window that stayed exposed all along (a covering window moved away) shows the
// surface again, which holds the last picture. Pixels the control never drew are transparent and
// show the parent.
//
// On a screen with more device pixels to the logical one (QWidget::devicePixelRatioF() above 1)
// the surface holds the control's device pixels and is shown one to one on them; sizes stay
// logical. The ratio is taken whenever the surface is sized and when the window moves to another
// screen, which paints the control again.

#include "platform/canvas/canvas.h"

#include <QPointer>
#include <QWidget>

class QWindow;

class TGraphicControl : public QWidget {
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget *parent = nullptr);
    ~TGraphicControl() override;

    // The control's own surface, kept at the control's size and the screen's device ratio.
    TCanvas &Canvas();
    // The device ratio the control's pictures are drawn at: the screen's, kept within what a
    // bitmap takes (1 .. 4). Virtual so that a measurement can draw at a ratio without a screen.
    virtual double DevicePixelRatio() const;

    virtual void Paint() {}

    // Paints the control once more and gives its picture as the drawing that made it, whole, for
    // a vector file or a printer (platform/canvas/painter_playback_p.h). The screen shows the same picture
    // as before, painted anew.
    std::shared_ptr<const canvas_detail::Snapshot> PaintedDrawing();

    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);

    // False only after the control was hidden explicitly; a control whose parent is not on screen
    // yet counts as visible.
    bool Visible() const;
    void SetVisible(bool visible) { setVisible(visible); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncSurface();
    void surfaceChanged();
    void watchWindow();
    void schedulePaint();
    void runPendingPaint();

    TBitmap m_surface;
    bool m_stale = true;         // what is shown is not what the window system needs: Paint() due
    bool m_scheduled = false;    // a deferred runPendingPaint() is queued
    bool m_painting = false;     // a deferred Paint() is running (perhaps inside a modal box)
    QPointer<QWindow> m_window;  // the window the control is shown in, watched for exposes
    bool m_windowExposed = false;
};
