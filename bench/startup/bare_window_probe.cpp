// The baseline: a bare Qt window with a menu, a page control of four pages and sixty controls,
// ended once its first frame is finished.

#include "bench/startup/first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// Reads the clock on entry, once the application exists and once the widgets are built, then shows
// the window and runs the event loop until the QuitAfterFirstFrame object prints these readings
// with its own two and quits.
int main(int argc, char *argv[])
{
    StartUpMarks marks;
    marks.main = MonotonicNanoseconds();
    QApplication qt(argc, argv);
    marks.app = MonotonicNanoseconds();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
    auto *pages = new QTabWidget;
    for (int page = 0; page < 4; ++page) {
        auto *widget = new QWidget;
        for (int i = 0; i < 15; ++i) {
            QWidget *control = nullptr;
            switch (i % 3) {
            case 0: control = new QLabel(QStringLiteral("Метка"), widget); break;
            case 1: control = new QLineEdit(QStringLiteral("1"), widget); break;
            default: control = new QToolButton(widget); break;
            }
            // Five columns by three rows, 40 pixels apart: i = 7 is column 2, row 1, so x = 96 and
            // y = 56.
            control->setGeometry(16 + 40 * (i % 5), 16 + 40 * (i / 5), 36, 25);
        }
        pages->addTab(widget, QStringLiteral("Страница %1").arg(page + 1));
    }
    window.setCentralWidget(pages);
    window.resize(648, 415);
    marks.built = MonotonicNanoseconds();
    // Made after the last mark, because it copies them, and before show(), so that its event
    // filter sees the first paint.
    QuitAfterFirstFrame quit(&window, marks);
    window.show();
    return QApplication::exec();
}
