#include "app/main_window.h"

#include "app/about_box.h"
#include "app/page_control_style.h"
#include "app/program_icon.h"
#include "pages/calculator/calculator_page.h"
#include "pages/formula_sheet/formula_page.h"
#include "pages/plotter/graphics_page.h"
#include "pages/quadratic/quadratic_page.h"
#include "platform/application.h"
#include "platform/buildable_page.h"
#include "platform/label_fit.h"
#include "platform/maximized_size.h"
#include "platform/reader_announcements.h"
#include "platform/standard_look.h"
#include "ui_main_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <optional>

TForm1 *Form1 = nullptr;

QString FixedFormulaFolder()
{
#ifdef _WIN32
    return QStringLiteral("c:\\Mirvane\\image\\");
#else
    return QStringLiteral(MIRVANE_FORMULA_FOLDER);
#endif
}

TForm1::TForm1(QWidget *parent, QString formulaFolder, PageBuilding building)
    : QMainWindow(parent),
      m_pageControlStyle(new PageControlStyle),
      ui(new Ui::TForm1)
{
    {
        std::optional<LaterPages> later;
        if (building == PageBuilding::AfterFirstFrame)
            later.emplace();
        ui->setupUi(this);
    }
    m_pagesWaitForFirstFrame = building == PageBuilding::AfterFirstFrame;
    ui->PageControl1->setStyle(m_pageControlStyle.get());
    for (int page = 0; page < ui->PageControl1->count(); ++page)
        AnnounceShowingOf(ui->PageControl1->widget(page));
    // The light face on every desktop; the menus are windows of their own.
    UseStandardLook(this);
    UseStandardLook(ui->File_menu);
    UseStandardLook(ui->About_main_menu);
    // The menu bar keeps the desktop's own font; everything else uses the window's pixel fonts.
    ui->MainMenu->setFont(QApplication::font(ui->MainMenu));
    // Labels are fitted to their text page by page, when a page first comes to the front.
    GrowLabelsToText(ui->PageControl1->currentWidget());
    connect(ui->PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { GrowLabelsToText(ui->PageControl1->widget(index)); });
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    ui->phormuls_page->SetFormulaFolder(formulaFolder);

    // "Файл" carries the shortcut Ctrl+A, which does nothing; a text field keeps its own Ctrl+A,
    // which selects its text (the event filter below).
    ui->File_menu->menuAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    qApp->installEventFilter(this);

    connect(ui->Exit_menu, &QAction::triggered, this, [this] { RunGuarded([this] { Exit_menuClick(); }); });
    connect(ui->About_menu, &QAction::triggered, this, [this] { RunGuarded([this] { About_menuClick(); }); });

    // Auto size: the client area is exactly the page control under the menu bar. The user can
    // neither shrink the window, which would cut the pages off, nor enlarge it; when the desktop
    // font changes the menu bar's height, the window follows.
    ui->PageControl1->setFixedSize(648, 393);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    GrowWhenMaximizedOnWayland(this);

    RunGuarded([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

// Whoever asks for a page gets it built.
GraphicsPage *TForm1::Graphics_page() const
{
    ui->Graphics_page->Build();
    return ui->Graphics_page;
}

FormulaSheetPage *TForm1::phormuls_page() const
{
    ui->phormuls_page->Build();
    return ui->phormuls_page;
}

QuadraticPage *TForm1::Diskriminant() const
{
    return ui->Diskriminant;
}

CalculatorPage *TForm1::kalkulator() const
{
    ui->kalkulator->Build();
    return ui->kalkulator;
}

bool TForm1::event(QEvent *event)
{
    // The window's first paint: the pages still waiting are built once that frame is finished
    // and on the screen, when the event loop first has nothing else to do.
    if (event->type() == QEvent::Paint && m_pagesWaitForFirstFrame) {
        m_pagesWaitForFirstFrame = false;
        connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { QTimer::singleShot(0, this, [this] { BuildWaitingPages(); }); },
            Qt::SingleShotConnection);
    }
    return QMainWindow::event(event);
}

void TForm1::BuildWaitingPages()
{
    BuildablePage *const pages[] = {ui->Graphics_page, ui->phormuls_page, ui->kalkulator};
    for (BuildablePage *page : pages) {
        if (!page->IsBuilt()) {
            page->Build();
            // One page a turn of the event loop, so that input meanwhile is not kept waiting.
            QTimer::singleShot(0, this, [this] { BuildWaitingPages(); });
            return;
        }
    }
}

void TForm1::FormCreate()
{
    ui->Graphics_page->FormCreate();
}

void TForm1::FormClose()
{
    // Write out whatever the run-time library still buffers. The standard streams stay open: Qt
    // goes on writing to them while it shuts down.
    std::fflush(nullptr);
}

void TForm1::Exit_menuClick()
{
    close();
}

void TForm1::About_menuClick()
{
    if (!AboutBox)
        return;
    // The box is a window of its own, which the main window does not own, but the window system
    // is told that it belongs to the main window: it keeps the box above it, and a Wayland
    // compositor, which places windows itself, may place the box over it.
    AboutBox->winId();
    if (QWindow *box = AboutBox->windowHandle())
        box->setTransientParent(windowHandle());
    AboutBox->exec();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    RunGuarded([this] { FormClose(); });
    event->accept();
}

namespace {

// A line edit, or a list whose text is typed into (its line edit gets the keys through it).
bool EditsText(QWidget *widget)
{
    if (qobject_cast<QLineEdit *>(widget))
        return true;
    auto *list = qobject_cast<QComboBox *>(widget);
    return list && list->isEditable();
}

}  // namespace

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && key->key() == Qt::Key_A
            && key->modifiers() == Qt::ControlModifier && !EditsText(widget))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
