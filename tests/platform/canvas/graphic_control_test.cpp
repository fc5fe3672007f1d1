// TGraphicControl: Paint() runs whenever the window system needs the control redrawn (first shown,
// shown again, its window exposed again, resized), from the event loop and never inside a Qt paint
// event; several requests in one go cost one Paint(), and a Paint() never causes another. What was
// drawn on the canvas directly stays until that next Paint().

#include "platform/canvas/graphic_control.h"
#include "platform/application.h"
#include "tests/support/modal_boxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QStackedWidget>
#include <QTest>

#include <functional>

namespace {

class Counting : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint() override
    {
        ++paints;
        insidePaintEvent = insidePaintEvent || inPaintEvent;
        Canvas().Brush.Color = Graphics::clBlue;
        Canvas().FillRect(Rect(0, 0, Width(), Height()));
        if (showBox)
            MessageDlg(QStringLiteral("Some step is zero"), TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);
    }
    int paints = 0;
    bool showBox = false;
    bool insidePaintEvent = false;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        inPaintEvent = true;
        TGraphicControl::paintEvent(event);
        inPaintEvent = false;
    }

private:
    bool inPaintEvent = false;
};

// Lets the event loop run long enough for every deferred request and every expose to arrive.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(5);
    }
}

// Records Qt's warnings (a recursive repaint, a painter on a busy device) while alive.
class WarningRecorder {
public:
    WarningRecorder() { previous = qInstallMessageHandler(&WarningRecorder::record); }
    ~WarningRecorder() { qInstallMessageHandler(previous); }
    static inline QStringList warnings;

private:
    static void record(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // The offscreen platform's own remark about a dialog's size hints is no fault of ours.
        if (type != QtDebugMsg && type != QtInfoMsg && !message.contains("propagateSizeHints"))
            warnings << message;
    }
    QtMessageHandler previous = nullptr;
};

// Two pages, the control on the first one, as a tab page holds it.
struct Window {
    Window()
    {
        pages.resize(200, 200);
        pages.addWidget(&first);
        pages.addWidget(&second);
        c = new Counting(&first);
        c->SetBounds(10, 10, 40, 30);
        pages.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pages));
        settle();
    }
    QStackedWidget pages;
    QWidget first;
    QWidget second;
    Counting *c = nullptr;
};

TEST(GraphicControl, PaintsOnceWhenFirstShownAndNotBefore)
{
    QWidget parent;
    parent.resize(200, 200);
    Counting c(&parent);
    c.SetBounds(10, 10, 40, 30);
    EXPECT_EQ(c.Canvas().Pixels(39, 29), 0u);  // the surface has the control's size, not yet drawn
    EXPECT_EQ(c.Canvas().Pixels(40, 29), 0xFFFFFFFFu);
    settle();
    EXPECT_EQ(c.paints, 0);  // not on screen: nothing to paint for

    parent.show();
    EXPECT_EQ(c.paints, 0);  // deferred: not in the middle of show()
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    settle();
    EXPECT_EQ(c.paints, 1);
    EXPECT_EQ(c.Canvas().Pixels(0, 0), Graphics::clBlue);
    EXPECT_EQ(c.grab().toImage().pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_FALSE(c.insidePaintEvent);
}

// Where the control never drew, its parent shows through; once its surface is opaque all over it
// covers the parent, which then need not be painted under it; a resize that leaves new columns
// undrawn lets the parent show there again.
TEST(GraphicControl, ShowsItsParentWhereItNeverDrew)
{
    class Partial : public TGraphicControl {
    public:
        using TGraphicControl::TGraphicControl;
        void Paint() override
        {
            Canvas().Brush.Color = Graphics::clBlue;
            Canvas().FillRect(Rect(0, 0, width, Height()));
        }
        int width = 0;
    };
    struct Case {
        int drawnWidth;  // of the control's 40 columns
        bool growAfterwards;
    };
    for (const Case c : {Case{20, false}, Case{40, false}, Case{40, true}}) {
        QWidget parent;
        parent.resize(100, 60);
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, Qt::red);
        parent.setPalette(palette);
        Partial control(&parent);
        control.width = c.drawnWidth;
        control.SetBounds(10, 10, 40, 20);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
        settle();
        if (c.growAfterwards) {
            control.SetWidth(60);  // the 20 new columns stay undrawn: Paint() draws 40
            settle();
        }
        const QImage shot = parent.grab().toImage();
        EXPECT_EQ(shot.pixelColor(15, 15), QColor(Qt::blue)) << c.drawnWidth;
        EXPECT_EQ(shot.pixelColor(45, 15), c.drawnWidth == 40 ? QColor(Qt::blue) : QColor(Qt::red))
            << c.drawnWidth;
        EXPECT_EQ(shot.pixelColor(65, 15), QColor(Qt::red)) << c.drawnWidth << " " << c.growAfterwards;
    }
}

TEST(GraphicControl, PaintsWheneverTheWindowSystemNeedsItOnceARequest)
{
    const struct {
        const char *what;
        std::function<void(Window &)> act;
        int paints;
    } cases[] = {
        {"Qt repaints only (no request of the window system)",
         [](Window &w) {
             w.c->update();
             w.c->repaint();
             w.pages.repaint();
         },
         0},
        {"resized", [](Window &w) { w.c->SetWidth(60); }, 1},
        {"resized twice in one go",
         [](Window &w) {
             w.c->SetWidth(60);
             w.c->SetHeight(50);
         },
         1},
        {"control hidden and shown",
         [](Window &w) {
             w.c->hide();
             w.c->show();
         },
         1},
        {"page put behind and brought to the front",
         [](Window &w) {
             w.pages.setCurrentIndex(1);
             settle();
             w.pages.setCurrentIndex(0);
         },
         1},
        {"page put behind only", [](Window &w) { w.pages.setCurrentIndex(1); }, 0},
        {"window hidden and shown",
         [](Window &w) {
             w.pages.hide();
             settle();
             w.pages.show();
             (void)QTest::qWaitForWindowExposed(&w.pages);
         },
         1},
        {"resized while hidden, painted when shown",
         [](Window &w) {
             w.c->hide();
             w.c->SetHeight(50);
             settle();
             EXPECT_EQ(w.c->paints, 0);
             w.c->show();
         },
         1},
    };
    WarningRecorder recorder;
    for (const auto &k : cases) {
        Window w;
        w.c->paints = 0;
        // Drawn directly: stays until the next Paint().
        w.c->Canvas().SetPixel(3, 3, Graphics::clRed);
        k.act(w);
        settle();
        EXPECT_EQ(w.c->paints, k.paints) << k.what;
        EXPECT_EQ(w.c->Canvas().Pixels(3, 3), k.paints ? Graphics::clBlue : Graphics::clRed) << k.what;
        EXPECT_EQ(w.c->Canvas().Pixels(w.c->Width() - 1, w.c->Height() - 1), Graphics::clBlue) << k.what;
        if (w.c->isVisible()) {
            EXPECT_EQ(w.c->grab().toImage().pixelColor(3, 3),
                      k.paints ? QColor(0, 0, 255) : QColor(255, 0, 0))
                << k.what;
        }
        EXPECT_FALSE(w.c->insidePaintEvent) << k.what;
    }
    EXPECT_TRUE(WarningRecorder::warnings.isEmpty()) << WarningRecorder::warnings.join('\n').toStdString();
}

TEST(GraphicControl, MinimisedAndRestoredWindowPaintsOnce)
{
    Window w;
    w.c->paints = 0;
    w.pages.showMinimized();
    settle();
    w.pages.showNormal();
    (void)QTest::qWaitForWindowExposed(&w.pages);
    settle();
    EXPECT_EQ(w.c->paints, 1);
}

TEST(GraphicControl, PaintShowingAModalBoxShowsItOnceAndReturns)
{
    WarningRecorder recorder;
    Window w;
    ModalBoxCloser closer;
    w.c->showBox = true;
    w.c->paints = 0;
    w.pages.setCurrentIndex(1);
    settle();
    w.pages.setCurrentIndex(0);
    settle();
    QTest::qWait(50);  // time for a loop to show itself
    settle();
    EXPECT_EQ(w.c->paints, 1);
    ASSERT_EQ(closer.boxes().size(), 1u);
    EXPECT_EQ(closer.boxes()[0].text, QStringLiteral("Some step is zero"));
    EXPECT_FALSE(w.c->insidePaintEvent);
    EXPECT_TRUE(WarningRecorder::warnings.isEmpty()) << WarningRecorder::warnings.join('\n').toStdString();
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

namespace {

// A control on a screen whose device ratio the test sets.
class OnScreen : public Counting {
public:
    using Counting::Counting;
    double DevicePixelRatio() const override { return ratio; }
    double ratio = 1;
};

// Moved to a screen of another ratio, the control is painted again, once, at the new ratio; a
// screen change that keeps the ratio costs nothing. Where no event tells (a platform that sends
// none), the first repaint at the other ratio asks for the Paint().
TEST(GraphicControl, PaintsAgainWhenTheDeviceRatioChanges)
{
    QWidget parent;
    parent.resize(200, 200);
    OnScreen c(&parent);
    c.SetBounds(10, 10, 40, 30);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    settle();
    ASSERT_EQ(c.paints, 1);

    QEvent sameScreen(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(&c, &sameScreen);
    settle();
    EXPECT_EQ(c.paints, 1);

    c.ratio = 2;
    QEvent moved(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(&c, &moved);
    settle();
    EXPECT_EQ(c.paints, 2);
    EXPECT_EQ(c.grab().toImage().pixelColor(20, 15), QColor(0, 0, 255));

    c.ratio = 1.5;
    c.repaint();
    settle();
    EXPECT_EQ(c.paints, 3);
    EXPECT_EQ(c.Canvas().Pixels(39, 29), Graphics::clBlue);
    EXPECT_EQ(c.grab().toImage().pixelColor(39, 29), QColor(0, 0, 255));
}

}  // namespace
