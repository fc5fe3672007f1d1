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

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr, QString formulaFolder = FixedFormulaFolder());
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

private:
    std::unique_ptr<PageControlStyle> m_pageControlStyle;  // outlives the controls that use it
    std::unique_ptr<Ui::TForm1> ui;
};

extern TForm1 *Form1;
