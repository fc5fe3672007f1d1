// The plot for a screen reader and for other programs: its accessible name follows what it shows,
// and its right-button menu copies its picture or saves it as a PNG, JPEG or BMP file, whole or not
// at all (the vector formats and printing: graphics_vector_test.cpp).

#include "pages/plotter/graphics_page.h"
#include "platform/canvas/canvas.h"
#include "plot/agraph.h"
#include "tests/support/context_menu.h"
#include "tests/support/file_faults.h"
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

#include <algorithm>
#include <cstdlib>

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

// The image holds the plot's pixels within JPEG's compression error: nearly equal on average over
// the whole picture and over the pixels drawn in a colour other than the white background, where
// a blank or another picture is far off. Single pixels may be far off: the colour of a line one
// pixel wide is averaged with its neighbours' (chroma subsampling).
void expectPlotPixelsNearly(const QImage &image, TAGraph *graph)
{
    ASSERT_EQ(image.size(), QSize(graph->Width(), graph->Height()));
    long long total = 0, onDrawn = 0, drawnPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const TColor drawn = graph->Canvas().Pixels(x, y);
            const int difference = std::abs(qRed(pixel) - int(GetRValue(drawn)))
                                   + std::abs(qGreen(pixel) - int(GetGValue(drawn)))
                                   + std::abs(qBlue(pixel) - int(GetBValue(drawn)));
            total += difference;
            if (GetRValue(drawn) + GetGValue(drawn) + GetBValue(drawn) < 3 * 255) {
                onDrawn += difference;
                ++drawnPixels;
            }
        }
    ASSERT_GT(drawnPixels, 0);
    EXPECT_LE(double(total) / (3.0 * image.width() * image.height()), 2.0);
    EXPECT_LE(double(onDrawn) / (3.0 * double(drawnPixels)), 24.0);
}

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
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
    QStringList files() { return filesIn(folder.path()); }
    static QStringList filesIn(const QString &path)
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // A save into `file` that fails for `reason`: after the question whether to replace the file
    // there (if one is), exactly one error box, and the folder holds what it held before, the old
    // file byte for byte.
    void expectFailedSave(const QString &file, const char *reason)
    {
        const QString where = QFileInfo(file).absolutePath();
        const QStringList before = filesIn(where);
        const bool replaces = QFileInfo::exists(file);
        const QByteArray old = replaces ? contentOf(file) : QByteArray();
        closer.clear();
        save(file);
        ASSERT_EQ(closer.boxes().size(), replaces ? 2u : 1u);
        const SeenBox &box = closer.boxes().back();
        EXPECT_EQ(box.title, "Mirvane");
        EXPECT_EQ(box.icon, int(QMessageBox::Critical));
        EXPECT_EQ(box.text.toStdString(), "Рисунок не сохранён в «" + file.toStdString() + "»: " + reason);
        EXPECT_EQ(filesIn(where), before);  // no temporary file left
        if (replaces) {
            EXPECT_EQ(contentOf(file), old);
        }
    }

    // "Сохранить рисунок…" answered with `fileName` (empty: cancelled).
    void save(const QString &fileName, const QString &filter = QString())
    {
        closer.onOtherModal = AnswerSaveDialog(fileName, dialogs, filter);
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
        {[&] {
             family(3);
             set("Xmin_txt", "-5");
             set("Xmax_txt", "2,5");
             click("Graph1");
         },
         "Графики функций: y=sin(x) и y=x, x от -5 до 2,5"},
        {[&] {
             family(1);
             click("Graph1");
         },
         "Графики функций: y=x^2 и y=x, x от -5 до 2,5"},
        {[&] {
             family(0);
             click("Graph1");
         },
         "Графики функций: y=x, x от -5 до 2,5"},
        {[&] { click("Graph_clear"); }, "Графики функций: кривых нет, x от -5 до 2,5"},
        {[&] {
             set("a_txt", "x");
             click("Graph2");
         },
         "Графики функций: кривых нет, x от -5 до 2,5"},
        {[&] {
             set("a_txt", "1");
             family(9);
             click("Graph2");
         },
         "Графики функций: y=1/x, x от -5 до 2,5"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        EXPECT_EQ(accessibleName(graph()), QString::fromUtf8(s.name));
    }
}

TEST_F(GraphicsReadoutTest, TheMenuOffersCopySaveAndPrint)
{
    EXPECT_EQ(ChooseFromContextMenu(graph(), QString()).offered,
              QStringList({"Копировать рисунок", "Сохранить рисунок…", "Печать…"}));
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
    EXPECT_EQ(dialogs[0].filters,
              QStringList({"Рисунок PNG (*.png)", "Рисунок JPEG (*.jpg *.jpeg)", "Рисунок BMP (*.bmp)",
                           "Векторный рисунок SVG (*.svg)", "Документ PDF (*.pdf)"}));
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

// The file holds the format its name ends with, whatever the type chosen in the dialog; a name
// without a known ending gets the chosen type's ending (PNG unless another is chosen), after an
// unknown ending rather than in its place.
TEST_F(GraphicsReadoutTest, TheFileHoldsTheFormatItsNameSays)
{
    const QString jpegType = QStringLiteral("Рисунок JPEG (*.jpg *.jpeg)");
    const QString bmpType = QStringLiteral("Рисунок BMP (*.bmp)");
    const struct {
        const char *typed;
        QString type;  // chosen in the dialog; empty: the default
        const char *written;
        const char *content;  // the format read from the file's first bytes
    } cases[] = {
        {"plot.png", {}, "plot.png", "png"},
        {"plot.jpg", {}, "plot.jpg", "jpeg"},
        {"plot.jpeg", {}, "plot.jpeg", "jpeg"},
        {"plot.bmp", {}, "plot.bmp", "bmp"},
        {"plot.PNG", {}, "plot.PNG", "png"},
        {"plot.JpG", {}, "plot.JpG", "jpeg"},
        {"plot", {}, "plot.png", "png"},
        {"plot.", {}, "plot.png", "png"},
        {"график.txt", {}, "график.txt.png", "png"},
        {"a.gif", {}, "a.gif.png", "png"},
        {"x от 0.5", {}, "x от 0.5.png", "png"},
        {"plot", jpegType, "plot.jpg", "jpeg"},
        {"plot", bmpType, "plot.bmp", "bmp"},
        {"plot.png", jpegType, "plot.png", "png"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.type.toStdString());
        QTemporaryDir into;
        dialogs.clear();
        save(QDir(into.path()).filePath(QString::fromUtf8(c.typed)), c.type);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].filter, "Рисунок PNG (*.png)");
        EXPECT_TRUE(closer.boxes().empty());
        ASSERT_EQ(filesIn(into.path()), QStringList{QString::fromUtf8(c.written)});
        QFile file(QDir(into.path()).filePath(QString::fromUtf8(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QImageReader reader(&file);  // a device has no name to go by: the content decides
        EXPECT_EQ(reader.format(), c.content);
        const QImage image = reader.read();
        if (std::string(c.content) == "jpeg")
            expectPlotPixelsNearly(image, graph());
        else
            expectPlotPixels(image, graph());
    }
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
    EXPECT_EQ(closer.boxes()[0].buttons, QStringList({"OK", "Отмена"}));
    EXPECT_EQ(files(), QStringList{"plot.png"});
    expectPlotPixels(QImage(file), graph());
}

TEST_F(GraphicsReadoutTest, AFullDiskLeavesTheOldFileAsItWas)
{
    const QString disk = folder.filePath("disk");
    ASSERT_TRUE(QDir(folder.path()).mkdir("disk"));
    SmallDisk small(disk);
    if (!small.skipReason.empty())
        GTEST_SKIP() << small.skipReason;
    const QString file = disk + "/plot.png";
    writeFile(file, "an older picture the user agreed to replace");
    ASSERT_TRUE(small.fill(disk + "/filler"));
    expectFailedSave(file, "на диске нет места");
}

TEST_F(GraphicsReadoutTest, AWriteProtectedFileIsNotReplaced)
{
    const QString file = folder.filePath("plot.png");
    writeFile(file, "an older picture");
    WriteProtection protection(file);
    if (!protection.skipReason.empty())
        GTEST_SKIP() << protection.skipReason;
    expectFailedSave(file, "файл защищён от записи");
}

TEST_F(GraphicsReadoutTest, AFolderThatMayNotBeWrittenGetsNoFile)
{
    const QString inner = folder.filePath("inner");
    ASSERT_TRUE(QDir(folder.path()).mkdir("inner"));
    writeFile(inner + "/plot.png", "an older picture");
    WriteProtection protection(inner);
    if (!protection.skipReason.empty())
        GTEST_SKIP() << protection.skipReason;
    expectFailedSave(inner + "/plot.png", "в эту папку писать нельзя");
    expectFailedSave(inner + "/new.png", "в эту папку писать нельзя");
}

TEST_F(GraphicsReadoutTest, ANameTooLongGetsNoFile)
{
    expectFailedSave(folder.filePath(QString(200, QChar(u'я')) + ".png"), "слишком длинное имя");
}

// Over the file-size limit (ulimit -f) the write fails and is reported; the program goes on.
TEST_F(GraphicsReadoutTest, AFileSizeLimitIsReported)
{
    const QString file = folder.filePath("plot.png");
    writeFile(file, "an older picture");
    FileSizeLimit limit(1000);
    if (!limit.skipReason.empty())
        GTEST_SKIP() << limit.skipReason;
    expectFailedSave(file, "файл больше, чем разрешено системой");
    expectFailedSave(folder.filePath("new.png"), "файл больше, чем разрешено системой");
}

}  // namespace
