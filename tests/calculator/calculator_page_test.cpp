// The calculator page: its controls as laid out, keys clicked where they are on the page, and the
// display and indicator showing the calculator's texts.

#include "pages/calculator/calculator_page.h"
#include "tests/calculator/key_notation.h"
#include "tests/support/modal_boxes.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives a shown calculator page with mouse clicks at fixed places and reads the results back from
// its labels. One table of key places serves both the layout checks and the clicks: a key sequence
// is parsed into keys, each key gives a control name, the name gives a place, and whatever widget
// lies there is clicked. The page is therefore tested through its geometry, not by calling its
// buttons. One test also presses the same keys on a separate Calculator and compares both states
// after each step.
struct KeyPlace {
    const char *name;
    const char *caption;
    int x, y;
    QColor colour;
};

// These are built before the tests run, and the table that copies them is only filled on the first
// call of KeyPlaces().
const QColor black(0, 0, 0), lime(0, 255, 0), blue(0, 0, 255), purple(128, 0, 128), aqua(0, 255, 255),
    yellow(255, 255, 0);

// x and y are the key's top left corner in page coordinates. The table is built once and kept
// until the program ends, so references into it stay valid.
const std::vector<KeyPlace> &KeyPlaces()
{
    static const std::vector<KeyPlace> places = {
        {"kalk_1", "1", 128, 128, black},       {"kalk_2", "2", 176, 128, black},
        {"kalk_3", "3", 224, 128, black},       {"kalk_4", "4", 128, 160, black},
        {"kalk_5", "5", 176, 160, black},       {"kalk_6", "6", 224, 160, black},
        {"kalk_7", "7", 128, 192, black},       {"kalk_8", "8", 176, 192, black},
        {"kalk_9", "9", 224, 192, black},       {"kalk_0", "0", 128, 224, black},
        {"kalk_point", ",", 176, 224, black},   {"kalk_p_or_m", "+/-", 224, 224, lime},
        {"kalk_plus", "+", 328, 128, lime},     {"kalk_minus", "-", 376, 128, lime},
        {"kalk_umn", "*", 328, 160, lime},      {"kalk_del", "/", 376, 160, lime},
        {"kalk_sqrt", "sqrt", 328, 192, lime},  {"kalk_ravno", "=", 376, 192, blue},
        {"kalk_clear", "CE", 328, 224, purple}, {"kalk_undo", "undo", 376, 224, purple},
        {"kalk_mem_p", "M+", 424, 128, aqua},   {"kalk_mem_m", "M-", 424, 160, aqua},
        {"kalk_mem_r", "MR", 424, 192, aqua},   {"kalk_mem_c", "MC", 424, 224, aqua},
        {"kalk_sin", "sin", 472, 128, yellow},  {"kalk_cos", "cos", 472, 160, yellow},
        {"kalk_tg", "tg", 472, 192, yellow},    {"kalk_ctg", "ctg", 472, 224, yellow},
    };
    return places;
}

// Comparing through string_view compares the characters, not the addresses. An unknown name
// throws, which fails the test instead of clicking at a wrong place.
const KeyPlace &PlaceOf(std::string_view control)
{
    for (const KeyPlace &place : KeyPlaces())
        if (control == place.name)
            return place;
    throw std::invalid_argument("no such key " + std::string(control));
}

// GoogleTest makes a new fixture for each test, so memory, undo and error state do not carry over
// from one test to the next.
class CalculatorPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.show();
        // A fatal failure in SetUp keeps the test body from running, so no clicks go to a page
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    QString pole() const { return page.findChild<QLabel *>("pole")->text(); }
    QString indicator() const { return page.findChild<QLabel *>("M_StaticText")->text(); }

    // Clicks whatever lies at the middle of the key's place on the page.
    void ClickAt(const KeyPlace &place)
    {
        // The offsets suit all keys, which are 33 wide and 25 or 22 high. For kalk_1 at (128, 128)
        // the point is (144, 138).
        const QPoint middle(place.x + 16, place.y + 10);
        QWidget *hit = page.childAt(middle);
        // On failure this returns from ClickAt only; a caller such as ClickKeys goes on to its
        // next key.
        ASSERT_NE(hit, nullptr) << place.name;
        // mouseClick expects coordinates of the widget it is given, so the page point is mapped:
        // (144, 138) becomes (16, 10) inside kalk_1.
        QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(&page, middle));
    }

    void ClickKeys(const std::string &sequence)
    {
        for (CalculatorKey key : ParseKeys(sequence))
            ClickAt(PlaceOf(ControlOf(key)));
    }

    CalculatorPage page{nullptr};
};

TEST_F(CalculatorPageTest, ControlsAreLaidOutAsDescribed)
{
    EXPECT_EQ(page.objectName(), "kalkulator");
    EXPECT_EQ(page.size(), QSize(640, 359));
    EXPECT_EQ(page.palette().color(QPalette::Window), QColor(75, 155, 203));
    for (const KeyPlace &place : KeyPlaces()) {
        SCOPED_TRACE(place.name);
        auto *key = page.findChild<QToolButton *>(place.name);
        ASSERT_NE(key, nullptr);
        // Only M- is 22 high. The string_view matters here: comparing the bare pointer with a
        // literal would compare addresses.
        const int height = std::string_view(place.name) == "kalk_mem_m" ? 22 : 25;
        EXPECT_EQ(key->geometry(), QRect(place.x, place.y, 33, height));
        EXPECT_EQ(key->text(), QString::fromUtf8(place.caption));
        EXPECT_EQ(key->palette().color(QPalette::ButtonText), place.colour);
        EXPECT_EQ(key->focusPolicy(), Qt::NoFocus);
        // family() returns the family that was asked for, not the font found for it, so this holds
        // on a machine without that font.
        EXPECT_EQ(key->font().family(), "Times New Roman");
        EXPECT_EQ(key->font().pixelSize(), 16);
    }
    // The table has 28 rows, each found above, so an equal count means there is no further tool
    // button on the page.
    EXPECT_EQ(page.findChildren<QToolButton *>().size(), 28);

    struct Box {
        const char *name;
        QRect geometry;
        QString text;
        Qt::Alignment horizontal;
    };
    for (const Box &box : {Box{"pole", QRect(168, 88, 289, 23), "0", Qt::AlignRight},
                           Box{"M_StaticText", QRect(144, 88, 22, 23), "", Qt::AlignHCenter}}) {
        SCOPED_TRACE(box.name);
        auto *label = page.findChild<QLabel *>(box.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), box.geometry);
        EXPECT_EQ(label->text(), box.text);
        // The alignment value also holds vertical flags; the mask leaves only the part that the
        // table states.
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, box.horizontal);
        EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
        // Without this flag a label need not paint its own Window colour, and the palette check
        // below would say little about what is seen.
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 128));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        EXPECT_EQ(label->font().pixelSize(), 16);
    }
    auto *title = page.findChild<QLabel *>("Label19");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Калькулятор");
    EXPECT_EQ(title->font().pixelSize(), 21);
    auto *bevel = page.findChild<QFrame *>("Bevel3");
    ASSERT_NE(bevel, nullptr);
    EXPECT_EQ(bevel->geometry(), QRect(88, 24, 441, 257));
    EXPECT_EQ(bevel->frameShadow(), QFrame::Raised);
}

// Every place on the page hits its own key, and each click shows what the calculator shows after
// that key: the page's state follows a calculator pressed with the intended keys step by step.
TEST_F(CalculatorPageTest, ClickingKeysByTheirPlacesFollowsTheCalculator)
{
    // This pass only looks and does not click, so the calculator is still in its starting state
    // when the sequence begins.
    for (const KeyPlace &place : KeyPlaces()) {
        QWidget *hit = page.childAt(QPoint(place.x + 16, place.y + 10));
        ASSERT_NE(hit, nullptr) << place.name;
        EXPECT_EQ(hit->objectName(), place.name);
    }

    // Presses each of the 28 keys at least once, with a double undo and a division by zero on the
    // way. A new key needs a place in this sequence too.
    const std::string sequence =
        "12 [+] 3 [=] [M+] 4 [-] 5,5 [*] [+/-] 6 [/] 7 [=] [undo] [undo] [MR] [sqrt] [sin] [cos] "
        "[tg] [ctg] [M-] 89 [MC] [CE] 0 [/] [=] 3 [+] [,] 1 [=]";
    // Starts in its default state, which has to match that of a page nobody has clicked yet.
    Calculator reference;
    for (CalculatorKey key : ParseKeys(sequence)) {
        SCOPED_TRACE(std::string(ControlOf(key)));
        ClickAt(PlaceOf(ControlOf(key)));
        // Both sides must get the key before anything is compared. The comparisons are exact,
        // without a tolerance, since both sides run the same operations, and they stop at the
        // first difference because later steps build on it.
        reference.Press(key);
        const Calculator &shown = page.calculator();
        ASSERT_EQ(pole().toStdString(), reference.display);
        ASSERT_EQ(indicator().toStdString(), reference.indicator);
        ASSERT_EQ(shown.kalk_acc, reference.kalk_acc);
        ASSERT_EQ(shown.kalk_memory, reference.kalk_memory);
        ASSERT_EQ(shown.kalk_undo_value, reference.kalk_undo_value);
        ASSERT_EQ(shown.kalk_redo_value, reference.kalk_redo_value);
        ASSERT_EQ(shown.kalk_op, reference.kalk_op);
        ASSERT_EQ(shown.kalk_typing, reference.kalk_typing);
        ASSERT_EQ(shown.kalk_undone, reference.kalk_undone);
        ASSERT_EQ(shown.kalk_error, reference.kalk_error);
        ASSERT_EQ(shown.kalk_comma_typed, reference.kalk_comma_typed);
    }
}

TEST_F(CalculatorPageTest, DisplayAndIndicatorShowTheResults)
{
    // The number comes back from memory as 0,100000001490116, which is 0.1 in single precision
    // written with 15 digits. CE in between clears the display but not the memory.
    ClickKeys("0,1 [M+] [CE] [MR]");
    EXPECT_EQ(pole(), "0,100000001490116");
    EXPECT_EQ(indicator(), "M");
    ClickKeys("[MC] 5 [/] 0 [=]");
    EXPECT_EQ(pole(), "Error: /0");
    EXPECT_EQ(indicator(), "");
    // After the error the 7 has to begin a new number, neither extending the message nor the
    // earlier 5.
    ClickKeys("[+] [undo] 7");
    EXPECT_EQ(pole(), "7");
}

// The overflow of the fortieth 9 is shown by the failure display, and the page goes on.
TEST_F(CalculatorPageTest, OverflowIsShownInTheFailureDisplay)
{
    // Has to exist before the keys are clicked, since a modal box holds up the click that raised
    // it until it is closed.
    ModalBoxCloser boxes;
    ClickKeys(std::string(40, '9'));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "Mirvane");
    EXPECT_EQ(boxes.boxes()[0].icon, int(QMessageBox::Critical));
    EXPECT_FALSE(boxes.boxes()[0].text.isEmpty());
    // The digit that failed is not added: 40 were clicked and 39 remain.
    EXPECT_EQ(pole(), QString(39, '9'));

    // After CE the sum is 0 + 2 = 2. The box count is still one, so recovering raised no second
    // failure.
    ClickKeys("[CE] [+] 2 [=]");
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(pole(), "2");
}

// A text wider than the display is cut at the left: its end, the last digits typed, stays in view.
TEST_F(CalculatorPageTest, LongTextKeepsItsEndVisible)
{
    auto *display = page.findChild<QLabel *>("pole");
    const QString tail = "1234567890";
    // Both texts end in these ten digits, so their right ends can be compared pixel by pixel. They
    // are set on the label directly, past the calculator.
    display->setText(tail);
    const QImage shortText = display->grab().toImage();
    display->setText(QString(tail).repeated(5));
    const QImage longText = display->grab().toImage();
    // Guards the test itself: if the 50 characters fitted into the display, nothing would be cut
    // and the comparison would prove nothing.
    ASSERT_GT(display->fontMetrics().horizontalAdvance(display->text()), display->width());

    // The strip is measured back from the right edge of the display and is 4 pixels wider than the
    // ten digits, so they are compared whole.
    const int tailWidth = display->fontMetrics().horizontalAdvance(tail) + 4;
    const QRect rightEnd(display->width() - tailWidth, 0, tailWidth, display->height());
    EXPECT_EQ(shortText.copy(rightEnd), longText.copy(rightEnd));
}

}  // namespace
