#pragma once
// TGraphicControl: a control without a window of its own that draws on its own Canvas.
//
// The canvas is a surface the size of the control; paintEvent only shows it. The virtual Paint()
// draws the control: the component calls it itself whenever its picture must change, and the
// control calls it when it is first shown and whenever it is resized. An ordinary expose shows the
// surface again without calling Paint(), so whatever was drawn on the canvas directly stays until
// the next Paint(). Pixels the control never drew are transparent and show the parent.

#include "platform/canvas.h"

#include <QWidget>

class TGraphicControl : public QWidget {
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget *parent = nullptr);

    // The control's own surface, kept at the control's size.
    TCanvas &Canvas();

    virtual void Paint() {}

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
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void syncSurface();
    void paintGuarded();

    TBitmap m_surface;
    bool m_paintPending = true;
};
