#pragma once
// The page "Графики": a function family, four coefficients and an X range; "График 1" and
// "График 2" tabulate the function at 1000 points into the page's arrays and hand them to the plot
// Graph, which keeps references to them; "Очистить" removes every curve. The plot's right-button
// menu copies its picture, saves it as a PNG, JPEG or BMP file or as vectors (SVG, PDF), or prints
// it (also Ctrl+P on the page); its accessible name says what it shows.

#include "pages/plotter/tabulation.h"

#include "platform/buildable_page.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

class TAGraph;

namespace Ui {
class GraphicsPage;
}

class GraphicsPage : public BuildablePage {
    Q_OBJECT
public:
    explicit GraphicsPage(QWidget *parent = nullptr);
    ~GraphicsPage() override;

    // The plotter's share of the main window's creation handler: the plot's X range -10 .. 10.
    // On a page not built yet it is done as the page is built, before the page is first shown.
    void FormCreate();

    void Graph1Click();
    void Graph2Click();
    void Graph_clearClick();
    void Graph_copyClick();
    void Graph_saveClick();
    void Graph_printClick();

    TAGraph *Graph() const;
    // The plot as it stands on screen, pixel for pixel.
    QImage GraphPicture() const;

    // The page's part of the window state: the curves of "График 1" and "График 2" (the plot
    // refers to these arrays) and the family of the last tabulation.
    double graph_x1[plotter::SampleCount] = {};
    double graph_y1[plotter::SampleCount] = {};
    double graph_x2[plotter::SampleCount] = {};
    double graph_y2[plotter::SampleCount] = {};
    std::int32_t graph_func = 0;

protected:
    void BuildControls() override;

private:
    // The family each button tabulated last, and whether the plot holds a curve of that button
    // (all curves of one button show its latest tabulation).
    struct ButtonCurves {
        int family = 0;
        bool shown = false;
    };

    // One click: family, the six number texts, the tabulation, the X range, the new curve.
    void plot(double *x, double *y, int redrawNow, ButtonCurves &curves);
    // The index of the list item the combo box shows; -1 when its text is none of them.
    int comboItemIndex() const;
    // The plot's accessible name: the families its curves show and the X range.
    void NameGraph();

    std::unique_ptr<Ui::GraphicsPage> ui;
    ButtonCurves m_curves1, m_curves2;
    bool m_formCreateWaiting = false;
};
