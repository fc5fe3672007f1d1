#include "pages/calculator/calculator_page.h"

#include "platform/accessible_role.h"
#include "platform/application.h"
#include "platform/button_keys.h"
#include "platform/speed_button_look.h"
#include "ui_calculator_page.h"

#include <QClipboard>
#include <QGuiApplication>

// The ui holder is allocated here, but its widget pointers are filled in only by setupUi in
// BuildControls. The build request stands in the constructor body, after ui and m_calculator are
// initialised, because BuildControls uses both.
CalculatorPage::CalculatorPage(QWidget *parent) : BuildablePage(parent), ui(new Ui::CalculatorPage)
{
    BuildNowOrLater();
}

void CalculatorPage::BuildControls()
{
    ui->setupUi(this);
    for (QToolButton *key : findChildren<QToolButton *>())
        UseReadableFace(key);
    FitCaption(ui->kalk_undo);
    // The display holds the keyboard focus whenever the page is in front; the keys take none, so
    // a screen reader speaks every new display text.
    ui->pole->HoldFocus();
    FocusWhenShown(this, ui->pole);
    ShowTexts();

    ConnectGuarded(ui->kalk_0, &QToolButton::clicked, this, &CalculatorPage::kalk_0Click);
    ConnectGuarded(ui->kalk_1, &QToolButton::clicked, this, &CalculatorPage::kalk_1Click);
    ConnectGuarded(ui->kalk_2, &QToolButton::clicked, this, &CalculatorPage::kalk_2Click);
    ConnectGuarded(ui->kalk_3, &QToolButton::clicked, this, &CalculatorPage::kalk_3Click);
    ConnectGuarded(ui->kalk_4, &QToolButton::clicked, this, &CalculatorPage::kalk_4Click);
    ConnectGuarded(ui->kalk_5, &QToolButton::clicked, this, &CalculatorPage::kalk_5Click);
    ConnectGuarded(ui->kalk_6, &QToolButton::clicked, this, &CalculatorPage::kalk_6Click);
    ConnectGuarded(ui->kalk_7, &QToolButton::clicked, this, &CalculatorPage::kalk_7Click);
    ConnectGuarded(ui->kalk_8, &QToolButton::clicked, this, &CalculatorPage::kalk_8Click);
    ConnectGuarded(ui->kalk_9, &QToolButton::clicked, this, &CalculatorPage::kalk_9Click);
    ConnectGuarded(ui->kalk_point, &QToolButton::clicked, this, &CalculatorPage::kalk_pointClick);
    ConnectGuarded(ui->kalk_p_or_m, &QToolButton::clicked, this, &CalculatorPage::kalk_p_or_mClick);
    ConnectGuarded(ui->kalk_clear, &QToolButton::clicked, this, &CalculatorPage::kalk_clearClick);
    ConnectGuarded(ui->kalk_plus, &QToolButton::clicked, this, &CalculatorPage::kalk_plusClick);
    ConnectGuarded(ui->kalk_minus, &QToolButton::clicked, this, &CalculatorPage::kalk_minusClick);
    ConnectGuarded(ui->kalk_umn, &QToolButton::clicked, this, &CalculatorPage::kalk_umnClick);
    ConnectGuarded(ui->kalk_del, &QToolButton::clicked, this, &CalculatorPage::kalk_delClick);
    ConnectGuarded(ui->kalk_ravno, &QToolButton::clicked, this, &CalculatorPage::kalk_ravnoClick);
    ConnectGuarded(ui->kalk_sqrt, &QToolButton::clicked, this, &CalculatorPage::kalk_sqrtClick);
    ConnectGuarded(ui->kalk_sin, &QToolButton::clicked, this, &CalculatorPage::kalk_sinClick);
    ConnectGuarded(ui->kalk_cos, &QToolButton::clicked, this, &CalculatorPage::kalk_cosClick);
    ConnectGuarded(ui->kalk_tg, &QToolButton::clicked, this, &CalculatorPage::kalk_tgClick);
    ConnectGuarded(ui->kalk_ctg, &QToolButton::clicked, this, &CalculatorPage::kalk_ctgClick);
    ConnectGuarded(ui->kalk_mem_p, &QToolButton::clicked, this, &CalculatorPage::kalk_mem_pClick);
    ConnectGuarded(ui->kalk_mem_m, &QToolButton::clicked, this, &CalculatorPage::kalk_mem_mClick);
    ConnectGuarded(ui->kalk_mem_r, &QToolButton::clicked, this, &CalculatorPage::kalk_mem_rClick);
    ConnectGuarded(ui->kalk_mem_c, &QToolButton::clicked, this, &CalculatorPage::kalk_mem_cClick);
    ConnectGuarded(ui->kalk_undo, &QToolButton::clicked, this, &CalculatorPage::kalk_undoClick);
    ConnectGuarded(ui->pole_copy, &QAction::triggered, this, &CalculatorPage::pole_copyClick);
    // Ctrl+C on the focused display copies it, as its menu does.
    ui->pole_copy->setShortcuts(QKeySequence::Copy);
    ui->pole_copy->setShortcutContext(Qt::WidgetShortcut);
    BindKeyboard();
}

// The keyboard works every key while the page is in front, as on common desktop calculators: a key
// typed clicks its calculator key. The digits, "+", "-", "*", "/" and Enter of the numeric keypad
// are the same keys to Qt as those of the main block; its decimal key gives "," or ".". Letters
// are matched by their Latin key: under a Russian layout Qt finds the Latin letter of the key
// pressed, so S, O, T and G work there too.
void CalculatorPage::BindKeyboard()
{
    struct Key {
        QToolButton *button;
        QList<QKeySequence> keys;
        QStringList names;
    };
    const Key keys[] = {
        {ui->kalk_0, {Qt::Key_0}, {"0"}},
        {ui->kalk_1, {Qt::Key_1}, {"1"}},
        {ui->kalk_2, {Qt::Key_2}, {"2"}},
        {ui->kalk_3, {Qt::Key_3}, {"3"}},
        {ui->kalk_4, {Qt::Key_4}, {"4"}},
        {ui->kalk_5, {Qt::Key_5}, {"5"}},
        {ui->kalk_6, {Qt::Key_6}, {"6"}},
        {ui->kalk_7, {Qt::Key_7}, {"7"}},
        {ui->kalk_8, {Qt::Key_8}, {"8"}},
        {ui->kalk_9, {Qt::Key_9}, {"9"}},
        {ui->kalk_point, {Qt::Key_Comma, Qt::Key_Period}, {"«,»", "«.»"}},
        {ui->kalk_p_or_m, {Qt::Key_F9}, {"F9"}},
        {ui->kalk_clear, {Qt::Key_Escape}, {"Esc"}},
        {ui->kalk_plus, {Qt::Key_Plus}, {"«+»"}},
        {ui->kalk_minus, {Qt::Key_Minus}, {"«-»"}},
        {ui->kalk_umn, {Qt::Key_Asterisk}, {"«*»"}},
        {ui->kalk_del, {Qt::Key_Slash}, {"«/»"}},
        {ui->kalk_ravno, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Equal}, {"Enter", "«=»"}},
        {ui->kalk_sqrt, {Qt::Key_At}, {"«@»"}},
        {ui->kalk_sin, {Qt::Key_S}, {"S"}},
        {ui->kalk_cos, {Qt::Key_O}, {"O"}},
        {ui->kalk_tg, {Qt::Key_T}, {"T"}},
        {ui->kalk_ctg, {Qt::Key_G}, {"G"}},
        {ui->kalk_mem_p, {Qt::CTRL | Qt::Key_P}, {"Ctrl+P"}},
        {ui->kalk_mem_m, {Qt::CTRL | Qt::Key_Q}, {"Ctrl+Q"}},
        {ui->kalk_mem_r, {Qt::CTRL | Qt::Key_R}, {"Ctrl+R"}},
        {ui->kalk_mem_c, {Qt::CTRL | Qt::Key_L}, {"Ctrl+L"}},
        {ui->kalk_undo, {Qt::Key_Backspace, Qt::CTRL | Qt::Key_Z}, {"Backspace", "Ctrl+Z"}},
    };
    for (const Key &key : keys) {
        BindKeys(key.button, this, key.keys);
        NameKeys(key.button, key.names);
    }
}

// Defined here because the header only forward-declares Ui::CalculatorPage, and unique_ptr needs
// the complete type to delete it.
CalculatorPage::~CalculatorPage() = default;

// A key ended by a platform error leaves both texts as they were, so showing them only after a
// completed operation is enough. A changed text is announced to screen readers; the memory
// indicator is also named in the display's name, which the focused display announces.
void CalculatorPage::ShowTexts()
{
    // Both texts are taken from the calculator on every call, so a handler need not know which of
    // them its operation changed.
    ui->pole->ShowText(QString::fromStdString(m_calculator.display));
    const QString indicator = QString::fromStdString(m_calculator.indicator);
    ui->M_StaticText->ShowText(indicator);
    // An empty indicator gives the plain name "результат"; an indicator of "M", for example, would
    // give "результат, память M".
    const QString name = indicator.isEmpty() ? QStringLiteral("результат")
                                             : QStringLiteral("результат, память ") + indicator;
    // Setting the name can notify screen readers even when it is the same, so digit after digit
    // with an unchanged memory leaves it alone.
    if (ui->pole->accessibleName() != name)
        ui->pole->setAccessibleName(name);
}

// The display's right-button menu: its text as shown, decimal comma and all.
void CalculatorPage::pole_copyClick()
{
    // Taken from the widget, not from m_calculator, so the clipboard gets exactly what the user
    // sees.
    QGuiApplication::clipboard()->setText(ui->pole->text());
}

// One line a key: the handlers read best as a table.
// clang-format off
void CalculatorPage::kalk_0Click() { m_calculator.Digit(0); ShowTexts(); }
void CalculatorPage::kalk_1Click() { m_calculator.Digit(1); ShowTexts(); }
void CalculatorPage::kalk_2Click() { m_calculator.Digit(2); ShowTexts(); }
void CalculatorPage::kalk_3Click() { m_calculator.Digit(3); ShowTexts(); }
void CalculatorPage::kalk_4Click() { m_calculator.Digit(4); ShowTexts(); }
void CalculatorPage::kalk_5Click() { m_calculator.Digit(5); ShowTexts(); }
void CalculatorPage::kalk_6Click() { m_calculator.Digit(6); ShowTexts(); }
void CalculatorPage::kalk_7Click() { m_calculator.Digit(7); ShowTexts(); }
void CalculatorPage::kalk_8Click() { m_calculator.Digit(8); ShowTexts(); }
void CalculatorPage::kalk_9Click() { m_calculator.Digit(9); ShowTexts(); }
// Enters the decimal separator through Comma, whatever the key's name suggests.
void CalculatorPage::kalk_pointClick() { m_calculator.Comma(); ShowTexts(); }
void CalculatorPage::kalk_p_or_mClick() { m_calculator.Sign(); ShowTexts(); }
void CalculatorPage::kalk_clearClick() { m_calculator.Clear(); ShowTexts(); }
void CalculatorPage::kalk_plusClick() { m_calculator.Plus(); ShowTexts(); }
void CalculatorPage::kalk_minusClick() { m_calculator.Minus(); ShowTexts(); }
void CalculatorPage::kalk_umnClick() { m_calculator.Multiply(); ShowTexts(); }
// This key divides; clearing belongs to kalk_clearClick.
void CalculatorPage::kalk_delClick() { m_calculator.Divide(); ShowTexts(); }
void CalculatorPage::kalk_ravnoClick() { m_calculator.Equals(); ShowTexts(); }
void CalculatorPage::kalk_sqrtClick() { m_calculator.Sqrt(); ShowTexts(); }
void CalculatorPage::kalk_sinClick() { m_calculator.Sin(); ShowTexts(); }
void CalculatorPage::kalk_cosClick() { m_calculator.Cos(); ShowTexts(); }
void CalculatorPage::kalk_tgClick() { m_calculator.Tg(); ShowTexts(); }
void CalculatorPage::kalk_ctgClick() { m_calculator.Ctg(); ShowTexts(); }
// The memory keys use the same full refresh as the others, which is what keeps the indicator and
// the display's accessible name in step with the memory.
void CalculatorPage::kalk_mem_pClick() { m_calculator.MemPlus(); ShowTexts(); }
void CalculatorPage::kalk_mem_mClick() { m_calculator.MemMinus(); ShowTexts(); }
void CalculatorPage::kalk_mem_rClick() { m_calculator.MemRecall(); ShowTexts(); }
void CalculatorPage::kalk_mem_cClick() { m_calculator.MemClear(); ShowTexts(); }
// The page keeps no history: what is undone is decided by the Calculator, and the refresh shows
// the state it returns to.
void CalculatorPage::kalk_undoClick() { m_calculator.Undo(); ShowTexts(); }
// clang-format on
