#include "platform/application.h"
#include "tests/support/modal_boxes.h"

#include <QMessageBox>
#include <QPushButton>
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
    button.click();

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
    EXPECT_EQ(Application->MessageBox("Promlems :)", QString(), MB_OKCANCEL), IDOK);
    MessageDlg("Some step is zero", TMsgDlgType::mtError, mbOK, 0);

    ASSERT_EQ(closer.boxes().size(), 2u);
    EXPECT_EQ(closer.boxes()[0].title, "Mirvane");
    EXPECT_EQ(closer.boxes()[0].text, "Promlems :)");
    EXPECT_EQ(closer.boxes()[0].buttons.size(), 2);
    EXPECT_EQ(closer.boxes()[1].text, "Some step is zero");
    EXPECT_EQ(closer.boxes()[1].icon, int(QMessageBox::Critical));
    EXPECT_EQ(closer.boxes()[1].buttons, QStringList{"OK"});
}

}  // namespace
