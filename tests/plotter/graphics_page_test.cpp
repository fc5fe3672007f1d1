// The page "Графики": its controls and the stored plot, the clicks of "График 1", "График 2" and
// "Очистить", what a bad or too large input leaves behind, and the plot repainted whenever the
// window system shows the page again.

#include "pages/plotter/graphics_page.h"
#include "plot/agraph.h"
#include "tests/support/modal_boxes.h"
#include "tests/support/plotter_graph.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaProperty>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Sixteen steps of double precision above 10: doubles between 8 and 16 lie 2^-49 apart, and 2^-45
// is 16 of those. An exact comparison therefore tells a stored limit of ±ten from the ±10.0 that
// FormCreate() sets.
const double ten = 10 + std::ldexp(1.0, -45);

// A page whose creation handler has already run, so its X range is exactly -10 to 10. Tests that
// need the values from before the handler construct GraphicsPage directly.
struct Page {
    Page()
    {
        page.FormCreate();
        graph = page.Graph();
    }
    // Finds a control by its object name. The check is an EXPECT because gtest's ASSERT macros
    // need a function returning void; the name is logged so that a misspelt control can be
    // recognised.
    template <class T>
    T *child(const char *name) const
    {
        T *widget = page.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    // Goes through QAbstractButton because the page mixes QToolButton and QPushButton. click()
    // runs the connected handlers before it returns, so results can be checked on the next line.
    void click(const char *name) const { child<QAbstractButton>(name)->click(); }
    void set(const char *name, const char *text) const { edit(name)->setText(QString::fromUtf8(text)); }
    // The index counts the list from 0: 1 is y=x^2, 3 is y=sin(x), 9 is y=1/x.
    void family(int index) const { child<QComboBox>("combo_func")->setCurrentIndex(index); }

    // A pixel of the plot's own canvas; Paint() overwrites it, nothing else does.
    void mark() const { graph->Canvas().SetPixel(100, 100, RGBToColor(1, 2, 3)); }
    // Has meaning only after mark(), and any painting since then counts. A test that paints while
    // preparing must call mark() again just before the step it examines.
    bool repainted() const { return graph->Canvas().Pixels(100, 100) != RGBToColor(1, 2, 3); }

    GraphicsPage page{nullptr};
    TAGraph *graph = nullptr;
};

TEST(GraphicsPage, ControlsAsTheWindowDescriptionPlacesThem)
{
    // FormCreate() is not called here: these are the properties the constructor alone gives.
    GraphicsPage page(nullptr);
    EXPECT_EQ(page.objectName(), QStringLiteral("Graphics_page"));
    EXPECT_EQ(page.size(), QSize(640, 359));
    const struct {
        const char *name;
        QRect place;
        const char *text;
    } edits[] = {
        {"a_txt", {96, 56, 65, 27}, "1"},       {"b_txt", {96, 80, 65, 27}, "0"},
        {"c_txt", {96, 104, 65, 27}, "0"},      {"d_txt", {96, 128, 65, 27}, "0"},
        {"Xmin_txt", {72, 168, 33, 27}, "-10"}, {"Xmax_txt", {152, 168, 33, 27}, "10"},
    };
    for (const auto &e : edits) {
        auto *edit = page.findChild<QLineEdit *>(e.name);
        ASSERT_NE(edit, nullptr) << e.name;
        EXPECT_EQ(edit->geometry(), e.place) << e.name;
        EXPECT_EQ(edit->text(), QString::fromUtf8(e.text)) << e.name;
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0, 0, 128)) << e.name;
        EXPECT_EQ(edit->font().pixelSize(), 16) << e.name;
    }
    auto *combo = page.findChild<QComboBox *>("combo_func");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->geometry(), QRect(32, 8, 153, 27));
    EXPECT_TRUE(combo->isEditable());
    // No entry is selected although the edit field reads y=x. A click in this state still plots
    // y=x, as SecondButtonPlotsTheLineAndRepaints shows with graph_func 0.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("y=x"));
    const char *items[] = {"y=x",      "y=x^2",    "y=x^3",     "y=sin(x)", "y=cos(x)", "y=tg(x)",
                           "y=ctg(x)", "y=log(x)", "y=sqrt(x)", "y=1/x",    "y=x^(-2)", "y=x^(-3)"};
    ASSERT_EQ(combo->count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(combo->itemText(i), QString::fromLatin1(items[i]));

    const struct {
        const char *name;
        QRect place;
        const char *text;
        bool focus;
    } buttons[] = {
        {"Graph1", {16, 264, 75, 25}, "График 1", false},
        {"Graph2", {112, 264, 75, 25}, "График 2", true},
        {"Graph_clear", {64, 304, 81, 25}, "Очистить", false},
    };
    for (const auto &b : buttons) {
        auto *button = page.findChild<QAbstractButton *>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->geometry(), b.place) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.text)) << b.name;
        EXPECT_EQ(button->focusPolicy() != Qt::NoFocus, b.focus) << b.name;
    }
    // The focus check above goes with these types: the two tool buttons take no focus, while the
    // push button does and so ends the tab order below.
    EXPECT_NE(page.findChild<QToolButton *>("Graph1"), nullptr);
    EXPECT_NE(page.findChild<QPushButton *>("Graph2"), nullptr);
    EXPECT_NE(page.findChild<QToolButton *>("Graph_clear"), nullptr);
    auto *hint = page.findChild<QLabel *>("Label18");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("Не забудьте посмотреть help (вкладка  Блокнот)"));
    EXPECT_EQ(hint->geometry(), QRect(240, 336, 320, 19));

    // Tab order: a, b, c, the list, Xmin, Xmax, d, "График 2".
    const char *order[] = {"a_txt",    "b_txt",    "c_txt", "combo_func",
                           "Xmin_txt", "Xmax_txt", "d_txt", "Graph2"};
    // Compares neighbours, so eight names give seven pairs. Qt's focus chain is a ring: the inner
    // loop ends at the next widget that takes focus, or back at its start if there is none.
    for (int i = 0; i + 1 < 8; ++i) {
        QWidget *from = page.findChild<QWidget *>(order[i]);
        QWidget *next = from->nextInFocusChain();
        // Skip what takes no focus and the widget's own parts (the list's line edit).
        while (next != from && (next->focusPolicy() == Qt::NoFocus || from->isAncestorOf(next)))
            next = next->nextInFocusChain();
        QWidget *expected = page.findChild<QWidget *>(order[i + 1]);
        // The list is editable, so the chain may reach its inner line edit rather than the combo
        // box itself; either counts as arriving at the list.
        EXPECT_TRUE(next == expected || expected->isAncestorOf(next)) << order[i];
    }
}

// The plot's tests and benchmark draw the page's plot without the page, from the values of
// tests/support/plotter_graph.h: they must be the page's own, every property of the plot.
TEST(GraphicsPage, GraphHoldsTheValuesStoredForItsTestsAndBenchmark)
{
    GraphicsPage page(nullptr);
    const TAGraph *onPage = page.Graph();
    TAGraph stored;
    StorePlotterGraphValues(stored);
    // Geometry is inherited from QWidget and so lies below propertyOffset(), outside the loop that
    // follows; it needs its own check.
    EXPECT_EQ(stored.geometry(), onPage->geometry());
    const QMetaObject &meta = TAGraph::staticMetaObject;
    // Keeps the loop from passing with little or nothing to compare, for instance if properties
    // lost their Q_PROPERTY declaration.
    ASSERT_GT(meta.propertyCount() - meta.propertyOffset(), 20);
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const char *name = meta.property(i).name();
        EXPECT_EQ(stored.property(name), onPage->property(name)) << name;
    }
    // Samples of the scaling data and the image size, which the property loop does not read: equal
    // properties alone would not show that both plots were scaled alike.
    EXPECT_EQ(stored.GrData().minX, onPage->GrData().minX);
    EXPECT_EQ(stored.GrData().scaleY, onPage->GrData().scaleY);
    EXPECT_EQ(stored.PlotImage().Width(), onPage->PlotImage().Width());
    EXPECT_EQ(stored.PlotImage().Height(), onPage->PlotImage().Height());
}

TEST(GraphicsPage, StoredPlotAndTheCreationHandler)
{
    GraphicsPage page(nullptr);
    TAGraph *g = page.Graph();
    EXPECT_EQ(g->objectName(), QStringLiteral("Graph"));
    EXPECT_EQ(g->geometry(), QRect(216, 0, 393, 337));
    EXPECT_EQ(g->Caption(), QStringLiteral("Графики функций"));
    EXPECT_EQ(g->LabelX(), QStringLiteral("X"));
    EXPECT_EQ(g->LabelY(), QStringLiteral("Y"));
    EXPECT_EQ(g->LeftMargin(), 36);
    EXPECT_EQ(g->TopMargin(), 13);
    EXPECT_EQ(g->RightMargin(), 5);
    EXPECT_EQ(g->BottomMargin(), 20);
    EXPECT_EQ(g->GridStyle(), Graphics::psDot);
    EXPECT_EQ(g->Scale(), TAGraph::gkLinLog);
    EXPECT_EQ(g->Axis(), TAGraph::User);
    EXPECT_EQ(g->BorderStyle(), TAGraph::bNone);
    EXPECT_EQ(g->minX(), -ten);
    EXPECT_EQ(g->maxX(), ten);
    EXPECT_EQ(g->minY(), -ten);
    EXPECT_EQ(g->maxY(), ten);
    EXPECT_EQ(g->PenWidth(), 2);
    EXPECT_TRUE(g->Selected());
    EXPECT_TRUE(g->Resized());
    EXPECT_FALSE(g->SquareGraph());
    EXPECT_EQ(g->FuncColorSet(), TAGraph::Matlab);
    EXPECT_EQ(g->GridColor(), Graphics::clMenu);
    EXPECT_EQ(g->BackColor(), Graphics::clWhite);
    EXPECT_EQ(g->BkColor(), Graphics::clWhite);
    // The image is what the margins leave of the 393 × 337 widget: 393 - 36 - 5 = 352 and 337 - 13
    // - 20 = 304.
    EXPECT_EQ(g->PlotImage().Width(), 352);
    EXPECT_EQ(g->PlotImage().Height(), 304);

    // The handler sets the X limits to exact tens and leaves the Y limits at ±ten, so the two axes
    // differ slightly from here on.
    page.FormCreate();
    EXPECT_EQ(g->minX(), -10.0);
    EXPECT_EQ(g->maxX(), 10.0);
    EXPECT_EQ(g->minY(), -ten);
    // The step is still that of the stored range: 2·ten / 8 = 0.25·ten. Recomputed from exact tens
    // it would be 2.5, which is a different double.
    EXPECT_EQ(g->GrData().stepX, 0.25 * ten);
    EXPECT_EQ(g->GrData().ndx, 8);
    EXPECT_EQ(g->GrData().ndy, 8);
}

TEST(GraphicsPage, SecondButtonPlotsTheLineAndRepaints)
{
    Page p;
    p.mark();
    p.click("Graph2");
    EXPECT_TRUE(p.repainted());
    EXPECT_EQ(p.page.graph_func, 0);
    ASSERT_EQ(p.graph->CurveCount(), 1);
    EXPECT_EQ(p.graph->Curve(0).X, p.page.graph_x2);  // a reference, not a copy
    EXPECT_EQ(p.graph->Curve(0).Y, p.page.graph_y2);
    EXPECT_EQ(p.graph->Curve(0).count, 1000);
    EXPECT_EQ(p.page.graph_x2[0], -10.0);
    // The 1000 samples are (Xmax - Xmin) / 1000 apart, here 20 / 1000 = 0.02. The last one is -10
    // + 999 · 0.02 = 9.98, so Xmax itself is not sampled.
    EXPECT_EQ(p.page.graph_y2[999], 9.98);
    EXPECT_EQ(p.page.graph_x1[0], 0.0);  // the other pair untouched
    // The line crosses the plot from corner to corner.
    const TBitmap &plot = p.graph->PlotImage();
    // The middle of the 352 × 304 image, which is the point (0, 0) of the symmetric range. Rows
    // count from the top, hence the subtraction from the height.
    EXPECT_EQ(plot.Canvas().Pixels(176, 304 - 152), RGBToColor(255, 0, 0));
}

// kept on purpose: docs/HACKING.md
TEST(GraphicsPage, FirstButtonAddsWithoutRepaint)
{
    Page p;
    p.mark();
    // The range fields still hold -10 and 10, the limits FormCreate() set, so this click changes
    // no range and nothing else triggers a painting.
    p.click("Graph1");
    EXPECT_FALSE(p.repainted());
    EXPECT_EQ(p.graph->CurveCount(), 1);
    EXPECT_EQ(p.graph->Curve(0).X, p.page.graph_x1);
    // A changed X range repaints through the range setters (before the new curve is stored).
    p.set("Xmin_txt", "-5");
    p.click("Graph1");
    EXPECT_TRUE(p.repainted());
    EXPECT_EQ(p.graph->CurveCount(), 2);
    EXPECT_EQ(p.graph->minX(), -5.0);
}

// kept on purpose: docs/HACKING.md
TEST(GraphicsPage, CurvesOfOneButtonShareItsLatestTabulation)
{
    Page p;
    p.family(3);  // sin
    p.click("Graph1");
    p.family(4);  // cos
    p.click("Graph1");
    p.family(1);  // x^2
    // The fields take a decimal comma; with a point the text is refused, as "1.5" is in
    // TextThatIsNotANumberChangesNothing.
    p.set("a_txt", "0,5");
    p.click("Graph1");
    EXPECT_EQ(p.page.graph_func, 1);
    p.family(9);  // 1/x
    p.click("Graph2");
    ASSERT_EQ(p.graph->CurveCount(), 4);
    for (int i = 0; i < 3; ++i) {
        // The three curves point to the same array, which the latest click filled with 0.5·x².
        // Sample 500 is x = -10 + 500 · 0.02 = 0, and sample 0 gives 0.5 · 100 = 50.
        EXPECT_EQ(p.graph->Curve(i).Y, p.page.graph_y1) << i;
        EXPECT_EQ(p.graph->Curve(i).Y[500], 0.0) << i;  // all show 0.5·x² now
        EXPECT_EQ(p.graph->Curve(i).Y[0], 50.0) << i;
    }
    // The extremes recorded at each addition stay those of the tabulation then.
    EXPECT_EQ(p.graph->Curve(1).maxY, 1.0);
    EXPECT_EQ(p.graph->Curve(3).Y, p.page.graph_y2);
    // Sample 500 lies at x = 0, where 1/x has no finite value; the table holds 1000 there.
    EXPECT_EQ(p.page.graph_y2[500], 1000.0);
}

// kept on purpose: docs/HACKING.md
TEST(GraphicsPage, ThirtyFirstCurveIsIgnoredAndClearKeepsTheRange)
{
    Page p;
    // Starts and ends with "График 2", so the ignored 31st click is one that also repaints.
    for (int i = 0; i < 31; ++i)
        p.click(i % 2 ? "Graph1" : "Graph2");
    EXPECT_EQ(p.graph->CurveCount(), 30);
    p.set("Xmin_txt", "-3");
    p.set("Xmax_txt", "4");
    p.click("Graph2");
    EXPECT_EQ(p.graph->CurveCount(), 30);
    EXPECT_EQ(p.page.graph_x2[0], -3.0);  // the arrays are rewritten all the same

    // The range change above has painted over earlier pixels, so the mark is set afresh to make
    // the repaint provable for the clearing alone.
    p.mark();
    p.click("Graph_clear");
    EXPECT_TRUE(p.repainted());
    EXPECT_EQ(p.graph->CurveCount(), 0);
    EXPECT_EQ(p.graph->minX(), -3.0);
    EXPECT_EQ(p.graph->maxX(), 4.0);
    EXPECT_EQ(p.page.graph_x2[0], -3.0);
}

// kept on purpose: docs/HACKING.md
TEST(GraphicsPage, TextThatIsNotANumberChangesNothing)
{
    const char *fields[] = {"a_txt", "b_txt", "c_txt", "d_txt", "Xmax_txt", "Xmin_txt"};
    for (const char *field : fields) {
        // A word, an empty field and a decimal point where a comma is expected. A new Page for
        // each pairing keeps one failure from affecting the next.
        for (const char *bad : {"abc", "", "1.5"}) {
            Page p;
            p.click("Graph2");
            // Copies are needed because a click rewrites the page's arrays in place; a pointer
            // would compare the new contents with themselves.
            const std::vector<double> x(p.page.graph_x2, p.page.graph_x2 + 1000);
            const std::vector<double> y(p.page.graph_y2, p.page.graph_y2 + 1000);
            p.family(3);
            p.set(field, bad);
            // In place before the click, because a modal box holds up the handler until something
            // closes it.
            ModalBoxCloser closer;
            p.mark();
            p.click("Graph2");
            ASSERT_EQ(closer.boxes().size(), 1u) << field << " " << bad;
            EXPECT_EQ(closer.boxes()[0].title, QStringLiteral("Mirvane"));
            EXPECT_FALSE(closer.boxes()[0].text.isEmpty());
            EXPECT_FALSE(p.repainted()) << field;
            EXPECT_EQ(p.graph->CurveCount(), 1) << field;
            EXPECT_EQ(p.graph->minX(), -10.0) << field;
            EXPECT_EQ(std::vector<double>(p.page.graph_x2, p.page.graph_x2 + 1000), x) << field;
            EXPECT_EQ(std::vector<double>(p.page.graph_y2, p.page.graph_y2 + 1000), y) << field;
            // The one trace a refused click leaves: the family went from 0 to 3 while the arrays
            // and curves still belong to y=x.
            EXPECT_EQ(p.page.graph_func, 3) << field;  // read before the texts
        }
    }
}

TEST(GraphicsPage, ResultBeyondTheDoubleRangeIsReportedAndLeavesTheCurves)
{
    Page p;
    p.family(2);  // x^3
    p.click("Graph2");
    const std::vector<double> y(p.page.graph_y2, p.page.graph_y2 + 1000);
    // Each row is two field changes. In the first both limits are valid numbers, but (-1e103)³ =
    // -1e309 passes the double limit of about 1.8e308. The second row needs one change and repeats
    // it to fill the pair.
    const struct {
        const char *field, *text;
    } inputs[][2] = {
        {{"Xmin_txt", "-1e103"}, {"Xmax_txt", "1e103"}},
        {{"a_txt", "1e400"}, {"a_txt", "1e400"}},  // the coefficient itself does not fit
    };
    for (const auto &input : inputs) {
        Page q;
        q.family(2);
        q.click("Graph2");
        for (const auto &change : input)
            q.set(change.field, change.text);
        ModalBoxCloser closer;
        q.mark();
        q.click("Graph2");
        ASSERT_EQ(closer.boxes().size(), 1u) << input[0].text;
        EXPECT_EQ(closer.boxes()[0].title, QStringLiteral("Mirvane"));
        EXPECT_EQ(std::vector<double>(q.page.graph_y2, q.page.graph_y2 + 1000), y);
        EXPECT_EQ(q.graph->CurveCount(), 1);
        // The old limit stays even where the fields held new valid ones: a failed tabulation must
        // not move the axis under the curve already plotted.
        EXPECT_EQ(q.graph->minX(), -10.0);
        EXPECT_FALSE(q.repainted());
    }
}

TEST(GraphicsPage, ReversedAndEqualRangesPlot)
{
    Page p;
    ModalBoxCloser closer;
    p.set("Xmin_txt", "10");
    p.set("Xmax_txt", "-10");
    p.click("Graph2");
    EXPECT_EQ(p.graph->CurveCount(), 1);
    // Sampling starts at Xmin whatever the order, so a reversed range runs downwards from 10 with
    // a step of -0.02.
    EXPECT_EQ(p.page.graph_x2[0], 10.0);
    p.set("Xmin_txt", "3");
    p.set("Xmax_txt", "3");
    p.click("Graph2");
    EXPECT_EQ(p.graph->CurveCount(), 2);
    EXPECT_TRUE(std::all_of(p.page.graph_x2, p.page.graph_x2 + 1000, [](double x) { return x == 3.0; }));
    // Xmin = Xmax gives a width of 0, yet the grid step must stay positive, or painting would
    // report a zero step in a box.
    EXPECT_GT(p.graph->GrData().stepX, 0);
    EXPECT_TRUE(closer.boxes().empty());
}

// The page on screen as the main window holds it: the first of two tab pages.
struct ShownPage : Page {
    ShownPage()
    {
        tabs.resize(660, 400);
        tabs.addTab(&page, QStringLiteral("Графики"));
        tabs.addTab(&other, QStringLiteral("Формулы"));
        tabs.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&tabs));
        settle();
    }
    // The base class's page outlives tabs, which is destroyed first and deletes its child widgets.
    // Without detaching, the page, a member and not a heap object, would be deleted there and then
    // destroyed again.
    ~ShownPage()
    {
        // The page belongs to this fixture, not to the tab widget.
        tabs.removeTab(0);
        page.setParent(nullptr);
    }

    // Lets the deferred paintings and the exposes arrive.
    static void settle()
    {
        // Several rounds, since handling one event can post others, and the short waits give the
        // window system time to answer.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
    }
    void toOtherTabAndBack()
    {
        // Settling between the switches lets the hiding take effect before the page is shown
        // again.
        tabs.setCurrentIndex(1);
        settle();
        tabs.setCurrentIndex(0);
        settle();
    }
    // Pixels of a colour on the plot's own canvas, the picture on screen.
    int shown(TColor color) const
    {
        int n = 0;
        for (int y = 0; y < graph->Height(); ++y)
            for (int x = 0; x < graph->Width(); ++x)
                n += graph->Canvas().Pixels(x, y) == color;
        return n;
    }

    QTabWidget tabs;
    QWidget other;
};

constexpr TColor firstCurve = RGBToColor(255, 0, 0);

// kept on purpose: docs/HACKING.md
TEST(GraphicsPageOnScreen, FirstButtonCurveShowsWhenThePageIsShownAgain)
{
    const struct {
        const char *what;
        std::function<void(ShownPage &)> showAgain;
    } ways[] = {
        {"another tab and back", [](ShownPage &p) { p.toOtherTabAndBack(); }},
        {"window hidden and shown",
         [](ShownPage &p) {
             p.tabs.hide();
             ShownPage::settle();
             p.tabs.show();
             (void)QTest::qWaitForWindowExposed(&p.tabs);
             ShownPage::settle();
         }},
        {"window minimised and restored",
         [](ShownPage &p) {
             p.tabs.showMinimized();
             ShownPage::settle();
             p.tabs.showNormal();
             (void)QTest::qWaitForWindowExposed(&p.tabs);
             ShownPage::settle();
         }},
    };
    for (const auto &way : ways) {
        ShownPage p;
        p.family(3);  // sin
        p.click("Graph1");
        ASSERT_EQ(p.graph->CurveCount(), 1);
        // The canvas is examined before the page is shown again; otherwise a curve already visible
        // would make the later check meaningless.
        EXPECT_EQ(p.shown(firstCurve), 0) << way.what;  // added without a repaint
        way.showAgain(p);
        // The sine runs across the whole plot image, one pixel or more in each of its columns.
        EXPECT_GT(p.shown(firstCurve), p.graph->PlotWidth() - 2) << way.what;
        // grab() renders the widget itself, so this checks what a user would see as well as the
        // canvas counted above.
        const QImage screen = p.graph->grab().toImage();
        // MapPoint() counts from the corner of the plot image; the margins shift the result to
        // widget coordinates.
        const int row = p.graph->TopMargin()
                        + agraph::MapPoint(0, 0, p.graph->GrData(), p.graph->PlotHeight()).y;
        const int column = p.graph->LeftMargin()
                           + agraph::MapPoint(0, 0, p.graph->GrData(), p.graph->PlotHeight()).x;
        EXPECT_EQ(screen.pixelColor(column, row), QColor(255, 0, 0)) << way.what;  // sin 0 = 0
    }
}

// kept on purpose: docs/HACKING.md
TEST(GraphicsPageOnScreen, PointMarkLastsUntilThePageIsShownAgain)
{
    ShownPage p;
    p.click("Graph2");
    ShownPage::settle();
    // (-5, 5) lies away from the line y = x, which passes through (-5, -5), so the curve cannot
    // cover the mark.
    const agraph::PlotPixel mark = agraph::MapPoint(-5, 5, p.graph->GrData(), p.graph->PlotHeight());
    const int x = p.graph->LeftMargin() + mark.x;
    const int y = p.graph->TopMargin() + mark.y;
    const TColor cross = RGBToColor(0, 0, 200);
    p.graph->AddPoint(-5, 5, 'x', cross);
    // One pixel diagonally from the centre, on an arm of the 'x'.
    EXPECT_EQ(p.graph->Canvas().Pixels(x - 1, y - 1), cross);
    p.page.update();
    ShownPage::settle();  // Qt's own repaints keep it
    EXPECT_EQ(p.graph->Canvas().Pixels(x - 1, y - 1), cross);
    p.toOtherTabAndBack();
    EXPECT_EQ(p.shown(cross), 0);
    // The line spans the 352 columns of the plot image, so over 300 red pixels means it was
    // redrawn nearly whole.
    EXPECT_GT(p.shown(firstCurve), 300);  // the line y = x is painted again
}

TEST(GraphicsPageOnScreen, PlotWhosePaintingReportsAZeroStepShowsTheBoxOnceWhenBroughtToTheFront)
{
    ShownPage p;
    ModalBoxCloser closer;
    // Both limits fit a double, but their difference, 2e308, exceeds about 1.8e308 and becomes
    // infinite.
    p.set("Xmin_txt", "-1e308");
    p.set("Xmax_txt", "1e308");  // a width that no double holds: no grid step
    p.click("Graph2");
    ShownPage::settle();
    ASSERT_FALSE(closer.boxes().empty());
    EXPECT_EQ(closer.boxes().back().text, QStringLiteral("Some step is zero"));
    // Drops the boxes from the click, whose number is left open, so that the exact count below
    // belongs to the tab switch.
    closer.clear();

    p.toOtherTabAndBack();
    QTest::qWait(50);  // room for a repaint loop to show itself
    ShownPage::settle();
    // Exactly one: closing a box can bring the window forward again, and if that painted the plot
    // anew, box would follow box.
    ASSERT_EQ(closer.boxes().size(), 1u);
    EXPECT_EQ(closer.boxes()[0].text, QStringLiteral("Some step is zero"));
    EXPECT_EQ(closer.boxes()[0].icon, int(QMessageBox::Critical));
    // And the page works on: a proper range plots again.
    p.set("Xmin_txt", "-10");
    p.set("Xmax_txt", "10");
    closer.clear();
    p.click("Graph2");
    ShownPage::settle();
    EXPECT_TRUE(closer.boxes().empty());
}

}  // namespace
