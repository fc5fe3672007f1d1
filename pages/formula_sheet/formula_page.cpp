#include "pages/formula_sheet/formula_page.h"

#include "platform/accessible_role.h"
#include "platform/application.h"
#include "platform/button_keys.h"
#include "platform/numbers/number_text.h"
#include "platform/pictures/picture.h"
#include "platform/pictures/picture_export.h"
#include "platform/pictures/printing.h"
#include "pages/formula_sheet/sheet_topics.h"
#include "ui_formula_page.h"

#include <QPainter>

namespace {

QString sheetFileName(std::int32_t number)
{
    return QStringLiteral("matematic") + QString::fromStdString(IntToStr(number)) + QStringLiteral(".jpg");
}

}  // namespace

FormulaSheetPage::FormulaSheetPage(QWidget *parent) : BuildablePage(parent), ui(new Ui::FormulaSheetPage)
{
    BuildNowOrLater();
}

void FormulaSheetPage::BuildControls()
{
    ui->setupUi(this);

    // A new sheet repaints only where a picture is drawn, now or before: the picture control also
    // reaches under the button column, which would otherwise be drawn again at every step.
    TImage *image = ui->Image_Formuls;
    image->Picture()->OnChange = [image, shown = QSize()]() mutable {
        const QSize size = image->Picture()->Size();
        image->update(QRect(QPoint(0, 0), size.expandedTo(shown)));
        shown = size;
    };

    ConnectGuarded(ui->Button_Next, &QToolButton::clicked, this, &FormulaSheetPage::Button_NextClick);
    ConnectGuarded(ui->Button_Prev, &QToolButton::clicked, this, &FormulaSheetPage::Button_PrevClick);
    ConnectGuarded(ui->trigonom_Button, &QToolButton::clicked, this, &FormulaSheetPage::trigonom_ButtonClick);
    ConnectGuarded(ui->Button_log, &QToolButton::clicked, this, &FormulaSheetPage::Button_logClick);
    ConnectGuarded(ui->Button_proiz, &QToolButton::clicked, this, &FormulaSheetPage::Button_proizClick);
    ConnectGuarded(ui->Button_img1, &QToolButton::clicked, this, &FormulaSheetPage::Button_img1Click);
    ConnectGuarded(ui->Button_img2, &QToolButton::clicked, this, &FormulaSheetPage::Button_img2Click);
    ConnectGuarded(ui->Button_img3, &QToolButton::clicked, this, &FormulaSheetPage::Button_img3Click);
    ConnectGuarded(ui->Button_img4, &QToolButton::clicked, this, &FormulaSheetPage::Button_img4Click);
    ConnectGuarded(ui->Button_img5, &QToolButton::clicked, this, &FormulaSheetPage::Button_img5Click);
    ConnectGuarded(ui->Button_img6, &QToolButton::clicked, this, &FormulaSheetPage::Button_img6Click);
    ConnectGuarded(ui->Button_img7, &QToolButton::clicked, this, &FormulaSheetPage::Button_img7Click);
    ConnectGuarded(ui->Button_img8, &QToolButton::clicked, this, &FormulaSheetPage::Button_img8Click);
    ConnectGuarded(ui->Button_img9, &QToolButton::clicked, this, &FormulaSheetPage::Button_img9Click);
    ConnectGuarded(ui->Button_img10, &QToolButton::clicked, this, &FormulaSheetPage::Button_img10Click);
    ConnectGuarded(ui->Button_img11, &QToolButton::clicked, this, &FormulaSheetPage::Button_img11Click);
    ConnectGuarded(ui->Button_img12, &QToolButton::clicked, this, &FormulaSheetPage::Button_img12Click);
    ConnectGuarded(ui->Button_img13, &QToolButton::clicked, this, &FormulaSheetPage::Button_img13Click);
    ConnectGuarded(ui->Button_img14, &QToolButton::clicked, this, &FormulaSheetPage::Button_img14Click);
    ConnectGuarded(ui->Button_img15, &QToolButton::clicked, this, &FormulaSheetPage::Button_img15Click);
    // The menu's items belong to the picture itself, which so stays the page's first child.
    ui->Image_Formuls_copy->setParent(ui->Image_Formuls);
    ui->Image_Formuls_save->setParent(ui->Image_Formuls);
    ConnectGuarded(ui->Image_Formuls_copy, &QAction::triggered, this,
                   &FormulaSheetPage::Image_Formuls_copyClick);
    ConnectGuarded(ui->Image_Formuls_save, &QAction::triggered, this,
                   &FormulaSheetPage::Image_Formuls_saveClick);
    ui->Image_Formuls_print->setParent(ui->Image_Formuls);
    ConnectGuarded(ui->Image_Formuls_print, &QAction::triggered, this,
                   &FormulaSheetPage::Image_Formuls_printClick);
    addAction(ui->Image_Formuls_print);  // Ctrl+P wherever the focus is on the page
    NameSheetButtons();
    // The sheet is a graphic; it holds the keyboard focus whenever the page is in front, so a
    // screen reader speaks its name when a button brings up another sheet. It draws no focus frame.
    SetAccessibleRole(image, QAccessible::Graphic);
    image->setFocusPolicy(Qt::StrongFocus);
    FocusWhenShown(this, image);
    NamePicture();
    BindKeyboard();
}

// Keys for every button while the page is in front. Page Down and Page Up step, and so do the
// arrows on the sheet (on the tab bar they choose the page); the first letters of the topics, in
// either layout; the digits for sheets 1 to 9, 0 for 10, and Ctrl with 1 to 5 for 11 to 15.
void FormulaSheetPage::BindKeyboard()
{
    BindKeys(ui->Button_Next, this, {Qt::Key_PageDown});
    BindKeys(ui->Button_Next, ui->Image_Formuls, {Qt::Key_Right}, Qt::WidgetShortcut);
    NameKeys(ui->Button_Next, {QStringLiteral("Page Down"), QStringLiteral("→ на листе")});
    BindKeys(ui->Button_Prev, this, {Qt::Key_PageUp});
    BindKeys(ui->Button_Prev, ui->Image_Formuls, {Qt::Key_Left}, Qt::WidgetShortcut);
    NameKeys(ui->Button_Prev, {QStringLiteral("Page Up"), QStringLiteral("← на листе")});

    // A letter key gives the Cyrillic letter under a Russian layout and the Latin one otherwise.
    const QChar te(0x0422), el(0x041B), pe(0x041F);
    const struct {
        QToolButton *button;
        QList<QKeySequence> keys;
        QStringList names;
    } topics[] = {
        {ui->trigonom_Button, {QKeySequence(te.unicode()), Qt::Key_T}, {QString(te)}},
        {ui->Button_log, {QKeySequence(el.unicode()), Qt::Key_L}, {QString(el), QStringLiteral("L")}},
        {ui->Button_proiz, {QKeySequence(pe.unicode()), Qt::Key_P}, {QString(pe), QStringLiteral("P")}},
    };
    for (const auto &topic : topics) {
        BindKeys(topic.button, this, topic.keys);
        NameKeys(topic.button, topic.names);
    }

    QToolButton *const numbers[] = {
        ui->Button_img1,  ui->Button_img2,  ui->Button_img3,  ui->Button_img4,  ui->Button_img5,
        ui->Button_img6,  ui->Button_img7,  ui->Button_img8,  ui->Button_img9,  ui->Button_img10,
        ui->Button_img11, ui->Button_img12, ui->Button_img13, ui->Button_img14, ui->Button_img15,
    };
    for (int number = 1; number <= 15; ++number) {
        const QKeySequence key = number < 10    ? QKeySequence(Qt::Key(Qt::Key_0 + number))
                                 : number == 10 ? QKeySequence(Qt::Key_0)
                                                : QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + number - 10));
        BindKeys(numbers[number - 1], this, {key});
        NameKeys(numbers[number - 1], {key.toString(QKeySequence::PortableText)});
    }
}

FormulaSheetPage::~FormulaSheetPage() = default;

void FormulaSheetPage::showEvent(QShowEvent *event)
{
    BuildablePage::showEvent(event);
    // The start picture is sheet 1, built into the program; it stands until a sheet is loaded.
    TPicture *picture = ui->Image_Formuls->Picture();
    if (picture->Empty()) {
        const qreal ratio = ui->Image_Formuls->devicePixelRatioF();
        RunGuarded([this, picture, ratio] {
            const QString start = QStringLiteral(":/mirvane/formula_start.jpg");
            picture->LoadFromFile(start, ratio);
            m_shownFile = start;
        });
    }
}

void FormulaSheetPage::LoadSheet()
{
    // The sheet at twice the resolution, beside it, on a screen of more than one device pixel a
    // pixel; the file named here is the one whose errors count.
    const QString file = m_folder + sheetFileName(img_number);
    ui->Image_Formuls->Picture()->LoadFromFile(file, ui->Image_Formuls->devicePixelRatioF());
    m_shownFile = file;
}

void FormulaSheetPage::ShowSheetName()
{
    ui->StaticText_img_name->setText(QStringLiteral("img name: ") + sheetFileName(img_number));
    // Only a loaded sheet gets here: the picture on show is sheet img_number.
    m_shownNumber = img_number;
    NamePicture();
}

void FormulaSheetPage::NamePicture()
{
    ui->Image_Formuls->setAccessibleName(SheetPictureName(m_shownNumber));
    const QString topic = SheetTopic(m_shownNumber);
    ui->Image_Formuls->setAccessibleDescription(
        topic.isEmpty() ? QStringLiteral("Лист формул школьного курса математики")
                        : QStringLiteral("Лист формул школьного курса математики по теме «%1»").arg(topic));
}

void FormulaSheetPage::NameSheetButtons()
{
    const std::pair<QToolButton *, std::int32_t> buttons[] = {
        {ui->trigonom_Button, 5}, {ui->Button_log, 3},    {ui->Button_proiz, 14}, {ui->Button_img1, 1},
        {ui->Button_img2, 2},     {ui->Button_img3, 3},   {ui->Button_img4, 4},   {ui->Button_img5, 5},
        {ui->Button_img6, 6},     {ui->Button_img7, 7},   {ui->Button_img8, 8},   {ui->Button_img9, 9},
        {ui->Button_img10, 10},   {ui->Button_img11, 11}, {ui->Button_img12, 12}, {ui->Button_img13, 13},
        {ui->Button_img14, 14},   {ui->Button_img15, 15},
    };
    for (const auto &[button, number] : buttons)
        button->setAccessibleName(button->text() + QStringLiteral(", ") + SheetButtonName(number));
}

void FormulaSheetPage::Image_Formuls_copyClick()
{
    CopyPicture(ui->Image_Formuls->Picture()->Graphic());
}

void FormulaSheetPage::Image_Formuls_saveClick()
{
    SavePicture(this, ui->Image_Formuls->Picture()->Graphic(),
                QStringLiteral("лист формул %1.png").arg(m_shownNumber));
}

// The sheet on show, at twice the resolution where its file has a picture for it, fitted to the
// printable area keeping its proportions.
void FormulaSheetPage::Image_Formuls_printClick()
{
    QImage sheet = ui->Image_Formuls->Picture()->Graphic();
    if (sheet.isNull())
        return;
    if (!m_shownFile.isEmpty()) {
        TPicture sharp;
        try {
            sharp.LoadFromFile(m_shownFile, 2);
            sheet = sharp.Graphic();
        } catch (const Exception &) {
            // The file is gone or spoilt since it was shown: the picture on show is printed.
        }
    }
    PrintWithDialog(this, QStringLiteral("Лист формул %1").arg(m_shownNumber),
                    [sheet](QPainter &painter, const QRectF &area) {
                        painter.drawImage(FittedInto(QSizeF(sheet.size()), area), sheet);
                    });
}

void FormulaSheetPage::ShowSheet(std::int32_t number, bool nextEnabled, bool prevEnabled)
{
    img_number = number;
    LoadSheet();
    ui->Button_Next->setEnabled(nextEnabled);
    ui->Button_Prev->setEnabled(prevEnabled);
    ShowSheetName();
}

// Stepping checks no bounds: only the disabled button at either end stops it, so after failed
// loads the number goes on past 15 or below 1 (wrapping like 32-bit integer arithmetic).
void FormulaSheetPage::Button_NextClick()
{
    img_number = std::int32_t(std::uint32_t(img_number) + 1u);
    LoadSheet();
    if (img_number == 15)
        ui->Button_Next->setEnabled(false);
    ui->Button_Prev->setEnabled(true);
    ShowSheetName();
}

void FormulaSheetPage::Button_PrevClick()
{
    img_number = std::int32_t(std::uint32_t(img_number) - 1u);
    LoadSheet();
    ui->Button_Next->setEnabled(true);
    if (img_number == 1)
        ui->Button_Prev->setEnabled(false);
    ShowSheetName();
}

void FormulaSheetPage::trigonom_ButtonClick()
{
    ShowSheet(5, true, true);
}
void FormulaSheetPage::Button_logClick()
{
    ShowSheet(3, true, true);
}
void FormulaSheetPage::Button_proizClick()
{
    ShowSheet(14, true, true);
}
void FormulaSheetPage::Button_img1Click()
{
    ShowSheet(1, true, false);
}
void FormulaSheetPage::Button_img2Click()
{
    ShowSheet(2, true, true);
}
void FormulaSheetPage::Button_img3Click()
{
    ShowSheet(3, true, true);
}
void FormulaSheetPage::Button_img4Click()
{
    ShowSheet(4, true, true);
}
void FormulaSheetPage::Button_img5Click()
{
    ShowSheet(5, true, true);
}
void FormulaSheetPage::Button_img6Click()
{
    ShowSheet(6, true, true);
}
void FormulaSheetPage::Button_img7Click()
{
    ShowSheet(7, true, true);
}
void FormulaSheetPage::Button_img8Click()
{
    ShowSheet(8, true, true);
}
void FormulaSheetPage::Button_img9Click()
{
    ShowSheet(9, true, true);
}
void FormulaSheetPage::Button_img10Click()
{
    ShowSheet(10, true, true);
}
void FormulaSheetPage::Button_img11Click()
{
    ShowSheet(11, true, true);
}
void FormulaSheetPage::Button_img12Click()
{
    ShowSheet(12, true, true);
}
void FormulaSheetPage::Button_img13Click()
{
    ShowSheet(13, true, true);
}
void FormulaSheetPage::Button_img14Click()
{
    ShowSheet(14, true, true);
}
void FormulaSheetPage::Button_img15Click()
{
    ShowSheet(15, false, true);
}
