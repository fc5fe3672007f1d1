// One "Next>>" click on the page "Формулы" of the main window, until its repaint is on the screen,
// beside the plain Qt way of showing the same sheet: QImage::load of the JPEG, the picture set on
// a QLabel of the sheet's size and the file's name on a QLabel like the page's file-name box,
// until that repaint is on the screen.
//
// Both sides do the same visible work: a new sheet over the same 440 × 359 area and a new file
// name in the same box, in windows of the same size, drawn into the window system's surface and
// waited for until the window system has taken it (under X: a round trip to the X server after
// the flush, so that the server's copy of the pixels is counted on both sides; offscreen the
// flush is a copy in memory). At a device pixel ratio of 2 (QT_SCALE_FACTOR=2) the page shows the
// sheets at twice the resolution, and Qt's way loads the same matematicN@2x.jpg, which
// QImageReader gives the ratio 2 by its name.
//
// BM_NextBesideLoad runs the two alternately, in turning order, on the same sheet each round;
// paired_ratio is the median of the rounds' ratios, click to Qt. repaint_us is the part of the
// click after its handler: the picture, the box and the button reaching the screen.

#include "app/main_window.h"
#include "bench/support/median.h"
#include "pages/formula_sheet/formula_page.h"

#include <QApplication>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include <xcb/xcb.h>

namespace {

const QString folder = QStringLiteral(MIRVANE_SHEETS_DIR "/");

double now()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Waits until the window system has done everything asked of it so far.
void waitForWindowSystem()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;  // offscreen the flush is a copy in memory, done when it returns
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr)
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Everything the event loop has to draw, drawn now and on the screen.
void drawPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    waitForWindowSystem();
}

// The plain Qt window: the sheet in a label of its size at the page's corner, and a file-name box
// with the page's geometry, font and colours.
class QtWay : public QWidget {
public:
    QtWay()
    {
        resize(648, 393);
        picture = new QLabel(this);
        picture->setGeometry(0, 0, 440, 359);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        name = new QLabel(this);
        name->setGeometry(96, 304, 233, 23);
        name->setFont(QFont(QStringLiteral("Times New Roman"), 12));
        name->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        name->setAutoFillBackground(true);
        QPalette colours = name->palette();
        colours.setColor(QPalette::Window, QColor(0, 0, 128));
        colours.setColor(QPalette::WindowText, Qt::white);
        name->setPalette(colours);
    }

    void showSheet(int number, qreal ratio)
    {
        const QString file = QStringLiteral("matematic%1%2.jpg").arg(number).arg(ratio > 1 ? "@2x" : "");
        QImage image;
        image.load(folder + file);
        picture->setPixmap(QPixmap::fromImage(std::move(image)));
        name->setText(QStringLiteral("img name: matematic%1.jpg").arg(number));
    }

    QLabel *picture = nullptr;
    QLabel *name = nullptr;
};

void BM_NextBesideLoad(benchmark::State &state)
{
    TForm1 window(nullptr, folder);
    window.move(0, 0);
    window.show();
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    FormulaSheetPage *page = window.phormuls_page();
    tabs->setCurrentWidget(page);
    auto *nextButton = page->findChild<QToolButton *>(QStringLiteral("Button_Next"));
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }

    QtWay qtWindow;
    qtWindow.move(0, 480);
    qtWindow.show();
    if (!QTest::qWaitForWindowExposed(&qtWindow)) {
        state.SkipWithError("the QLabel window was never shown");
        return;
    }
    const qreal ratio = window.devicePixelRatioF();

    double repaintTime = 0;
    auto next = [&] {
        nextButton->click();  // pressed, released and clicked, as a click does
        const double handled = now();
        drawPending();
        repaintTime = now() - handled;
    };
    auto qtWay = [&](int number) {
        qtWindow.showSheet(number, ratio);
        drawPending();
    };
    auto toStart = [&] {
        page->Button_img1Click();
        QApplication::processEvents();
        waitForWindowSystem();
    };
    toStart();

    std::vector<double> steps, loads, ratios, repaints;
    bool qtFirst = false;
    for (auto _ : state) {
        if (page->img_number >= 15)
            toStart();
        const int number = page->img_number + 1;
        double step = 0, load = 0;
        for (int k = 0; k < 2; ++k) {
            const double start = now();
            if ((k == 0) == qtFirst) {
                qtWay(number);
                load = now() - start;
            } else {
                next();
                step = now() - start;
            }
            QApplication::processEvents();
            waitForWindowSystem();
        }
        qtFirst = !qtFirst;
        steps.push_back(step);
        loads.push_back(load);
        repaints.push_back(repaintTime);
        ratios.push_back(step / load);
    }
    state.counters["ratio"] = ratio;
    state.counters["step_us"] = median(steps);
    state.counters["qt_load_and_label_us"] = median(loads);
    state.counters["repaint_us"] = median(repaints);
    state.counters["paired_ratio"] = median(ratios);
}
BENCHMARK(BM_NextBesideLoad)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
