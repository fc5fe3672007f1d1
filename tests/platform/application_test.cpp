/*
 * Tests what a user sees outside the program's own windows: modal message boxes and the colours of
 * a menu that Qt draws. The two box tests create a ModalBoxCloser before anything can open a box,
 * then compare its record of titles, texts, icons and buttons. The last test compares pictures of
 * one context menu taken under different application palettes.
 */
#include "platform/application.h"
#include "platform/standard_look.h"
#include "tests/support/modal_boxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <gtest/gtest.h>

namespace {

struct Handlers : QObject {
    int steps = 0;
    void failing()
    {
        ++steps;
        throw EConvertError("«x» — неверное число");
    }
};

TEST(FailureDisplay, ShowsAnEscapedErrorInAModalBoxAndGoesOn)
{
    ModalBoxCloser closer;
    QPushButton button;
    Handlers handlers;
    ConnectGuarded(&button, &QPushButton::clicked, &handlers, &Handlers::failing);

    button.click();
    // The second click shows that the handler stays connected after its exception has been turned
    // into a box.
    button.click();

    // This has to be an ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(closer.boxes().size(), 2u);
    const SeenBox &box = closer.boxes().front();
    EXPECT_EQ(box.title, "Mirvane");
    EXPECT_EQ(box.text, "«x» — неверное число");
    EXPECT_EQ(box.icon, int(QMessageBox::Critical));
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_EQ(handlers.steps, 2);
}

TEST(MessageBoxes, CaptionAndButtons)
{
    ModalBoxCloser closer;
    EXPECT_EQ(Application->MessageBox("Promlems :)", QString(), TMessageButtons::OkCancel),
              TMessageAnswer::Ok);
    MessageDlg("Some step is zero", TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);

    ASSERT_EQ(closer.boxes().size(), 2u);
    EXPECT_EQ(closer.boxes()[0].title, "Mirvane");
    EXPECT_EQ(closer.boxes()[0].text, "Promlems :)");
    EXPECT_EQ(closer.boxes()[0].buttons.size(), 2);
    EXPECT_EQ(closer.boxes()[1].text, "Some step is zero");
    EXPECT_EQ(closer.boxes()[1].icon, int(QMessageBox::Critical));
    EXPECT_EQ(closer.boxes()[1].buttons, QStringList{"OK"});
}

// What Qt shows on Mirvane's behalf, an edit's context menu, is drawn in the standard palette
// even when the desktop's palette was a dark one before the application object was initialised.
TEST(StandardLook, TheApplicationPaletteIsTheStandardOneWhateverTheDesktopGave)
{
    QLineEdit edit;
    const auto contextMenu = [&] {
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        menu->adjustSize();
        return menu->grab().toImage();
    };
    // The reference picture must be taken before the palette changes, since the final check
    // compares against it.
    const QImage standard = contextMenu();

    QPalette dark(QColor(255, 255, 255), QColor(66, 66, 69), QColor(99, 99, 103), QColor(44, 44, 46),
                  QColor(55, 55, 57), QColor(255, 255, 255), QColor(255, 255, 255), QColor(61, 61, 61),
                  QColor(34, 32, 32));
    QApplication::setPalette(dark);
    QApplication::processEvents();
    // Without this check the last comparison could pass for a menu that ignores the palette
    // altogether.
    ASSERT_NE(contextMenu(), standard);

    UseStandardApplicationPalette();
    QApplication::processEvents();
    EXPECT_EQ(contextMenu(), standard);
}

}  // namespace
