// The plot for a screen reader and for other programs: its accessible name follows what it shows,
// and its right-button menu copies its picture or saves it as a PNG file.

#include "pages/plotter/graphics_page.h"
#include "platform/canvas.h"
#include "plot/agraph.h"
#include "tests/support/context_menu.h"
#include "tests/support/modal_boxes.h"
#include "tests/support/save_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString accessibleName(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The image holds exactly the pixels of the plot's canvas.
void expectPlotPixels(const QImage &image, TAGraph *graph)
{
    ASSERT_EQ(image.size(), QSize(graph->Width(), graph->Height()));
    int different = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const TColor drawn = graph->Canvas().Pixels(x, y);
            if (qRed(pixel) != GetRValue(drawn) || qGreen(pixel) != GetGValue(drawn)
                || qBlue(pixel) != GetBValue(drawn) || qAlpha(pixel) != 255)
                ++different;
        }
    EXPECT_EQ(different, 0);
}

class GraphicsReadoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page.FormCreate();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        click("Graph2");  // y=x over -10 .. 10
        ASSERT_TRUE(folder.isValid());
    }

    void click(const char *name) { page.findChild<QAbstractButton *>(name)->click(); }
    void set(const char *name, const char *text)
    {
        page.findChild<QLineEdit *>(name)->setText(QString::fromUtf8(text));
    }
    TAGraph *graph() { return page.Graph(); }
    QStringList files() { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    // "Сохранить рисунок…" answered with `fileName` (empty: cancelled).
    void save(const QString &fileName)
    {
        closer.onOtherModal = AnswerSaveDialog(fileName, dialogs);
        EXPECT_TRUE(ChooseFromContextMenu(graph(), "Сохранить рисунок…").chosen);
    }

    GraphicsPage page{nullptr};
    QTemporaryDir folder;
    ModalBoxCloser closer;
    std::vector<SeenSaveDialog> dialogs;
};

TEST_F(GraphicsReadoutTest, ControlsHaveTheirRussianNames)
{
    const struct {
        const char *control;
        const char *name;
    } names[] = {
        {"combo_func", "функция"},
        {"a_txt", "a=, коэффициент a"},
        {"b_txt", "b=, коэффициент b"},
        {"c_txt", "c=, коэффициент c"},
        {"d_txt", "d=, коэффициент d"},
        {"Xmin_txt", "Xmin, наименьшее значение x"},
        {"Xmax_txt", "Xmax, наибольшее значение x"},
        {"Graph1", "График 1, построить"},
        {"Graph2", "График 2, построить"},
        {"Graph_clear", "Очистить, убрать все кривые"},
    };
    for (const auto &entry : names) {
        SCOPED_TRACE(entry.control);
        QWidget *control = page.findChild<QWidget *>(entry.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->accessibleName().toStdString(), entry.name);
        EXPECT_EQ(accessibleName(control).toStdString(), entry.name);
    }
}

// The name lists the families the curves show (each button's curves show its latest
// tabulation) and the X range.
TEST_F(GraphicsReadoutTest, ThePlotIsNamedAfterWhatItShows)
{
    GraphicsPage fresh(nullptr);
    fresh.FormCreate();
    EXPECT_EQ(accessibleName(fresh.Graph()), "Графики функций: кривых нет, x от -10 до 10");

    const auto family = [&](int index) { page.findChild<QComboBox *>("combo_func")->setCurrentIndex(index); };
    const struct {
        std::function<void()> step;
        const char *name;
    } steps[] = {
        {[] {}, "Графики функций: y=x, x от -10 до 10"},
        {[&] { family(3); set("Xmin_txt", "-5"); set("Xmax_txt", "2,5"); click("Graph1"); },
         "Графики функций: y=sin(x) и y=x, x от -5 до 2,5"},
        {[&] { family(1); click("Graph1"); }, "Графики функций: y=x^2 и y=x, x от -5 до 2,5"},
        {[&] { family(0); click("Graph1"); }, "Графики функций: y=x, x от -5 до 2,5"},
        {[&] { click("Graph_clear"); }, "Графики функций: кривых нет, x от -5 до 2,5"},
        {[&] { set("a_txt", "x"); click("Graph2"); }, "Графики функций: кривых нет, x от -5 до 2,5"},
        {[&] { set("a_txt", "1"); family(9); click("Graph2"); }, "Графики функций: y=1/x, x от -5 до 2,5"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        EXPECT_EQ(accessibleName(graph()), QString::fromUtf8(s.name));
    }
}

TEST_F(GraphicsReadoutTest, TheMenuOffersCopyAndSave)
{
    EXPECT_EQ(ChooseFromContextMenu(graph(), QString()).offered,
              QStringList({"Копировать рисунок", "Сохранить рисунок…"}));
    EXPECT_TRUE(closer.boxes().empty());
}

TEST_F(GraphicsReadoutTest, CopyPutsThePlotOnTheClipboard)
{
    QGuiApplication::clipboard()->setText("before");
    EXPECT_TRUE(ChooseFromContextMenu(graph(), "Копировать рисунок").chosen);
    expectPlotPixels(QGuiApplication::clipboard()->image(), graph());
}

TEST_F(GraphicsReadoutTest, SaveWritesThePlotAsPng)
{
    const QString file = folder.filePath("plot.png");
    save(file);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Сохранить рисунок");
    EXPECT_EQ(dialogs[0].suggested, "график.png");
    EXPECT_EQ(dialogs[0].filters, QStringList{"Рисунок PNG (*.png)"});
    EXPECT_TRUE(dialogs[0].saves);
    EXPECT_FALSE(dialogs[0].native);
    EXPECT_EQ(dialogs[0].accept, "Сохранить");
    EXPECT_TRUE(closer.boxes().empty());
    EXPECT_EQ(files(), QStringList{"plot.png"});  // and no temporary file beside it
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "png");
    expectPlotPixels(reader.read(), graph());
}

TEST_F(GraphicsReadoutTest, ANameWithoutEndingGetsPng)
{
    save(folder.filePath("plot"));
    EXPECT_EQ(files(), QStringList{"plot.png"});
    expectPlotPixels(QImage(folder.filePath("plot.png")), graph());
}

TEST_F(GraphicsReadoutTest, CancellingWritesNothing)
{
    save(QString());
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(closer.boxes().empty());
}

// A folder that cannot be written: the failure display, and no file anywhere.
TEST_F(GraphicsReadoutTest, AnUnwritableFolderBringsTheErrorBoxAndLeavesNoFile)
{
    QFile notAFolder(folder.filePath("notes"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.write("kept");
    notAFolder.close();

    const QString file = folder.filePath("notes/plot.png");
    save(file);
    ASSERT_EQ(closer.boxes().size(), 1u);
    const SeenBox &box = closer.boxes()[0];
    EXPECT_EQ(box.title, "Mirvane");
    EXPECT_EQ(box.icon, int(QMessageBox::Critical));
    EXPECT_EQ(box.text.toStdString(), "Рисунок не сохранён в «" + file.toStdString() + "»: такой папки нет");
    EXPECT_EQ(files(), QStringList{"notes"});
    ASSERT_TRUE(notAFolder.open(QIODevice::ReadOnly));
    EXPECT_EQ(notAFolder.readAll(), "kept");
}

TEST_F(GraphicsReadoutTest, AnExistingFileIsReplacedAfterAsking)
{
    const QString file = folder.filePath("plot.png");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    save(file);
    ASSERT_EQ(closer.boxes().size(), 1u);  // answered with its first button, OK
    EXPECT_EQ(closer.boxes()[0].text, "Файл «" + file + "» уже есть. Заменить его?");
    EXPECT_EQ(closer.boxes()[0].buttons, QStringList({"OK", "Cancel"}));
    EXPECT_EQ(files(), QStringList{"plot.png"});
    expectPlotPixels(QImage(file), graph());
}

}  // namespace
