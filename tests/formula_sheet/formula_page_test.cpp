// The page "Формулы" driven through its buttons, over a folder of pictures made by each test.
// Picture n is made n + 100 pixels wide, so the size of the picture on show tells its number.

#include "pages/formula_sheet/formula_page.h"
#include "platform/pictures/picture.h"
#include "tests/support/test_pictures.h"
#include "tests/support/modal_boxes.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests press the page's buttons, found by object name, and compare the sheet number, the
// picture, the name label and the stepping buttons with what the press should give. The fixture
// fills a temporary folder with fifteen JPEG files and points the page at it; a test then removes,
// replaces or adds files to make later loads fail or succeed. Error boxes pile up in one closer,
// and a running count marks those already checked, so a box must be claimed by expectErrorFor
// before expectNoError can pass again.
QSize sizeOf(int number)
{
    return QSize(number + 100, 50);
}

class FormulaPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 1; n <= 15; ++n)
            addPicture(n);
        // Setting the folder loads nothing: the page keeps its built-in picture until a button is
        // pressed. The slash is added because QTemporaryDir::path() ends without one.
        m_page.SetFormulaFolder(m_dir.path() + "/");
        m_page.show();
    }

    // The red part of the colour is 10 × number, 160 for picture 16, so the number must stay
    // within 0 to 25 to give a valid colour.
    void addPicture(int number)
    {
        WriteBytes(file(number), MakeJpeg(sizeOf(number), QColor(10 * number, 60, 120)));
    }
    QString file(int number) const { return m_dir.filePath(QString("matematic%1.jpg").arg(number)); }
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    void remove(int number) { ASSERT_TRUE(QFile::remove(file(number))); }

    QToolButton *button(const char *name)
    {
        auto *found = m_page.findChild<QToolButton *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The temporary byte array lives until the whole return expression is done, so the pointer
    // stays valid throughout the call to button().
    QToolButton *number(int n) { return button(QString("Button_img%1").arg(n).toLatin1().constData()); }
    void click(QToolButton *target) { QTest::mouseClick(target, Qt::LeftButton); }
    void click(const char *name) { click(button(name)); }

    QSize shownSize() { return m_page.findChild<TImage *>("Image_Formuls")->Picture()->Graphic().size(); }
    QString nameBox() { return m_page.findChild<QLabel *>("StaticText_img_name")->text(); }
    bool nextEnabled() { return button("Button_Next")->isEnabled(); }
    bool prevEnabled() { return button("Button_Prev")->isEnabled(); }

    // The page shows picture n with its name, and the stepping buttons as given.
    void expectShown(int n, bool next, bool prev)
    {
        // Number and picture are compared separately because a failed load moves the number while
        // the picture and the label stay.
        EXPECT_EQ(m_page.img_number, n);
        EXPECT_EQ(shownSize(), sizeOf(n));
        EXPECT_EQ(nameBox(), QString("img name: matematic%1.jpg").arg(n));
        EXPECT_EQ(nextEnabled(), next);
        EXPECT_EQ(prevEnabled(), prev);
    }
    // One error box more, captioned "Mirvane" with the error icon, naming `fileName`.
    void expectErrorFor(const QString &fileName)
    {
        // This must be fatal: with no new box, back() below would read an old box or an empty
        // list.
        ASSERT_EQ(m_closer.boxes().size(), m_seen + 1);
        const SeenBox &box = m_closer.boxes().back();
        EXPECT_EQ(box.title, "Mirvane");
        EXPECT_EQ(box.icon, int(QMessageBox::Critical));
        // Callers pass either the bare file name or the full native path, so the text need only
        // contain it.
        EXPECT_TRUE(box.text.contains(fileName)) << box.text.toStdString();
        EXPECT_EQ(box.buttons, QStringList{"OK"});
        // Claims the box, so that the next check counts from here.
        ++m_seen;
    }
    void expectNoError() { EXPECT_EQ(m_closer.boxes().size(), m_seen); }

    // Members are destroyed in reverse order, so the page goes before the folder it reads from is
    // deleted.
    QTemporaryDir m_dir;
    FormulaSheetPage m_page;
    ModalBoxCloser m_closer;
    std::size_t m_seen = 0;
};

TEST_F(FormulaPageTest, ControlsStandWhereTheDescriptionPutsThem)
{
    struct Control {
        const char *name;
        QRect geometry;
        const char *text;
        int pixels;
    };
    const std::vector<Control> controls = {
        {"Button_Next", {448, 8, 81, 25}, "Next>>", 16},
        {"Button_Prev", {552, 8, 81, 25}, "Previous<<", 16},
        {"trigonom_Button", {504, 56, 81, 25}, "Тригонометрия", 12},
        {"Button_log", {504, 88, 81, 25}, "Логарифмы", 16},
        {"Button_proiz", {504, 120, 81, 25}, "Производная", 13},
    };
    for (const Control &c : controls) {
        SCOPED_TRACE(c.name);
        QToolButton *b = button(c.name);
        EXPECT_EQ(b->geometry(), c.geometry);
        EXPECT_EQ(b->text(), QString(c.text));
        EXPECT_EQ(b->font().pixelSize(), c.pixels);
        EXPECT_EQ(b->font().family(), "Times New Roman");
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    const int lefts[] = {472, 504, 536, 568, 600};
    const int tops[] = {160, 200, 240};
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        // The number buttons fill rows of five from the left. For n = 8, (8 - 1) % 5 = 2 gives
        // left 536 and (8 - 1) / 5 = 1 gives top 200.
        EXPECT_EQ(number(n)->geometry(), QRect(lefts[(n - 1) % 5], tops[(n - 1) / 5], 25, 25));
        EXPECT_EQ(number(n)->text(), QString::number(n));
        EXPECT_EQ(number(n)->font().pixelSize(), 16);
        EXPECT_EQ(number(n)->focusPolicy(), Qt::NoFocus);
    }
    auto *image = m_page.findChild<TImage *>("Image_Formuls");
    EXPECT_EQ(image->geometry(), QRect(0, 0, 640, 359));
    // Qt stacks sibling widgets in child order, the first at the bottom, so index 0 puts the
    // picture beneath the others.
    EXPECT_EQ(m_page.children().indexOf(image), 0) << "the picture lies behind every control";
    auto *bevel = m_page.findChild<QFrame *>("Bevel1");
    EXPECT_EQ(bevel->geometry(), QRect(440, 0, 201, 353));
    auto *box = m_page.findChild<QLabel *>("StaticText_img_name");
    EXPECT_EQ(box->geometry(), QRect(96, 304, 233, 23));
    EXPECT_EQ(box->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(box->font().pixelSize(), 16);
    EXPECT_EQ(m_page.objectName(), "phormuls_page");
}

TEST_F(FormulaPageTest, StartsWithTheBuiltInPictureOfSheetOne)
{
    EXPECT_EQ(m_page.img_number, 1);
    // File 1 in the folder is 101 × 50, so this size shows that nothing has been read from it yet,
    // although the label already names matematic1.jpg.
    EXPECT_EQ(shownSize(), QSize(442, 300));
    EXPECT_EQ(nameBox(), "img name: matematic1.jpg");
    EXPECT_TRUE(nextEnabled());
    EXPECT_FALSE(prevEnabled());
    // A disabled button is drawn greyed, an enabled one black.
    EXPECT_EQ(button("Button_Next")->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(0, 0, 0));
    EXPECT_NE(button("Button_Prev")->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QColor(0, 0, 0));
    // The disabled "Previous<<" ignores clicks.
    click("Button_Prev");
    EXPECT_EQ(m_page.img_number, 1);
    EXPECT_EQ(shownSize(), QSize(442, 300));
    expectNoError();
}

TEST_F(FormulaPageTest, SteppingReachesBothEndsAndStopsThere)
{
    click("Button_Next");
    expectShown(2, true, true);
    for (int n = 3; n <= 15; ++n) {
        click("Button_Next");
        SCOPED_TRACE(n);
        // At 14 both stepping buttons are still enabled; the load of 15 turns Next>> off.
        expectShown(n, n < 15, true);
    }
    click("Button_Next");  // disabled at 15
    expectShown(15, false, true);
    for (int n = 14; n >= 1; --n) {
        click("Button_Prev");
        SCOPED_TRACE(n);
        expectShown(n, true, n > 1);
    }
    click("Button_Prev");  // disabled at 1
    expectShown(1, true, false);
    expectNoError();
}

TEST_F(FormulaPageTest, TopicAndNumberButtonsJumpStraightToTheirSheet)
{
    struct Jump {
        const char *button;
        int number;
    };
    const std::vector<Jump> jumps = {
        {"trigonom_Button", 5}, {"Button_log", 3},    {"Button_proiz", 14}, {"Button_img1", 1},
        {"Button_img2", 2},     {"Button_img3", 3},   {"Button_img4", 4},   {"Button_img5", 5},
        {"Button_img6", 6},     {"Button_img7", 7},   {"Button_img8", 8},   {"Button_img9", 9},
        {"Button_img10", 10},   {"Button_img11", 11}, {"Button_img12", 12}, {"Button_img13", 13},
        {"Button_img14", 14},   {"Button_img15", 15},
    };
    // From either end and from the middle, each button gives the same result.
    for (const char *before : {"Button_img1", "Button_img15", "Button_img8"}) {
        // Three starting sheets times eighteen buttons make 54 jumps, among them a sheet pressed
        // while it is already on show, such as Button_img1 after Button_img1.
        for (const Jump &jump : jumps) {
            SCOPED_TRACE(std::string(before) + " then " + jump.button);
            click(before);
            click(jump.button);
            expectShown(jump.number, jump.number != 15, jump.number != 1);
        }
    }
    expectNoError();
}

TEST_F(FormulaPageTest, PressingTheShownSheetsButtonLoadsItAgain)
{
    click("Button_img4");
    click("Button_img4");
    expectNoError();
    expectShown(4, true, true);
    // The file is read every time: a changed file shows at once, a vanished one fails.
    WriteBytes(file(4), MakeJpeg(QSize(77, 33)));
    click("Button_img4");
    EXPECT_EQ(shownSize(), QSize(77, 33));
    remove(4);
    click("Button_img4");
    expectErrorFor("matematic4.jpg");
    EXPECT_EQ(shownSize(), QSize(77, 33));
}

TEST_F(FormulaPageTest, AMissingPictureLeavesTheOldOneButTheNumberMovesOn)
{
    remove(7);
    // Sheet 3 is loaded first so that the picture left after the failure has a known size, 103 ×
    // 50.
    click("Button_img3");
    click("Button_img7");
    expectErrorFor(QDir::toNativeSeparators(file(7)));
    EXPECT_EQ(m_page.img_number, 7);
    EXPECT_EQ(shownSize(), sizeOf(3));
    EXPECT_EQ(nameBox(), "img name: matematic3.jpg");
    // Stepping counts from img_number, now 7, and not from sheet 3, which is still on show.
    click("Button_Next");  // asks for 8
    expectNoError();
    expectShown(8, true, true);
}

TEST_F(FormulaPageTest, WithTheFolderMissingEveryButtonFailsAndOnlyTheNumberChanges)
{
    m_page.SetFormulaFolder(m_dir.filePath("absent") + "/");
    struct Press {
        const char *button;
        int number;
    };
    // The order of the rows matters, since Next>> depends on the number before it: the first two
    // presses go from 1 to 2 and 3, and the last goes from 15 to 16.
    const std::vector<Press> presses = {
        {"Button_Next", 2},   {"Button_Next", 3},   {"trigonom_Button", 5}, {"Button_log", 3},
        {"Button_proiz", 14}, {"Button_img1", 1},   {"Button_img2", 2},     {"Button_img3", 3},
        {"Button_img4", 4},   {"Button_img5", 5},   {"Button_img6", 6},     {"Button_img7", 7},
        {"Button_img8", 8},   {"Button_img9", 9},   {"Button_img10", 10},   {"Button_img11", 11},
        {"Button_img12", 12}, {"Button_img13", 13}, {"Button_img14", 14},   {"Button_img15", 15},
        {"Button_Next", 16},
    };
    for (const Press &press : presses) {
        SCOPED_TRACE(press.button);
        click(press.button);
        expectErrorFor(QString("matematic%1.jpg").arg(press.number));
        EXPECT_EQ(m_page.img_number, press.number);
        EXPECT_EQ(shownSize(), QSize(442, 300));
        EXPECT_EQ(nameBox(), "img name: matematic1.jpg");
        // The stepping buttons change only with a successful load, so they keep the state of
        // built-in sheet 1 even when the number has reached 16.
        EXPECT_TRUE(nextEnabled());
        EXPECT_FALSE(prevEnabled());
    }
}

TEST_F(FormulaPageTest, TruncatedAndForeignFilesGiveAnErrorAndKeepThePicture)
{
    const QByteArray good = ReadBytes(file(5));
    // Only the first two thirds of the bytes are kept, so the file still starts as a JPEG but ends
    // too early.
    WriteBytes(file(5), good.left(good.size() * 2 / 3));
    // PNG data under a .jpg name: the content decides, not the extension, and the message differs
    // from that for the truncated file.
    WriteBytes(file(6), MakePng(sizeOf(6)));
    click("Button_img3");
    click("Button_img5");
    expectErrorFor("matematic5.jpg");
    EXPECT_TRUE(m_closer.boxes().back().text.contains("обрывается"));
    click("Button_img6");
    expectErrorFor("matematic6.jpg");
    EXPECT_TRUE(m_closer.boxes().back().text.contains("не является рисунком JPEG"));
    EXPECT_EQ(m_page.img_number, 6);
    EXPECT_EQ(shownSize(), sizeOf(3));
    EXPECT_EQ(nameBox(), "img name: matematic3.jpg");
}

TEST_F(FormulaPageTest, AfterFailedLoadsSteppingGoesPastFifteenAndBelowOne)
{
    remove(15);
    addPicture(16);
    click("Button_img14");
    click("Button_Next");
    expectErrorFor("matematic15.jpg");
    // The state comes from the last good load, sheet 14, where both stepping buttons were on.
    EXPECT_TRUE(nextEnabled()) << "the failed step onto 15 leaves Next>> enabled";
    click("Button_Next");
    expectNoError();
    // Only a successful load of exactly 15 turns Next>> off, so 16 leaves it enabled.
    expectShown(16, true, true);
    click("Button_Next");
    expectErrorFor("matematic17.jpg");
    EXPECT_EQ(m_page.img_number, 17);

    remove(1);
    // Its width follows the usual rule, -1 + 100 = 99. Files 1 and 0 do not exist, so stepping
    // back from 2 fails twice before it reaches this one.
    WriteBytes(m_dir.filePath("matematic-1.jpg"), MakeJpeg(QSize(99, 50)));
    click("Button_img2");
    click("Button_Prev");
    expectErrorFor("matematic1.jpg");
    EXPECT_TRUE(prevEnabled()) << "the failed step onto 1 leaves Previous<< enabled";
    click("Button_Prev");
    expectErrorFor("matematic0.jpg");
    click("Button_Prev");
    expectNoError();
    EXPECT_EQ(m_page.img_number, -1);
    EXPECT_EQ(shownSize(), QSize(99, 50));
    EXPECT_EQ(nameBox(), "img name: matematic-1.jpg");
    // The load of -1 succeeds and still leaves Previous<< on, so the next press goes on to -2.
    EXPECT_TRUE(prevEnabled());
    click("Button_Prev");
    expectErrorFor("matematic-2.jpg");
}

}  // namespace
