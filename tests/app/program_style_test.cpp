// The program's style draws what Fusion draws, and the window made, shown and worked with it
// reads no picture through Qt's picture-format plugins, which would otherwise all be loaded at
// start-up.

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/program_style.h"
#include "tests/support/icon_comparison.h"

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <link.h>

#include <cstring>
#include <memory>

namespace {

bool qtPicturePluginLoaded()
{
    bool loaded = false;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *found) {
            if (info->dlpi_name
                && (std::strstr(info->dlpi_name, "/imageformats/")
                    || std::strstr(info->dlpi_name, "/iconengines/")))
                *static_cast<bool *>(found) = true;
            return 0;
        },
        &loaded);
    return loaded;
}

// Runs a real event loop, which falls idle as the program's does, for a while.
void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// First in the program: nothing before it may have read a picture.
TEST(ProgramStyle, TheProgramStartsAndIsWorkedWithoutPicturePlugins)
{
    ASSERT_FALSE(qtPicturePluginLoaded()) << "a picture was read before the test";
    UseProgramStyle();
    TForm1 window(nullptr, QStringLiteral(MIRVANE_SHEETS_DIR "/"), PageBuilding::AfterFirstFrame);
    TAboutBox about;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    runEventLoopFor(300);
    EXPECT_FALSE(qtPicturePluginLoaded()) << "after the first frame";

    // Every page brought to the front and drawn: the plot, the first formula sheet (decoded by the
    // program itself), the solver and the calculator.
    auto *pages = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        runEventLoopFor(50);
        (void)window.grab();
    }
    EXPECT_FALSE(qtPicturePluginLoaded()) << "after every page was shown";
}

constexpr std::initializer_list<int> iconSides = {5, 8, 13, 16, 24, 32, 48};

TEST(ProgramStyle, ExtensionButtonIconsAreFusionsWhenDrawn)
{
    ProgramStyle style;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOption rightToLeft;
    rightToLeft.direction = Qt::RightToLeft;
    const QStyleOption *const options[] = {nullptr, &rightToLeft};
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const QStyleOption *option : options) {
            SCOPED_TRACE(testing::Message() << "icon " << which << (option ? ", right to left" : ""));
            ExpectIconsAlike(style.standardIcon(which, option), fusion->standardIcon(which, option),
                             iconSides);
        }
    }
    // Other icons are Fusion's as they are.
    for (const QStyle::StandardPixmap which : {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(testing::Message() << "icon " << which);
        ExpectIconsAlike(style.standardIcon(which), fusion->standardIcon(which), iconSides);
    }
}

// A picture added to the icon is added to the style's icon, as it would be to Fusion's.
TEST(ProgramStyle, PicturesAddedToAnExtensionIconAreKept)
{
    ProgramStyle style;
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QPixmap added(24, 24);
    added.fill(Qt::red);
    icon.addPixmap(added, QIcon::Active, QIcon::On);
    expected.addPixmap(added, QIcon::Active, QIcon::On);
    ExpectIconsAlike(icon, expected, iconSides);
    // The style's own icon is not changed by it.
    ExpectIconsAlike(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
                     fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), iconSides);
}

TEST(ProgramStyle, AnIconOutlivesTheStyleThatMadeIt)
{
    auto style = std::make_unique<ProgramStyle>();
    const QIcon icon = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    style.reset();
    // The application's style answers instead.
    ExpectIconsAlike(icon, QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
                     iconSides);
}

// A window with more menus than its width holds, so that the menu bar shows its extension button.
QImage narrowWindowWithMenus()
{
    QMainWindow window;
    for (const char *title : {"Файл", "Правка", "Вид", "Сервис", "Окно", "Справка"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("…"));
    window.setCentralWidget(new QWidget);
    window.resize(120, 80);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *extension = window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(extension && extension->isVisible());
    return window.grab().toImage();
}

QImage programWindow()
{
    TForm1 window(nullptr, QStringLiteral(MIRVANE_SHEETS_DIR "/"));
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window.grab().toImage();
}

TEST(ProgramStyle, WindowsLookAsUnderFusion)
{
    UseProgramStyle();
    const QImage narrow = narrowWindowWithMenus();
    const QImage program = programWindow();
    QApplication::setStyle(QStringLiteral("Fusion"));
    EXPECT_EQ(narrow, narrowWindowWithMenus());
    EXPECT_EQ(program, programWindow());
}

}  // namespace
