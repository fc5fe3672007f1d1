// The calculator page for a screen reader and for other programs: the names of its keys and
// fields, the display read and announced as it changes, and the display's "Копировать".

#include "pages/calculator/calculator_page.h"
#include "tests/calculator/key_notation.h"
#include "tests/support/accessibility_events.h"
#include "tests/support/context_menu.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

class CalculatorReadoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    QLabel *label(const char *name) const { return page.findChild<QLabel *>(name); }
    void ClickKeys(const std::string &sequence)
    {
        for (CalculatorKey key : ParseKeys(sequence))
            page.findChild<QToolButton *>(QString::fromUtf8(ControlOf(key)))->click();
    }

    CalculatorPage page{nullptr};
};

QString accessibleText(QObject *object, QAccessible::Text which)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(which) : QStringLiteral("<no interface>");
}

TEST_F(CalculatorReadoutTest, EveryKeyAndFieldHasItsRussianName)
{
    const struct {
        const char *control;
        const char *name;
    } names[] = {
        {"kalk_0", "ноль"},        {"kalk_1", "один"},
        {"kalk_2", "два"},         {"kalk_3", "три"},
        {"kalk_4", "четыре"},      {"kalk_5", "пять"},
        {"kalk_6", "шесть"},       {"kalk_7", "семь"},
        {"kalk_8", "восемь"},      {"kalk_9", "девять"},
        {"kalk_point", "запятая"}, {"kalk_p_or_m", "сменить знак"},
        {"kalk_plus", "плюс"},     {"kalk_minus", "минус"},
        {"kalk_umn", "умножить"},  {"kalk_del", "разделить"},
        {"kalk_sqrt", "квадратный корень"}, {"kalk_ravno", "равно"},
        {"kalk_clear", "сбросить"}, {"kalk_undo", "отменить или вернуть"},
        {"kalk_mem_p", "прибавить к памяти"}, {"kalk_mem_m", "вычесть из памяти"},
        {"kalk_mem_r", "вызвать из памяти"}, {"kalk_mem_c", "очистить память"},
        {"kalk_sin", "синус"},     {"kalk_cos", "косинус"},
        {"kalk_tg", "тангенс"},    {"kalk_ctg", "котангенс"},
        {"pole", "результат"},     {"M_StaticText", "индикатор памяти"},
    };
    for (const auto &entry : names) {
        SCOPED_TRACE(entry.control);
        QWidget *control = page.findChild<QWidget *>(entry.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(accessibleText(control, QAccessible::Name), QString::fromUtf8(entry.name));
    }
}

// The name says what the display is; its value and its text say what it shows.
TEST_F(CalculatorReadoutTest, TheDisplayOffersWhatItShows)
{
    for (const char *keys : {"2,5", "1 [/] 0 [=]", "[CE] 7 [+/-]"}) {
        SCOPED_TRACE(keys);
        ClickKeys(keys);
        QAccessibleInterface *display = QAccessible::queryAccessibleInterface(label("pole"));
        ASSERT_NE(display, nullptr);
        const QString shown = label("pole")->text();
        EXPECT_EQ(display->text(QAccessible::Name), "результат");
        EXPECT_EQ(display->text(QAccessible::Value), shown);
        EXPECT_EQ(display->role(), QAccessible::StaticText);
        EXPECT_TRUE(display->state().readOnly);
        QAccessibleTextInterface *text = display->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->characterCount(), shown.size());
        EXPECT_EQ(text->text(0, text->characterCount()), shown);
        EXPECT_EQ(text->text(-5, 100), shown);
        // Right-aligned: the last character lies inside the display, near its right edge.
        const QRect last = text->characterRect(text->characterCount() - 1);
        const QRect area(label("pole")->mapToGlobal(QPoint(0, 0)), label("pole")->size());
        EXPECT_TRUE(area.contains(last)) << shown.toStdString();
        EXPECT_GT(last.left(), area.center().x());
        EXPECT_EQ(text->offsetAtPoint(last.center()), text->characterCount() - 1);
        EXPECT_EQ(text->characterRect(text->characterCount()), QRect());
    }
}

TEST_F(CalculatorReadoutTest, TheDisplayAndTheIndicatorAnnounceTheirNewText)
{
    AccessibilityRecorder recorder;
    ASSERT_TRUE(recorder.active());
    ClickKeys("2,5 [M+] [+] [MC]");
    const struct {
        const char *removed, *inserted;
    } display[] = {{"0", "2"}, {"2", "2,"}, {"2,", "2,5"}};
    const auto updates = recorder.of(label("pole"), QAccessible::TextUpdated);
    ASSERT_EQ(updates.size(), std::size(display));  // [M+], [+] and [MC] leave the display as it is
    for (std::size_t i = 0; i < updates.size(); ++i) {
        EXPECT_EQ(updates[i].removed, QString::fromUtf8(display[i].removed));
        EXPECT_EQ(updates[i].inserted, QString::fromUtf8(display[i].inserted));
    }
    const auto indicator = recorder.of(label("M_StaticText"), QAccessible::TextUpdated);
    ASSERT_EQ(indicator.size(), 2u);
    EXPECT_EQ(indicator[0].inserted, "M");
    EXPECT_EQ(indicator[1].removed, "M");
    EXPECT_EQ(indicator[1].inserted, "");
}

TEST_F(CalculatorReadoutTest, CopyPutsTheDisplayTextOnTheClipboardAsShown)
{
    const struct {
        const char *keys;
        const char *copied;
    } cases[] = {
        {"2,5", "2,5"},
        {"[CE] 0,1 [+/-]", "-0,1"},
        {"[CE] 1 [/] 3 [=]", "0,333333343267441"},
        {"[CE] 1 [/] 0 [=]", "Error: /0"},
        {"[CE] 5,", "5,"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        ClickKeys(c.keys);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const ContextMenuChoice choice = ChooseFromContextMenu(label("pole"), "Копировать");
        EXPECT_EQ(choice.offered, QStringList{"Копировать"});
        EXPECT_TRUE(choice.chosen);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.copied));
        EXPECT_EQ(label("pole")->text(), QString::fromUtf8(c.copied));  // the display stays
    }
}

TEST_F(CalculatorReadoutTest, ClosingTheMenuCopiesNothing)
{
    ClickKeys("42");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(ChooseFromContextMenu(label("pole"), QString()).chosen);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

}  // namespace
