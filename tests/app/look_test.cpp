// Mirvane's windows look the same whatever palette the desktop hands the application: a dark
// colour scheme reaches Qt as the application palette, set before the first window is made or
// changed while the program runs.

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A dark scheme as a KDE or qt6ct one gives it: light texts on dark faces, a dark highlight.
QPalette darkPalette()
{
    const QColor window(34, 32, 32), button(66, 66, 69), base(61, 61, 61), text(255, 255, 255);
    QPalette dark(text, button, button.lighter(150), button.darker(150), button.darker(120), text, text, base,
                  window);
    dark.setColor(QPalette::Highlight, QColor(18, 96, 138));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    return dark;
}

// Sets the application palette as a desktop does; widgets learn of it through posted events.
void setApplicationPalette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QApplication::processEvents();
}

struct Grab {
    std::string what;
    QImage image;
};

// The picture of the modal box that `show` brings up, which is then closed.
QImage grabModal(const std::function<void()> &show)
{
    QImage image;
    QTimer::singleShot(30, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            image = modal->grab().toImage();
            modal->close();
        }
    });
    show();
    return image;
}

QImage grabPopup(QWidget *popup)
{
    const QImage image = popup->grab().toImage();
    popup->hide();
    return image;
}

// Every page of the main window in front, its menus and the plotter's function list, the About box,
// the failure display and the two other kinds of message box. `whileOpen` runs once the windows
// exist, before anything is grabbed.
std::vector<Grab> grabEveryWindow(const std::function<void()> &whileOpen = [] {})
{
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    TAboutBox about;
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    whileOpen();

    std::vector<Grab> grabs;
    auto *pages = form.findChild<QTabWidget *>("PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        grabs.push_back({"page " + pages->widget(i)->objectName().toStdString(), form.grab().toImage()});
    }
    pages->setCurrentIndex(0);
    auto *functions = form.findChild<QComboBox *>("combo_func");
    functions->showPopup();
    grabs.push_back({"function list", grabPopup(functions->view()->window())});
    for (const char *name : {"File_menu", "About_main_menu"}) {
        auto *menu = form.findChild<QMenu *>(name);
        menu->popup(form.mapToGlobal(QPoint(0, 0)));
        grabs.push_back({name, grabPopup(menu)});
    }
    pages->setCurrentIndex(2);

    about.show();
    grabs.push_back({"About box", about.grab().toImage()});
    about.hide();

    grabs.push_back({"failure display",
                     grabModal([] { Application->ShowException(EConvertError("«x» — неверное число")); })});
    grabs.push_back({"message dialog", grabModal([] {
                         MessageDlg("Some step is zero", TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);
                     })});
    grabs.push_back({"message box", grabModal([] {
                         Application->MessageBox("Promlems :)", QString(), TMessageButtons::OkCancel);
                     })});
    return grabs;
}

// Where two pictures first differ, for the failure message.
std::string firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            if (x.pixel(column, row) != y.pixel(column, row))
                return "first at (" + std::to_string(column) + ", " + std::to_string(row) + ")";
    return "none";
}

TEST(StandardLook, ADarkDesktopPaletteChangesNoWindowOfMirvane)
{
    const QPalette desktop = QApplication::palette();
    const std::vector<Grab> ordinary = grabEveryWindow();
    for (const Grab &grab : ordinary)
        ASSERT_FALSE(grab.image.isNull()) << grab.what;

    // The dark palette does reach a widget that does not carry the standard look.
    QPushButton plain("OK");
    plain.resize(75, 25);
    const QImage plainOrdinary = plain.grab().toImage();
    setApplicationPalette(darkPalette());
    ASSERT_NE(plain.grab().toImage(), plainOrdinary);
    setApplicationPalette(desktop);

    const struct {
        const char *when;
        bool beforeTheWindows;
    } cases[] = {{"set before the windows are made", true}, {"set while they are open", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.when);
        if (c.beforeTheWindows)
            setApplicationPalette(darkPalette());
        const std::vector<Grab> dark = grabEveryWindow([&] {
            if (!c.beforeTheWindows)
                setApplicationPalette(darkPalette());
        });
        setApplicationPalette(desktop);
        ASSERT_EQ(dark.size(), ordinary.size());
        for (size_t i = 0; i < dark.size(); ++i)
            EXPECT_TRUE(dark[i].image == ordinary[i].image)
                << dark[i].what << ": " << firstDifference(dark[i].image, ordinary[i].image);
    }
}

}  // namespace
