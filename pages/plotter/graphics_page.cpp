#include "pages/plotter/graphics_page.h"

#include "platform/application.h"
#include "platform/float_store.h"
#include "platform/number_text.h"
#include "plot/agraph.h"
#include "ui_graphics_page.h"

#include <QLineEdit>

GraphicsPage::GraphicsPage(QWidget *parent) : QWidget(parent), ui(new Ui::GraphicsPage)
{
    ui->setupUi(this);
    // The list shows its first text with no item selected.
    const QString shown = ui->combo_func->currentText();
    ui->combo_func->setCurrentIndex(-1);
    ui->combo_func->setEditText(shown);

    ConnectGuarded(ui->Graph1, &QToolButton::clicked, this, &GraphicsPage::Graph1Click);
    ConnectGuarded(ui->Graph2, &QPushButton::clicked, this, &GraphicsPage::Graph2Click);
    ConnectGuarded(ui->Graph_clear, &QToolButton::clicked, this, &GraphicsPage::Graph_clearClick);
}

GraphicsPage::~GraphicsPage() = default;

TAGraph *GraphicsPage::Graph() const
{
    return ui->Graph;
}

void GraphicsPage::FormCreate()
{
    ui->Graph->SetminX(-10.0);
    ui->Graph->SetmaxX(10.0);
}

void GraphicsPage::Graph1Click()
{
    plot(graph_x1, graph_y1, 0);
}

void GraphicsPage::Graph2Click()
{
    plot(graph_x2, graph_y2, 1);
}

void GraphicsPage::Graph_clearClick()
{
    ui->Graph->RemoveAllFunctions();
}

int GraphicsPage::comboItemIndex() const
{
    return ui->combo_func->findText(ui->combo_func->currentText(), Qt::MatchExactly);
}

void GraphicsPage::plot(double *x, double *y, int redrawNow)
{
    graph_func = comboItemIndex();
    if (graph_func == -1)
        graph_func = 0;

    auto number = [](const QLineEdit *edit) { return StoreDouble(StrToFloat(edit->text().toStdString())); };
    plotter::Coefficients k;
    k.a = number(ui->a_txt);
    k.b = number(ui->b_txt);
    k.c = number(ui->c_txt);
    k.d = number(ui->d_txt);
    const double xmax = number(ui->Xmax_txt);
    const double xmin = number(ui->Xmin_txt);

    plotter::Tabulate(graph_func, k, xmin, xmax, x, y);
    ui->Graph->SetminX(xmin);
    ui->Graph->SetmaxX(xmax);
    ui->Graph->AddFunction(redrawNow, plotter::SampleCount, x, y);
}
