// The formula page in the main window meets files that are no pictures it may show: a FIFO, a
// socket and devices named as a sheet, and JPEG files that are damaged or crafted. Each gives the
// error box at once (a blocking read would hang this test), and the picture and the file-name box
// stay as they were.

#include "app/main_window.h"
#include "pages/formula_sheet/formula_page.h"
#include "platform/pictures/jpeg_decode.h"
#include "platform/pictures/picture.h"
#include "tests/support/crafted_jpegs.h"
#include "tests/support/test_pictures.h"
#include "tests/support/modal_boxes.h"

#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

class RefusedFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(file(3), MakeJpeg(QSize(103, 50)));
        m_window.show();
        m_window.findChild<QTabWidget *>("PageControl1")->setCurrentWidget(page());
        click(3);
        ASSERT_EQ(shownSize(), QSize(103, 50));
        ASSERT_TRUE(m_closer.boxes().empty());
    }

    QString file(int number) const { return m_dir.filePath(QString("matematic%1.jpg").arg(number)); }
    FormulaSheetPage *page() { return m_window.phormuls_page(); }
    void click(int number)
    {
        QTest::mouseClick(page()->findChild<QToolButton *>(QString("Button_img%1").arg(number)),
                          Qt::LeftButton);
    }
    QSize shownSize() { return page()->findChild<TImage *>("Image_Formuls")->Picture()->Graphic().size(); }
    QString nameBox() { return page()->findChild<QLabel *>("StaticText_img_name")->text(); }

    QTemporaryDir m_dir;
    TForm1 m_window{nullptr, m_dir.path() + "/"};
    ModalBoxCloser m_closer;
};

TEST_F(RefusedFilesTest, EachGivesAnErrorBoxAndKeepsThePictureAndItsName)
{
    struct Case {
        const char *what;
        std::function<void(const QString &)> make;
        const char *reason;
    };
    const auto bytes = [](QByteArray content) {
        return [content](const QString &name) { WriteBytes(name, content); };
    };
    const Case cases[] = {
        {"a FIFO", MakeFifo, "канал"},
        {"a socket", MakeSocket, "сокет"},
        {"a link to /dev/null", [](const QString &name) { MakeSymlink("/dev/null", name); }, "устройство"},
        {"a link to /dev/zero", [](const QString &name) { MakeSymlink("/dev/zero", name); }, "устройство"},
        {"a JPEG cut in half, end marker put back", bytes(CutInHalfWithEndMarker(MakeJpeg(QSize(400, 300)))),
         "повреждён"},
        {"a 64 × 64 JPEG whose header says 1000 × 1000",
         bytes(WithFrameSize(MakeJpeg(QSize(64, 64)), 1000, 1000)), "повреждён"},
        {"a progressive 4096 × 4096 JPEG with 5000 scans", bytes(ProgressiveWithRepeatedScans(5000)),
         "сканов"},
    };
    int number = 4;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.make(file(number));
        m_closer.clear();
        click(number);
        ASSERT_EQ(m_closer.boxes().size(), 1u);
        const SeenBox &box = m_closer.boxes().front();
        EXPECT_EQ(box.title, "Mirvane");
        EXPECT_EQ(box.icon, int(QMessageBox::Critical));
        EXPECT_TRUE(box.text.contains(file(number))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.reason)) << box.text.toStdString();
        EXPECT_EQ(page()->img_number, number);
        EXPECT_EQ(shownSize(), QSize(103, 50));
        EXPECT_EQ(nameBox(), "img name: matematic3.jpg");
        ++number;
    }
}

// The same picture under a symbolic link, and a progressive picture of the largest size with
// as many scans as are accepted, are shown.
TEST_F(RefusedFilesTest, ALinkToAPictureAndALongProgressiveOneAreShown)
{
    WriteBytes(m_dir.filePath("elsewhere.jpg"), MakeJpeg(QSize(77, 20)));
    MakeSymlink(m_dir.filePath("elsewhere.jpg"), file(5));
    click(5);
    EXPECT_EQ(shownSize(), QSize(77, 20));
    EXPECT_EQ(nameBox(), "img name: matematic5.jpg");

    WriteBytes(file(6), ProgressiveWithRepeatedScans(jpeg::MaxScans - 1));
    click(6);
    EXPECT_EQ(shownSize(), QSize(4096, 4096));
    EXPECT_EQ(nameBox(), "img name: matematic6.jpg");
    EXPECT_TRUE(m_closer.boxes().empty());
}

}  // namespace
