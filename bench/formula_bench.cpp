// One "Next>>" step of the page "Формулы", with the repaint it causes on the (offscreen) screen,
// beside the plain Qt way of showing the same JPEG sheet: QImage::load and the picture set on a
// QLabel of the picture's size, repainted.
//
// BM_NextBesideLoad runs the two alternately, in turning order, on the same sheet each round;
// paired_ratio is the median of the rounds' ratios, step to Qt. repaint_us is the part of the
// step after the handler: the picture (and the file-name box) reaching the screen.

#include "bench/support/median.h"
#include "pages/formula_sheet/formula_page.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const QString folder = QStringLiteral(MIRVANE_SHEETS_DIR "/");

double now()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Everything the event loop has to draw, drawn now.
void drawPending()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void BM_NextBesideLoad(benchmark::State &state)
{
    FormulaSheetPage page;
    page.SetFormulaFolder(folder);
    page.resize(648, 393);
    page.show();
    QApplication::processEvents();

    QWidget labelWindow;
    auto *label = new QLabel(&labelWindow);
    label->setGeometry(0, 0, 440, 359);
    labelWindow.resize(648, 393);
    labelWindow.show();
    QApplication::processEvents();

    double repaintTime = 0;
    auto next = [&] {
        page.Button_NextClick();
        const double handled = now();
        drawPending();
        repaintTime = now() - handled;
    };
    auto qtWay = [&](int number) {
        QImage image;
        image.load(folder + QStringLiteral("matematic%1.jpg").arg(number));
        label->setPixmap(QPixmap::fromImage(image));
        drawPending();
    };
    auto toStart = [&] {
        page.Button_img1Click();
        QApplication::processEvents();
    };
    toStart();

    std::vector<double> steps, loads, ratios, repaints;
    bool qtFirst = false;
    for (auto _ : state) {
        if (page.img_number >= 15)
            toStart();
        const int number = page.img_number + 1;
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
        }
        qtFirst = !qtFirst;
        steps.push_back(step);
        loads.push_back(load);
        repaints.push_back(repaintTime);
        ratios.push_back(step / load);
    }
    state.counters["step_us"] = median(steps);
    state.counters["qt_load_and_label_us"] = median(loads);
    state.counters["repaint_us"] = median(repaints);
    state.counters["paired_ratio"] = median(ratios);
}
BENCHMARK(BM_NextBesideLoad)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
