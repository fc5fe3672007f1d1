// The fair floor: Mirvane's first page written plainly with stock Qt widgets, ended once its first
// frame is finished. The same window (648 × 415, titled "Mirvane", Fusion), the same menu ("Файл"
// with "Выход", "About" with "About"), the four tabs with their titles and the "Дискриминант" page
// in front, holding the same controls with the same texts, fonts (Times New Roman at 16 and 21
// pixels; the menu in the desktop's font) and colours at the same places: the frame, the title and the equation, a=, b=, c= with
// their three fields, the OK button, D=, x1=, x2= with their three empty fields. The other three
// pages are empty, as Mirvane's are until its first frame is shown.

#include "bench/startup/first_paint.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

namespace {

QFont timesNewRoman(int pixels)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixels);
    return font;
}

QWidget *discriminantPage()
{
    auto *page = new QWidget;
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(75, 155, 203));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0, 0, 128));
    palette.setColor(QPalette::Text, Qt::white);
    page->setPalette(palette);
    page->setAutoFillBackground(true);
    page->setFont(timesNewRoman(16));

    auto *frame = new QFrame(page);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(64, 24, 529, 225);
    auto label = [&](const QString &text, int x, int y, int w, int h) {
        auto *l = new QLabel(text, page);
        l->setGeometry(x, y, w, h);
        return l;
    };
    label(QStringLiteral("Расчет дискриминанта квадратного уравнения"), 112, 24, 409, 23)
        ->setFont(timesNewRoman(21));
    label(QStringLiteral("a*x^2 + b*x + c = 0"), 248, 64, 127, 19)->setAlignment(Qt::AlignCenter);
    const char *left[] = {"a=", "b=", "c="};
    const char *right[] = {"D=", "x1=", "x2="};
    for (int i = 0; i < 3; ++i) {
        const int y = 112 + 32 * i;
        label(QString::fromUtf8(left[i]), 96, y, 24, 19);
        (new QLineEdit(QStringLiteral("1"), page))->setGeometry(128, y, 121, 27);
        label(QString::fromUtf8(right[i]), 376, y, 32, 19);
        (new QLineEdit(page))->setGeometry(416, y, 121, 27);
    }
    (new QPushButton(QStringLiteral("OK"), page))->setGeometry(280, 112, 65, 89);
    return page;
}

}  // namespace

int main(int argc, char *argv[])
{
    StartUpMarks marks;
    marks.main = MonotonicNanoseconds();
    QApplication qt(argc, argv);
    marks.app = MonotonicNanoseconds();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Mirvane"));
    QPalette blue = window.palette();
    blue.setColor(QPalette::Window, QColor(75, 155, 203));
    window.setPalette(blue);
    window.menuBar()->setFont(QApplication::font());  // the menu in the desktop's font
    window.setFont(timesNewRoman(16));
    window.menuBar()->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
    window.menuBar()->addMenu(QStringLiteral("About"))->addAction(QStringLiteral("About"));
    auto *pages = new QTabWidget;
    pages->addTab(new QWidget, QStringLiteral("Графики"));
    pages->addTab(new QWidget, QStringLiteral("Формулы"));
    pages->addTab(discriminantPage(), QStringLiteral("Дискриминант"));
    pages->addTab(new QWidget, QStringLiteral("Калькулятор"));
    pages->setCurrentIndex(2);
    window.setCentralWidget(pages);
    window.resize(648, 415);
    marks.built = MonotonicNanoseconds();
    QuitAfterFirstFrame quit(&window, marks);
    window.show();
    return QApplication::exec();
}
