#pragma once
// The main window: the page control with its four pages, the menu and the creation and close
// handlers. Each page holds its own controls, state and handlers.

#include <QMainWindow>
#include <QString>

#include <memory>

class CalculatorPage;
class PageControlStyle;
class FormulaSheetPage;
class GraphicsPage;
class QuadraticPage;

namespace Ui {
class TForm1;
}

// The fixed folder of the formula sheets, with its trailing separator.
QString FixedFormulaFolder();

// When the pages that are not in front are built: with the window (what tests and every other
// user see), or, as the program starts, once the window's first frame is finished (the event
// loop's first idle moment after the window's first paint), one page a turn of the loop. A page waiting to be built is built at once when it is shown or asked for through its
// accessor below; the plotter's share of FormCreate waits for its page and is done before the
// page is first shown.
enum class PageBuilding { WithTheWindow, AfterFirstFrame };

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr, QString formulaFolder = FixedFormulaFolder(),
                    PageBuilding building = PageBuilding::WithTheWindow);
    ~TForm1() override;

    void FormCreate();
    void FormClose();
    void Exit_menuClick();
    void About_menuClick();

    GraphicsPage *Graphics_page() const;
    FormulaSheetPage *phormuls_page() const;
    QuadraticPage *Diskriminant() const;
    CalculatorPage *kalkulator() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Builds the next page still waiting, then comes back for the one after it.
    void BuildWaitingPages();

    bool m_pagesWaitForFirstFrame = false;
    std::unique_ptr<PageControlStyle> m_pageControlStyle;  // outlives the controls that use it
    std::unique_ptr<Ui::TForm1> ui;
};

extern TForm1 *Form1;
