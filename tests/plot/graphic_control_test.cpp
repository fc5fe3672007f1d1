// TGraphicControl: Paint() runs when the control is first shown and when it is resized; an expose
// only shows the surface again, so what was drawn on the canvas directly stays.

#include "platform/graphic_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

class Counting : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint() override
    {
        ++paints;
        Canvas().Brush.Color = clBlue;
        Canvas().FillRect(Rect(0, 0, Width(), Height()));
    }
    int paints = 0;
};

TEST(GraphicControl, PaintsWhenFirstShownAndWhenResizedOnly)
{
    QWidget parent;
    parent.resize(200, 200);
    Counting c(&parent);
    c.SetBounds(10, 10, 40, 30);
    EXPECT_EQ(c.paints, 0);
    EXPECT_EQ(c.Canvas().Pixels(39, 29), 0u);  // the surface has the control's size, not yet drawn
    EXPECT_EQ(c.Canvas().Pixels(40, 29), 0xFFFFFFFFu);

    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_EQ(c.paints, 1);
    EXPECT_EQ(c.Canvas().Pixels(0, 0), clBlue);

    // Drawn directly: stays through exposes, which do not call Paint().
    c.Canvas().SetPixel(3, 3, clRed);
    c.update();
    c.repaint();
    QApplication::processEvents();
    EXPECT_EQ(c.paints, 1);
    EXPECT_EQ(c.Canvas().Pixels(3, 3), clRed);
    const QImage shown = c.grab().toImage();
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 0, 255));

    // A resize paints again, on a surface of the new size.
    c.SetWidth(60);
    EXPECT_EQ(c.paints, 2);
    EXPECT_EQ(c.Canvas().Pixels(59, 0), clBlue);

    // Hidden and shown again without a resize: no painting.
    c.hide();
    EXPECT_FALSE(c.Visible());
    c.show();
    QApplication::processEvents();
    EXPECT_TRUE(c.Visible());
    EXPECT_EQ(c.paints, 2);

    // Resized while hidden: painted when shown.
    c.hide();
    c.SetHeight(50);
    EXPECT_EQ(c.paints, 2);
    c.show();
    QApplication::processEvents();
    EXPECT_EQ(c.paints, 3);
}

TEST(GraphicControl, VisibleUnlessHiddenExplicitly)
{
    QWidget parent;  // never shown
    Counting c(&parent);
    EXPECT_TRUE(c.Visible());
    c.SetVisible(false);
    EXPECT_FALSE(c.Visible());
    Counting top;
    EXPECT_TRUE(top.Visible());
}

}  // namespace
