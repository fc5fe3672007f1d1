// Mirvane worked from the keyboard in its real window. Every speed button has keys that click it
// while its page is in front (the buttons themselves still take no focus); a text field keeps its
// standard editing keys; each key is named in its button's tooltip and accessible description.
// Pages are brought to the front by a click on their tab, and keys are typed into whatever widget
// has the keyboard focus, as a user's keyboard does.

#include "app/main_window.h"
#include "pages/calculator/calculator_page.h"
#include "pages/formula_sheet/formula_page.h"
#include "pages/plotter/graphics_page.h"
#include "platform/button_keys.h"
#include "plot/agraph.h"
#include "tests/calculator/key_notation.h"
#include "tests/calculator/sequence_cases.h"
#include "tests/support/test_pictures.h"
#include "tests/support/modal_boxes.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Keystroke {
    int key;  // a Qt::Key, or the code of a Cyrillic letter key (its capital letter)
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

std::string Describe(const Keystroke &stroke)
{
    return QKeySequence(QKeyCombination(stroke.modifiers, Qt::Key(stroke.key)))
        .toString(QKeySequence::PortableText)
        .toStdString();
}

constexpr Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;

// What a user types for each calculator key. The n-th use of a key in a row types its n-th way
// (round and round), so the rows type every way of every key.
const std::map<CalculatorKey, std::vector<Keystroke>> &TypedKeys()
{
    static const std::map<CalculatorKey, std::vector<Keystroke>> keys = [] {
        std::map<CalculatorKey, std::vector<Keystroke>> k;
        for (int digit = 0; digit <= 9; ++digit)
            k[CalculatorKey(int(CalculatorKey::Digit0) + digit)] = {{Qt::Key_0 + digit},
                                                                    {Qt::Key_0 + digit, keypad}};
        k[CalculatorKey::Comma] = {
            {Qt::Key_Comma}, {Qt::Key_Period}, {Qt::Key_Comma, keypad}, {Qt::Key_Period, keypad}};
        k[CalculatorKey::Sign] = {{Qt::Key_F9}};
        k[CalculatorKey::Clear] = {{Qt::Key_Escape}};
        k[CalculatorKey::Plus] = {{Qt::Key_Plus}, {Qt::Key_Plus, keypad}};
        k[CalculatorKey::Minus] = {{Qt::Key_Minus}, {Qt::Key_Minus, keypad}};
        k[CalculatorKey::Multiply] = {{Qt::Key_Asterisk}, {Qt::Key_Asterisk, keypad}};
        k[CalculatorKey::Divide] = {{Qt::Key_Slash}, {Qt::Key_Slash, keypad}};
        k[CalculatorKey::Equals] = {{Qt::Key_Return}, {Qt::Key_Enter, keypad}, {Qt::Key_Equal}};
        k[CalculatorKey::Sqrt] = {{Qt::Key_At}};
        k[CalculatorKey::Sin] = {{Qt::Key_S}};
        k[CalculatorKey::Cos] = {{Qt::Key_O}};
        k[CalculatorKey::Tg] = {{Qt::Key_T}};
        k[CalculatorKey::Ctg] = {{Qt::Key_G}};
        k[CalculatorKey::MemPlus] = {{Qt::Key_P, ctrl}};
        k[CalculatorKey::MemMinus] = {{Qt::Key_Q, ctrl}};
        k[CalculatorKey::MemRecall] = {{Qt::Key_R, ctrl}};
        k[CalculatorKey::MemClear] = {{Qt::Key_L, ctrl}};
        k[CalculatorKey::Undo] = {{Qt::Key_Backspace}, {Qt::Key_Z, ctrl}};
        return k;
    }();
    return keys;
}

// Every field of the calculator's state, and the two texts the page shows.
std::string StateOf(const Calculator &c, const QString &display, const QString &indicator)
{
    std::ostringstream out;
    out << "display \"" << display.toStdString() << "\" indicator \"" << indicator.toStdString() << "\" acc "
        << c.kalk_acc << " memory " << c.kalk_memory << " undo " << c.kalk_undo_value << '/'
        << c.kalk_undo_acc << '/' << c.kalk_undo_op << '/' << c.kalk_undo_typing << " redo "
        << c.kalk_redo_value << '/' << c.kalk_redo_acc << '/' << c.kalk_redo_op << '/' << c.kalk_redo_typing
        << " op " << c.kalk_op << " typing " << c.kalk_typing << " undone " << c.kalk_undone << " error "
        << c.kalk_error << " fraction " << c.kalk_fraction << " comma " << c.kalk_comma_typed << " engine \""
        << c.display << "\" \"" << c.indicator << '"';
    return out.str();
}

// Fifteen small sheets, so that every sheet loads.
class SheetFolder {
public:
    SheetFolder()
    {
        for (int n = 1; n <= 15; ++n)
            WriteBytes(m_dir.filePath(QString("matematic%1.jpg").arg(n)), MakeJpeg(QSize(100 + n, 40)));
    }
    QString path() const { return m_dir.path() + "/"; }

private:
    QTemporaryDir m_dir;
};

// The main window as the program shows it.
class Window {
public:
    explicit Window(const QString &folder) : form(nullptr, folder) { form.show(); }

    void Activate()
    {
        if (QApplication::activeWindow() == &form)
            return;
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QTabWidget *Pages() const { return form.findChild<QTabWidget *>("PageControl1"); }
    // A click on the page's tab.
    void BringToFront(const char *page)
    {
        QTabWidget *pages = Pages();
        const int index = pages->indexOf(form.findChild<QWidget *>(page));
        ASSERT_GE(index, 0) << page;
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
        ASSERT_EQ(pages->currentIndex(), index) << page;
    }
    void Type(const Keystroke &stroke)
    {
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = focus ? focus : &form;
        if (stroke.key < 0x0400 || stroke.key > 0x04ff) {
            QTest::keyClick(target, Qt::Key(stroke.key), stroke.modifiers);
            return;
        }
        // A Cyrillic letter key, which QTest cannot spell: its code and its small letter.
        const QString letter = QString(QChar(stroke.key)).toLower();
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key(stroke.key), letter, stroke.modifiers);
        QTest::sendKeyEvent(QTest::Release, target, Qt::Key(stroke.key), letter, stroke.modifiers);
    }
    template <typename Control = QWidget>
    Control *Find(const char *name) const
    {
        auto *found = form.findChild<Control *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void ClickKey(CalculatorKey key)
    {
        QTest::mouseClick(Find<QToolButton>(std::string(ControlOf(key)).c_str()), Qt::LeftButton);
    }
    std::string CalculatorState() const
    {
        return StateOf(form.kalkulator()->calculator(), Find<QLabel>("pole")->text(),
                       Find<QLabel>("M_StaticText")->text());
    }

    TForm1 form;
};

std::vector<QString> TextsFrom(const ModalBoxCloser &boxes, std::size_t first)
{
    std::vector<QString> texts;
    for (std::size_t i = first; i < boxes.boxes().size(); ++i)
        texts.push_back(boxes.boxes()[i].title + ": " + boxes.boxes()[i].text);
    return texts;
}

std::vector<SequenceCase> AllRows()
{
    std::vector<SequenceCase> rows;
    for (const auto &table : {EntryCases(), ArithmeticCases(), FunctionCases(), MemoryAndUndoCases()})
        rows.insert(rows.end(), table.begin(), table.end());
    // The long run of the page's click test, every key in one go.
    rows.push_back({"12 [+] 3 [=] [M+] 4 [-] 5,5 [*] [+/-] 6 [/] 7 [=] [undo] [undo] [MR] [sqrt] [sin] [cos] "
                    "[tg] [ctg] [M-] 89 [MC] [CE] 0 [/] [=] 3 [+] [,] 1 [=]",
                    "4", ""});
    return rows;
}

// One window is worked with the mouse, the other from the keyboard, every third key there clicked
// with the mouse instead; after each key both show the same and hold the same state, and bring
// up the same failure boxes. The keyboard stays with the display throughout.
class CalculatorFromTheKeyboard : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(CalculatorFromTheKeyboard, TypedKeysDoWhatTheClickedOnesDoKeyByKey)
{
    const SequenceCase &row = GetParam();
    QTemporaryDir folder;
    Window clicked(folder.path() + "/");
    Window typed(folder.path() + "/");
    clicked.BringToFront("kalkulator");
    typed.Activate();
    typed.BringToFront("kalkulator");
    QWidget *display = typed.Find("pole");
    ASSERT_EQ(QApplication::focusWidget(), display);

    ModalBoxCloser boxes;
    std::map<CalculatorKey, std::size_t> uses;
    const std::vector<CalculatorKey> keys = ParseKeys(row.keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const CalculatorKey key = keys[i];
        std::size_t seen = boxes.boxes().size();
        clicked.ClickKey(key);
        const std::vector<QString> clickedBoxes = TextsFrom(boxes, seen);

        // A failure box of either window takes the activation with it; a window system gives it
        // back to the window below, which here may be the other one.
        typed.Activate();
        seen = boxes.boxes().size();
        std::string how;
        if (i % 3 == 2) {
            how = "clicked";
            typed.ClickKey(key);
        } else {
            const std::vector<Keystroke> &ways = TypedKeys().at(key);
            const Keystroke &stroke = ways[uses[key]++ % ways.size()];
            how = "typed " + Describe(stroke);
            typed.Type(stroke);
        }
        SCOPED_TRACE("key " + std::to_string(i) + " [" + std::string(ControlOf(key)) + "] " + how);
        ASSERT_EQ(TextsFrom(boxes, seen), clickedBoxes);
        ASSERT_EQ(typed.CalculatorState(), clicked.CalculatorState());
        typed.Activate();
        ASSERT_EQ(QApplication::focusWidget(), display);
    }
    EXPECT_EQ(typed.Find<QLabel>("pole")->text().toStdString(), row.display);
    EXPECT_EQ(typed.Find<QLabel>("M_StaticText")->text().toStdString(), row.indicator);
}

INSTANTIATE_TEST_SUITE_P(CalculatorRows, CalculatorFromTheKeyboard, ::testing::ValuesIn(AllRows()));

// A typed key shows its calculator key pressed for a moment, as a click does; a mouse press on the
// key meanwhile is not cut short by the end of that moment.
TEST(CalculatorKeyboard, ATypedKeyShowsItsKeyPressedForAMoment)
{
    QTemporaryDir folder;
    Window window(folder.path() + "/");
    window.Activate();
    window.BringToFront("kalkulator");
    auto *seven = window.Find<QToolButton>("kalk_7");
    auto *plus = window.Find<QToolButton>("kalk_plus");
    // A button holds other children too, as its style and its tooltip give it on a real screen.
    new QObject(seven);
    new QTimer(plus);
    window.Type({Qt::Key_7});
    EXPECT_TRUE(seven->isDown());
    EXPECT_FALSE(plus->isDown());
    window.Type({Qt::Key_Plus});
    EXPECT_TRUE(plus->isDown());
    QTRY_VERIFY_WITH_TIMEOUT(!seven->isDown() && !plus->isDown(), 5000);
    EXPECT_EQ(window.Find<QLabel>("pole")->text(), "7");

    window.Type({Qt::Key_7});
    QTest::mousePress(seven, Qt::LeftButton);
    QTest::qWait(3 * KeyPressShownMs);
    EXPECT_TRUE(seven->isDown());
    QTest::mouseRelease(seven, Qt::LeftButton);
    EXPECT_FALSE(seven->isDown());
    EXPECT_EQ(window.Find<QLabel>("pole")->text(), "77");
}

// Ctrl+C on the focused display copies the number shown, as its menu's "Копировать" does, which
// names the key.
TEST(CalculatorKeyboard, CtrlCOnTheDisplayCopiesTheNumberShown)
{
    QTemporaryDir folder;
    Window window(folder.path() + "/");
    window.Activate();
    window.BringToFront("kalkulator");
    for (const Keystroke &stroke :
         {Keystroke{Qt::Key_1}, Keystroke{Qt::Key_2}, Keystroke{Qt::Key_Comma}, Keystroke{Qt::Key_5}})
        window.Type(stroke);
    QGuiApplication::clipboard()->setText("before");
    ASSERT_EQ(QApplication::focusWidget(), window.Find("pole"));
    window.Type({Qt::Key_C, ctrl});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12,5");
    EXPECT_EQ(window.Find<QLabel>("pole")->text(), "12,5");
    EXPECT_EQ(window.Find<QAction>("pole_copy")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));

    // Only the focused display copies: from the tab bar Ctrl+C does nothing.
    QGuiApplication::clipboard()->setText("before");
    window.Pages()->tabBar()->setFocus();
    window.Type({Qt::Key_C, ctrl});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

// As the program starts, the pages not in front are built when first shown; their keys come with
// them.
TEST(LaterPages, HaveTheirKeysFromTheirFirstShowing)
{
    SheetFolder sheets;
    TForm1 form(nullptr, sheets.path(), PageBuilding::AfterFirstFrame);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *pages = form.findChild<QTabWidget *>("PageControl1");
    const std::pair<const char *, Keystroke> firstKeys[] = {{"kalkulator", {Qt::Key_7}},
                                                            {"phormuls_page", {Qt::Key_PageDown}},
                                                            {"Graphics_page", {Qt::Key_2, ctrl}}};
    for (const auto &[page, stroke] : firstKeys) {
        const int index = pages->indexOf(form.findChild<QWidget *>(page));
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
        ASSERT_EQ(pages->currentIndex(), index);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(stroke.key), stroke.modifiers);
    }
    EXPECT_EQ(form.findChild<QLabel *>("pole")->text(), "7");
    EXPECT_EQ(form.phormuls_page()->img_number, 2);
    EXPECT_EQ(form.Graphics_page()->Graph()->CurveCount(), 1);
}

// The keys of the other pages, each row from a fresh window: the page brought to the front, a
// control focused (or the focus left where the page puts it), texts set, keys typed; then what the
// window shows.
struct PageKeyCase {
    const char *what;
    const char *page;
    const char *focus;  // nullptr: where the page puts it; "tabs": the tab bar
    std::vector<std::pair<const char *, const char *>> texts;
    std::vector<Keystroke> keys;
    std::vector<std::pair<const char *, std::string>> expected;
};

void PrintTo(const PageKeyCase &c, std::ostream *os)
{
    *os << c.what;
}

// What the window shows, by the names the rows use: a control's text, the sheet on show and its
// stepping buttons, the number of curves, the page in front, the focused control, the boxes.
std::string Shown(const Window &window, const std::string &what, const ModalBoxCloser &boxes)
{
    TForm1 &form = const_cast<TForm1 &>(window.form);
    if (what == "sheet")
        return std::to_string(form.phormuls_page()->img_number);
    if (what == "next" || what == "prev")
        return window.Find<QToolButton>(what == "next" ? "Button_Next" : "Button_Prev")->isEnabled() ? "on"
                                                                                                     : "off";
    if (what == "curves")
        return std::to_string(form.Graphics_page()->Graph()->CurveCount());
    if (what == "front")
        return window.Pages()->currentWidget()->objectName().toStdString();
    if (what == "focus")
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none";
    if (what == "boxes")
        return std::to_string(boxes.boxes().size());
    if (auto *edit = form.findChild<QLineEdit *>(QString::fromStdString(what)))
        return edit->text().toStdString();
    if (auto *label = form.findChild<QLabel *>(QString::fromStdString(what)))
        return label->text().toStdString();
    return "<nothing called " + what + ">";
}

const Keystroke enter{Qt::Key_Enter, keypad};
const Keystroke ret{Qt::Key_Return};
const Keystroke pageDown{Qt::Key_PageDown};
const Keystroke pageUp{Qt::Key_PageUp};
const Keystroke right{Qt::Key_Right};
const Keystroke left{Qt::Key_Left};

Keystroke Ctrl(int key)
{
    return {key, ctrl};
}

const std::vector<std::pair<const char *, const char *>> solvable = {
    {"Disk_a", "1"}, {"Disk_b", "-3"}, {"Disk_c", "2"}};
const std::vector<std::pair<const char *, std::string>> solved = {
    {"Disk_D", "1"}, {"Disk_x1", "2"}, {"Disk_x2", "1"}};

std::vector<std::pair<const char *, std::string>>
With(std::vector<std::pair<const char *, std::string>> base,
     const std::vector<std::pair<const char *, std::string>> &more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

std::vector<PageKeyCase> PageKeyCases()
{
    return {
        // "Дискриминант": Enter in a coefficient field does what OK does, failure box included.
        {"Return in a= solves",
         "Diskriminant",
         "Disk_a",
         solvable,
         {ret},
         With(solved, {{"focus", "Disk_a"}})},
        {"keypad Enter in b= solves",
         "Diskriminant",
         "Disk_b",
         solvable,
         {enter},
         With(solved, {{"focus", "Disk_b"}})},
        {"Return in c= solves", "Diskriminant", "Disk_c", solvable, {ret}, solved},
        {"Return in D= solves nothing",
         "Diskriminant",
         "Disk_D",
         solvable,
         {ret},
         {{"Disk_D", ""}, {"Disk_x1", ""}}},
        {"Return on a text that is no number shows the failure box",
         "Diskriminant",
         "Disk_b",
         {{"Disk_b", "abc"}},
         {ret},
         {{"boxes", "1"}, {"Disk_D", ""}, {"Disk_b", "abc"}}},
        {"the calculator's keys type into a field",
         "Diskriminant",
         "Disk_a",
         {{"Disk_a", ""}},
         {{Qt::Key_5}, {Qt::Key_Plus}, {Qt::Key_Escape}, {Qt::Key_P, ctrl}},
         {{"Disk_a", "5+"}, {"pole", "0"}, {"M_StaticText", ""}}},

        // "Графики": Ctrl+1, Ctrl+2 and Ctrl+Delete, from the plot and from a field alike.
        {"Ctrl+2 on the plot draws curve 2",
         "Graphics_page",
         nullptr,
         {},
         {Ctrl(Qt::Key_2)},
         {{"curves", "1"}, {"focus", "Graph"}}},
        {"Ctrl+2 in b= draws and leaves the field as it was",
         "Graphics_page",
         "b_txt",
         {{"b_txt", "2"}},
         {Ctrl(Qt::Key_2)},
         {{"curves", "1"}, {"focus", "b_txt"}, {"b_txt", "2"}}},
        {"Ctrl+1 and Ctrl+2 add a curve each",
         "Graphics_page",
         "a_txt",
         {},
         {Ctrl(Qt::Key_1), Ctrl(Qt::Key_2)},
         {{"curves", "2"}}},
        {"keypad Ctrl+1 adds a curve",
         "Graphics_page",
         nullptr,
         {},
         {{Qt::Key_1, ctrl | keypad}},
         {{"curves", "1"}}},
        {"Ctrl+Delete clears",
         "Graphics_page",
         nullptr,
         {},
         {Ctrl(Qt::Key_2), Ctrl(Qt::Key_1), Ctrl(Qt::Key_Delete)},
         {{"curves", "0"}}},
        {"Ctrl+Delete clears from a field too",
         "Graphics_page",
         "Xmin_txt",
         {},
         {Ctrl(Qt::Key_2), Ctrl(Qt::Key_Delete)},
         {{"curves", "0"}, {"Xmin_txt", "-10"}}},
        {"Ctrl+2 on a text that is no number shows the failure box",
         "Graphics_page",
         "c_txt",
         {{"c_txt", "x"}},
         {Ctrl(Qt::Key_2)},
         {{"boxes", "1"}, {"curves", "0"}}},
        {"the sheet keys type into a field",
         "Graphics_page",
         "d_txt",
         {{"d_txt", ""}},
         {{Qt::Key_1}, pageDown, {Qt::Key_T}},
         {{"d_txt", "1t"}, {"sheet", "1"}}},

        // "Формулы": stepping, topics and numbers.
        {"Page Down steps forward",
         "phormuls_page",
         nullptr,
         {},
         {pageDown},
         {{"sheet", "2"},
          {"prev", "on"},
          {"focus", "Image_Formuls"},
          {"StaticText_img_name", "img name: matematic2.jpg"}}},
        {"Page Up steps back",
         "phormuls_page",
         nullptr,
         {},
         {pageDown, pageDown, pageDown, pageUp},
         {{"sheet", "3"}}},
        {"Page Up on sheet 1 does nothing",
         "phormuls_page",
         nullptr,
         {},
         {pageUp},
         {{"sheet", "1"}, {"prev", "off"}}},
        {"the arrows on the sheet step",
         "phormuls_page",
         nullptr,
         {},
         {right, right, left},
         {{"sheet", "2"}, {"focus", "Image_Formuls"}}},
        {"the left arrow back to sheet 1",
         "phormuls_page",
         nullptr,
         {},
         {right, left},
         {{"sheet", "1"}, {"prev", "off"}}},
        {"digits choose sheets 1 to 9", "phormuls_page", nullptr, {}, {{Qt::Key_7}}, {{"sheet", "7"}}},
        {"a keypad digit too", "phormuls_page", nullptr, {}, {{Qt::Key_9, keypad}}, {{"sheet", "9"}}},
        {"0 chooses sheet 10", "phormuls_page", nullptr, {}, {{Qt::Key_0}}, {{"sheet", "10"}}},
        {"Ctrl+1 chooses sheet 11",
         "phormuls_page",
         nullptr,
         {},
         {Ctrl(Qt::Key_1)},
         {{"sheet", "11"}, {"curves", "0"}}},
        {"Ctrl+5 chooses sheet 15, the last",
         "phormuls_page",
         nullptr,
         {},
         {Ctrl(Qt::Key_5), pageDown},
         {{"sheet", "15"}, {"next", "off"}}},
        {"1 goes back to the first sheet",
         "phormuls_page",
         nullptr,
         {},
         {Ctrl(Qt::Key_3), {Qt::Key_1}},
         {{"sheet", "1"}, {"prev", "off"}}},
        {"T for trigonometry", "phormuls_page", nullptr, {}, {{Qt::Key_T}}, {{"sheet", "5"}}},
        {"Cyrillic Т for trigonometry", "phormuls_page", nullptr, {}, {{0x0422}}, {{"sheet", "5"}}},
        {"L for logarithms", "phormuls_page", nullptr, {}, {{Qt::Key_L}}, {{"sheet", "3"}}},
        {"Cyrillic Л for logarithms", "phormuls_page", nullptr, {}, {{0x041B}}, {{"sheet", "3"}}},
        {"P for the derivative", "phormuls_page", nullptr, {}, {{Qt::Key_P}}, {{"sheet", "14"}}},
        {"Cyrillic П for the derivative", "phormuls_page", nullptr, {}, {{0x041F}}, {{"sheet", "14"}}},
        {"Page Down from the tab bar",
         "phormuls_page",
         "tabs",
         {},
         {pageDown},
         {{"sheet", "2"}, {"focus", "qt_tabwidget_tabbar"}}},
        {"the arrows on the tab bar choose the page",
         "phormuls_page",
         "tabs",
         {},
         {right},
         {{"sheet", "1"}, {"front", "Diskriminant"}}},

        // "Калькулятор": the other pages' keys do nothing there.
        {"Ctrl+2 and Page Down on the calculator",
         "kalkulator",
         nullptr,
         {},
         {Ctrl(Qt::Key_2), pageDown, {Qt::Key_L}},
         {{"curves", "0"}, {"sheet", "1"}, {"pole", "0"}}},
        {"Enter on the calculator's tab bar is its =",
         "kalkulator",
         "tabs",
         {},
         {{Qt::Key_2}, {Qt::Key_Asterisk}, {Qt::Key_3}, ret},
         {{"pole", "6"}, {"focus", "qt_tabwidget_tabbar"}}},
    };
}

class PageKeys : public ::testing::TestWithParam<PageKeyCase> {};

TEST_P(PageKeys, DoWhatTheirButtonsDo)
{
    const PageKeyCase &row = GetParam();
    SheetFolder sheets;
    Window window(sheets.path());
    window.Activate();
    window.BringToFront(row.page);
    for (const auto &[name, text] : row.texts)
        window.Find<QLineEdit>(name)->setText(QString::fromUtf8(text));
    if (row.focus && std::string(row.focus) == "tabs")
        window.Pages()->tabBar()->setFocus(Qt::TabFocusReason);
    else if (row.focus)
        window.Find(row.focus)->setFocus(Qt::MouseFocusReason);
    ModalBoxCloser boxes;
    for (const Keystroke &stroke : row.keys) {
        window.Activate();
        window.Type(stroke);
    }
    for (const auto &[what, value] : row.expected) {
        EXPECT_EQ(Shown(window, what, boxes), value) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageKeys, ::testing::ValuesIn(PageKeyCases()));

// Each key is named in its button's tooltip and accessible description; the buttons still take
// no focus (but "График 2", a push button).
TEST(ButtonKeys, AreNamedInTooltipAndAccessibleDescription)
{
    const std::pair<const char *, const char *> named[] = {
        {"kalk_0", "Клавиша: 0"},
        {"kalk_1", "Клавиша: 1"},
        {"kalk_2", "Клавиша: 2"},
        {"kalk_3", "Клавиша: 3"},
        {"kalk_4", "Клавиша: 4"},
        {"kalk_5", "Клавиша: 5"},
        {"kalk_6", "Клавиша: 6"},
        {"kalk_7", "Клавиша: 7"},
        {"kalk_8", "Клавиша: 8"},
        {"kalk_9", "Клавиша: 9"},
        {"kalk_point", "Клавиши: «,» или «.»"},
        {"kalk_p_or_m", "Клавиша: F9"},
        {"kalk_clear", "Клавиша: Esc"},
        {"kalk_plus", "Клавиша: «+»"},
        {"kalk_minus", "Клавиша: «-»"},
        {"kalk_umn", "Клавиша: «*»"},
        {"kalk_del", "Клавиша: «/»"},
        {"kalk_ravno", "Клавиши: Enter или «=»"},
        {"kalk_sqrt", "Клавиша: «@»"},
        {"kalk_sin", "Клавиша: S"},
        {"kalk_cos", "Клавиша: O"},
        {"kalk_tg", "Клавиша: T"},
        {"kalk_ctg", "Клавиша: G"},
        {"kalk_mem_p", "Клавиша: Ctrl+P"},
        {"kalk_mem_m", "Клавиша: Ctrl+Q"},
        {"kalk_mem_r", "Клавиша: Ctrl+R"},
        {"kalk_mem_c", "Клавиша: Ctrl+L"},
        {"kalk_undo", "Клавиши: Backspace или Ctrl+Z"},
        {"Disk_OK", "Клавиша: Enter в поле a=, b= или c="},
        {"Graph1", "Клавиша: Ctrl+1"},
        {"Graph2", "Клавиша: Ctrl+2"},
        {"Graph_clear", "Клавиша: Ctrl+Delete"},
        {"Button_Next", "Клавиши: Page Down или → на листе"},
        {"Button_Prev", "Клавиши: Page Up или ← на листе"},
        {"trigonom_Button", "Клавиша: Т"},
        {"Button_log", "Клавиши: Л или L"},
        {"Button_proiz", "Клавиши: П или P"},
        {"Button_img1", "Клавиша: 1"},
        {"Button_img2", "Клавиша: 2"},
        {"Button_img3", "Клавиша: 3"},
        {"Button_img4", "Клавиша: 4"},
        {"Button_img5", "Клавиша: 5"},
        {"Button_img6", "Клавиша: 6"},
        {"Button_img7", "Клавиша: 7"},
        {"Button_img8", "Клавиша: 8"},
        {"Button_img9", "Клавиша: 9"},
        {"Button_img10", "Клавиша: 0"},
        {"Button_img11", "Клавиша: Ctrl+1"},
        {"Button_img12", "Клавиша: Ctrl+2"},
        {"Button_img13", "Клавиша: Ctrl+3"},
        {"Button_img14", "Клавиша: Ctrl+4"},
        {"Button_img15", "Клавиша: Ctrl+5"},
    };
    QTemporaryDir folder;
    Window window(folder.path() + "/");
    window.form.Graphics_page();
    window.form.phormuls_page();
    window.form.kalkulator();
    for (const auto &[name, text] : named) {
        SCOPED_TRACE(name);
        auto *button = window.Find<QAbstractButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(text));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromUtf8(text));
        if (std::string(name) != "Graph2") {
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        }
    }
}

}  // namespace
