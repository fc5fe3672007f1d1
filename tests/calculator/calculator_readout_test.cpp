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

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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
        {"kalk_0", "0"},
        {"kalk_1", "1"},
        {"kalk_2", "2"},
        {"kalk_3", "3"},
        {"kalk_4", "4"},
        {"kalk_5", "5"},
        {"kalk_6", "6"},
        {"kalk_7", "7"},
        {"kalk_8", "8"},
        {"kalk_9", "9"},
        {"kalk_point", ", запятая"},
        {"kalk_p_or_m", "+/-, сменить знак"},
        {"kalk_plus", "+, плюс"},
        {"kalk_minus", "-, минус"},
        {"kalk_umn", "*, умножить"},
        {"kalk_del", "/, разделить"},
        {"kalk_sqrt", "sqrt, квадратный корень"},
        {"kalk_ravno", "=, равно"},
        {"kalk_clear", "CE, сбросить"},
        {"kalk_undo", "undo, отменить или вернуть"},
        {"kalk_mem_p", "M+, прибавить к памяти"},
        {"kalk_mem_m", "M-, вычесть из памяти"},
        {"kalk_mem_r", "MR, вызвать из памяти"},
        {"kalk_mem_c", "MC, очистить память"},
        {"kalk_sin", "sin, синус"},
        {"kalk_cos", "cos, косинус"},
        {"kalk_tg", "tg, тангенс"},
        {"kalk_ctg", "ctg, котангенс"},
        {"pole", "результат"},
        {"M_StaticText", "индикатор памяти"},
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
        EXPECT_EQ(display->role(), QAccessible::EditableText);  // a read-only field that holds the focus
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

// Orca speaks neither a label's text changes nor those of a field nobody typed into, but it speaks
// every new description and name of the focused object: the display's description is what it
// shows, its name tells whether the memory holds a number.
TEST_F(CalculatorReadoutTest, TheDisplaysDescriptionAndNameCarryEachNewResultAndTheMemory)
{
    AccessibilityRecorder recorder;
    ASSERT_TRUE(recorder.active());
    ClickKeys("1 2 [+] 3 [=] [M+] [/] 0 [=] [MC]");
    std::vector<std::string> descriptions, names;
    for (const SeenAccessibilityEvent &event : recorder.events()) {
        if (event.object != label("pole"))
            continue;
        if (event.type == QAccessible::DescriptionChanged)
            descriptions.push_back(label("pole")->accessibleDescription().toStdString());
        if (event.type == QAccessible::NameChanged)
            names.push_back(label("pole")->accessibleName().toStdString());
    }
    // The texts are read after the whole sequence, so only the events are counted here; the texts
    // after each key are checked below.
    EXPECT_EQ(descriptions.size(), 6u);  // 1, 12, 3, 15, 0, Error: /0
    EXPECT_EQ(names.size(), 1u);         // [M+]; the error lock refuses [MC]

    CalculatorPage fresh;
    const struct {
        const char *keys, *description, *name;
    } steps[] = {
        {"1", "1", "результат"},
        {"2", "12", "результат"},
        {"[+]", "12", "результат"},
        {"3", "3", "результат"},
        {"[=]", "15", "результат"},
        {"[M+]", "15", "результат, память M"},
        {"[/]", "15", "результат, память M"},
        {"0", "0", "результат, память M"},
        {"[=]", "Error: /0", "результат, память M"},
        {"[CE]", "0", "результат, память M"},
        {"[MC]", "0", "результат"},
    };
    auto *display = fresh.findChild<QLabel *>("pole");
    for (const auto &step : steps) {
        SCOPED_TRACE(step.keys);
        for (CalculatorKey key : ParseKeys(step.keys))
            fresh.findChild<QToolButton *>(QString::fromUtf8(ControlOf(key)))->click();
        EXPECT_EQ(display->accessibleDescription().toStdString(), step.description);
        EXPECT_EQ(accessibleText(display, QAccessible::Description).toStdString(), step.description);
        EXPECT_EQ(accessibleText(display, QAccessible::Name).toStdString(), step.name);
        EXPECT_EQ(accessibleText(display, QAccessible::Value), display->text());
    }
}

// Orca speaks the focused display when its value changes, reading the line it shows run by run:
// the value is the number shown (NaN for a message), the line and its one run the whole text.
TEST_F(CalculatorReadoutTest, TheDisplaysValueIsTheNumberShownAndItsLineTheWholeText)
{
    AccessibilityRecorder recorder;
    ASSERT_TRUE(recorder.active());
    auto *display = label("pole");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(display);
    ASSERT_NE(accessible, nullptr);
    QAccessibleValueInterface *value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    QAccessibleTextInterface *text = accessible->textInterface();
    const struct {
        const char *keys;
        double number;  // NaN: a message
    } steps[] = {{"1", 1},
                 {"2", 12},
                 {"[+] 3", 3},
                 {"[=]", 15},
                 {"[/] 0", 0},
                 {"[=]", std::numeric_limits<double>::quiet_NaN()},
                 {"[CE] 2,5 [+/-]", -2.5}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.keys);
        recorder.clear();
        ClickKeys(step.keys);
        const QString shown = display->text();
        const double current = value->currentValue().toDouble();
        if (std::isnan(step.number))
            EXPECT_TRUE(std::isnan(current)) << current;
        else
            EXPECT_EQ(current, step.number);
        EXPECT_FALSE(recorder.of(display, QAccessible::ValueChanged).empty());
        for (int offset : {0, int(shown.size()) - 1, int(shown.size())}) {
            int start = -1, end = -1;
            EXPECT_EQ(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), shown);
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, shown.size());
        }
        int start = -1, end = -1;
        text->attributes(shown.size() - 1, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, shown.size());
        text->attributes(shown.size() + 3, &start, &end);
        EXPECT_EQ(start, shown.size());
        EXPECT_EQ(end, shown.size());
    }
    // A number beyond the double range is infinite, not undefined.
    display->setText(QStringLiteral("1E400"));
    EXPECT_EQ(value->currentValue().toDouble(), std::numeric_limits<double>::infinity());
    display->setText(QStringLiteral("-1E400"));
    EXPECT_EQ(value->currentValue().toDouble(), -std::numeric_limits<double>::infinity());
    // The memory indicator, which takes no focus, offers no value.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label("M_StaticText"))->valueInterface(), nullptr);
}

// The display takes the keyboard focus, which a label lays out through a text document; it must
// still draw exactly as the plain label it was, a text too wide for it included (its end in view).
TEST_F(CalculatorReadoutTest, TheFocusableDisplayDrawsAsALabelWithoutFocus)
{
    auto *display = label("pole");
    ASSERT_NE(display->focusPolicy(), Qt::NoFocus);
    QLabel plain(display->parentWidget());
    plain.setGeometry(display->geometry());
    plain.setFont(display->font());
    plain.setPalette(display->palette());
    plain.setAutoFillBackground(display->autoFillBackground());
    plain.setFrameShape(display->frameShape());
    plain.setFrameShadow(display->frameShadow());
    plain.setLineWidth(display->lineWidth());
    plain.setTextFormat(Qt::PlainText);
    plain.setAlignment(display->alignment());
    plain.setFocusPolicy(Qt::NoFocus);
    display->setFocus();
    for (const QString &text : {QString("0"), QString("-2,5E-7"), QString("Error: /0"), QString(),
                                QString("1234567890").repeated(5), QString("1,2,3 ") + QChar(0x05D0)}) {
        SCOPED_TRACE(text.toStdString());
        display->setText(text);
        plain.setText(text);
        EXPECT_EQ(display->grab().toImage(), plain.grab().toImage());
    }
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
