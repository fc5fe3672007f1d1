#include "pages/plotter/graphics_page.h"

#include "platform/accessible_role.h"
#include "platform/application.h"
#include "platform/button_keys.h"
#include "platform/numbers/float_store.h"
#include "platform/numbers/number_text.h"
#include "platform/numbers/str_to_float.h"
#include "platform/pictures/picture_export.h"
#include "platform/pictures/printing.h"
#include "platform/pictures/vector_picture.h"
#include "plot/agraph.h"
#include "ui_graphics_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

namespace {

// AddFunction's RedrawNow flag: "График 1" only adds its curve, which shows at the next painting;
// "График 2" adds its curve and repaints at once.
constexpr int AddWithoutRepaint = 0;
constexpr int AddAndRepaint = 1;

}  // namespace

GraphicsPage::GraphicsPage(QWidget *parent) : BuildablePage(parent), ui(new Ui::GraphicsPage)
{
    BuildNowOrLater();
}

void GraphicsPage::BuildControls()
{
    ui->setupUi(this);
    // The list shows its first text with no item selected.
    const QString shown = ui->combo_func->currentText();
    ui->combo_func->setCurrentIndex(-1);
    ui->combo_func->setEditText(shown);
    NameListByItsName(ui->combo_func);
    // The plot is a chart; it holds the keyboard focus whenever the page is in front, so a screen
    // reader speaks its name when a click changes what it shows. It draws no focus frame.
    SetAccessibleRole(ui->Graph, QAccessible::Chart);
    ui->Graph->setFocusPolicy(Qt::StrongFocus);
    FocusWhenShown(this, ui->Graph);

    ConnectGuarded(ui->Graph1, &QToolButton::clicked, this, &GraphicsPage::Graph1Click);
    ConnectGuarded(ui->Graph2, &QPushButton::clicked, this, &GraphicsPage::Graph2Click);
    ConnectGuarded(ui->Graph_clear, &QToolButton::clicked, this, &GraphicsPage::Graph_clearClick);
    ConnectGuarded(ui->Graph_copy, &QAction::triggered, this, &GraphicsPage::Graph_copyClick);
    ConnectGuarded(ui->Graph_save, &QAction::triggered, this, &GraphicsPage::Graph_saveClick);
    ConnectGuarded(ui->Graph_print, &QAction::triggered, this, &GraphicsPage::Graph_printClick);
    addAction(ui->Graph_print);  // Ctrl+P wherever the focus is on the page
    // Keys for the three buttons while the page is in front, also from a coefficient field: none
    // of them is an editing key of a field.
    const struct {
        QAbstractButton *button;
        QKeyCombination key;
        QString name;
    } keys[] = {
        {ui->Graph1, Qt::CTRL | Qt::Key_1, QStringLiteral("Ctrl+1")},
        {ui->Graph2, Qt::CTRL | Qt::Key_2, QStringLiteral("Ctrl+2")},
        {ui->Graph_clear, Qt::CTRL | Qt::Key_Delete, QStringLiteral("Ctrl+Delete")},
    };
    for (const auto &key : keys) {
        BindKeys(key.button, this, {key.key});
        NameKeys(key.button, {key.name});
    }
    NameGraph();
    if (m_formCreateWaiting)
        FormCreate();
}

GraphicsPage::~GraphicsPage() = default;

TAGraph *GraphicsPage::Graph() const
{
    const_cast<GraphicsPage *>(this)->Build();
    return ui->Graph;
}

void GraphicsPage::FormCreate()
{
    if (!IsBuilt()) {
        m_formCreateWaiting = true;
        return;
    }
    m_formCreateWaiting = false;
    ui->Graph->SetminX(-10.0);
    ui->Graph->SetmaxX(10.0);
    NameGraph();
}

// kept on purpose: docs/HACKING.md
void GraphicsPage::Graph1Click()
{
    plot(graph_x1, graph_y1, AddWithoutRepaint, m_curves1);
}

void GraphicsPage::Graph2Click()
{
    plot(graph_x2, graph_y2, AddAndRepaint, m_curves2);
}

void GraphicsPage::Graph_clearClick()
{
    ui->Graph->RemoveAllFunctions();
    m_curves1.shown = m_curves2.shown = false;
    NameGraph();
}

void GraphicsPage::Graph_copyClick()
{
    CopyPicture(GraphPicture());
}

void GraphicsPage::Graph_saveClick()
{
    // The vectors are the plot painted once more, as commands, when a vector format is chosen.
    TAGraph *graph = ui->Graph;
    SavePicture(this, GraphPicture(), QStringLiteral("график.png"), [graph](TPictureFormat format) {
        const auto drawing = graph->PaintedDrawing();
        const QString title = graph->Caption();
        return format == TPictureFormat::Svg ? SvgOfDrawing(*drawing, title) : PdfOfDrawing(*drawing, title);
    });
}

// The plot as vectors, the same drawing as its PDF, as large as the printable area takes it.
void GraphicsPage::Graph_printClick()
{
    const auto drawing = ui->Graph->PaintedDrawing();
    PrintWithDialog(this, ui->Graph->Caption(), [drawing](QPainter &painter, const QRectF &area) {
        PaintDrawing(painter, *drawing, FittedInto(SizeOfDrawing(*drawing), area));
    });
}

// The control's surface, copied through its canvas: the pixels as drawn, at the screen's device
// ratio (a 2× screen copies and saves a picture of twice the width and height; at ratio 1 every
// pixel is the one shown).
QImage GraphicsPage::GraphPicture() const
{
    TCanvas &surface = ui->Graph->Canvas();
    const TRect whole{0, 0, ui->Graph->Width(), ui->Graph->Height()};
    TBitmap copy;
    copy.SetDeviceRatio(ui->Graph->DevicePixelRatio());
    copy.SetSize(whole.Right, whole.Bottom);
    copy.Canvas().CopyRect(whole, surface, whole);
    return copy.Image().convertToFormat(QImage::Format_ARGB32);
}

void GraphicsPage::NameGraph()
{
    QStringList families;
    for (const ButtonCurves *curves : {&m_curves1, &m_curves2}) {
        const QString family = ui->combo_func->itemText(curves->family);
        if (curves->shown && !families.contains(family))
            families << family;
    }
    const QString range = QStringLiteral(", x от %1 до %2")
                              .arg(QString::fromStdString(FloatToStr(ui->Graph->minX())),
                                   QString::fromStdString(FloatToStr(ui->Graph->maxX())));
    const QString shown = families.isEmpty() ? QStringLiteral("кривых нет")
                                             : families.join(QStringLiteral(" и "));
    // The description first: a screen reader told of the new name while the plot has the focus
    // may read the plot out again (Orca 48 does), taking in the description as it is then, and
    // would drop a description change that comes after as already heard.
    const QString description = QStringLiteral(
                                    "Оси x и y с сеткой и подписями делений; кривых на графике: %1")
                                    .arg(ui->Graph->CurveCount());
    if (ui->Graph->accessibleDescription() != description)
        ui->Graph->setAccessibleDescription(description);
    ui->Graph->setAccessibleName(QStringLiteral("Графики функций: ") + shown + range);
}

int GraphicsPage::comboItemIndex() const
{
    return ui->combo_func->findText(ui->combo_func->currentText(), Qt::MatchExactly);
}

void GraphicsPage::plot(double *x, double *y, int redrawNow, ButtonCurves &curves)
{
    // kept on purpose: docs/HACKING.md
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
    curves.family = graph_func;
    ui->Graph->SetminX(xmin);
    ui->Graph->SetmaxX(xmax);
    const int stored = ui->Graph->CurveCount();
    ui->Graph->AddFunction(redrawNow, plotter::SampleCount, x, y);
    curves.shown = curves.shown || ui->Graph->CurveCount() > stored;
    NameGraph();
}
