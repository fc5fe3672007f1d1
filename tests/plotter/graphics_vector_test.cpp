// The plot as vectors: saved as SVG and PDF through "Сохранить рисунок…", and printed through
// Qt's print dialog, its preview and "Печать в файл (PDF)". The files are read back as other
// programs read them: the SVG by Qt's SVG renderer and as text, the PDF by poppler-utils.

#include "pages/plotter/graphics_page.h"
#include "platform/canvas/recording_p.h"
#include "plot/agraph.h"
#include "tests/support/context_menu.h"
#include "tests/support/file_faults.h"
#include "tests/support/modal_boxes.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/print_dialog.h"
#include "tests/support/save_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Every text the drawing sets, in the order drawn.
void collectTexts(const canvas_detail::Snapshot &drawing, QStringList &texts)
{
    if (!drawing.recording)
        return;
    for (const canvas_detail::TextCommand &text : drawing.recording->texts)
        texts << text.text;
    for (const canvas_detail::CopyCommand &copy : drawing.recording->copies)
        collectTexts(*copy.source, texts);
}

// How far a rendering is from the plot's own pixels: the share of pixels whose largest channel
// difference exceeds `level`, and the mean channel difference.
struct Difference {
    double farShare = 1;
    double mean = 255;
};
Difference differenceOf(const QImage &rendered, const QImage &pixels, int level)
{
    if (rendered.size() != pixels.size())
        return {};
    long long far = 0, total = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb p = rendered.pixel(x, y), q = pixels.pixel(x, y);
            const int r = std::abs(qRed(p) - qRed(q)), g = std::abs(qGreen(p) - qGreen(q)),
                      b = std::abs(qBlue(p) - qBlue(q));
            total += r + g + b;
            if (std::max({r, g, b}) > level)
                ++far;
        }
    const double count = double(pixels.width()) * pixels.height();
    return {double(far) / count, double(total) / (3 * count)};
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

// A rendering of the vectors at the plot's own size differs from its pixels only along the
// curves (antialiased strokes beside single stepped pixels) and in the glyphs' edges: at most
// this share of the pixels by more than a quarter of the range, and this mean over all.
constexpr int farLevel = 64;
constexpr double farShareBound = 0.015;
constexpr double meanBound = 2.0;

class GraphicsVectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        page.FormCreate();
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // tg with its chords across the plot, and y=x over -10 .. 10.
        page.findChild<QComboBox *>("combo_func")->setCurrentIndex(5);
        click("Graph1");
        page.findChild<QComboBox *>("combo_func")->setCurrentIndex(0);
        click("Graph2");
        texts.clear();
        collectTexts(*graph()->PaintedDrawing(), texts);
        pixels = page.GraphPicture();
    }

    void click(const char *name) { page.findChild<QAbstractButton *>(name)->click(); }
    TAGraph *graph() { return page.Graph(); }
    QStringList files() { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    void save(const QString &fileName, const QString &filter = QString())
    {
        closer.onOtherModal = AnswerSaveDialog(fileName, dialogs, filter);
        EXPECT_TRUE(ChooseFromContextMenu(graph(), "Сохранить рисунок…").chosen);
    }
    void print(const PrintAnswer &answer)
    {
        closer.onOtherModal = AnswerPrintDialog(answer, printDialogs);
        EXPECT_TRUE(ChooseFromContextMenu(graph(), "Печать…").chosen);
    }

    // The caption, the axis names and every tick label are in `text`.
    void expectTexts(const QString &text)
    {
        ASSERT_GE(texts.size(), 8) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.contains("Графики функций"));
        EXPECT_TRUE(texts.contains("-10") && texts.contains("7,5")) << texts.join(" | ").toStdString();
        for (const QString &label : texts)
            EXPECT_TRUE(text.contains(label)) << label.toStdString();
    }

    GraphicsPage page{nullptr};
    QTemporaryDir folder;
    ModalBoxCloser closer;
    std::vector<SeenSaveDialog> dialogs;
    std::vector<SeenPrintDialog> printDialogs;
    QStringList texts;  // what the plot writes
    QImage pixels;      // the plot on the screen
};

TEST_F(GraphicsVectorTest, SvgHoldsTheTextsAndNoPictureAndLooksLikeThePlot)
{
    const QString file = folder.filePath("plot.svg");
    save(file);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].filters,
              QStringList({"Рисунок PNG (*.png)", "Рисунок JPEG (*.jpg *.jpeg)", "Рисунок BMP (*.bmp)",
                           "Векторный рисунок SVG (*.svg)", "Документ PDF (*.pdf)"}));
    EXPECT_TRUE(closer.boxes().empty());
    EXPECT_EQ(files(), QStringList{"plot.svg"});

    const QByteArray svg = contentOf(file);
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(graph()->Width(), graph()->Height()));
    EXPECT_FALSE(svg.contains("<image"));
    EXPECT_TRUE(svg.contains("<path"));
    const QString text = QString::fromUtf8(svg);
    expectTexts(text);

    // Against the PNG save of the same plot.
    save(folder.filePath("plot.png"));
    const QImage png(folder.filePath("plot.png"));
    EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), pixels);
    QImage rendered(png.size(), QImage::Format_ARGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    const Difference difference = differenceOf(rendered, png.convertToFormat(QImage::Format_ARGB32),
                                               farLevel);
    EXPECT_LE(difference.farShare, farShareBound);
    EXPECT_LE(difference.mean, meanBound);
    std::printf("svg: %.4f of the pixels off by more than %d, mean %.3f\n", difference.farShare, farLevel,
                difference.mean);
}

TEST_F(GraphicsVectorTest, PdfIsOnePageOfThePlotsSizeWithItsTexts)
{
    const QString file = folder.filePath("plot.pdf");
    save(file);
    EXPECT_TRUE(closer.boxes().empty());
    EXPECT_EQ(files(), QStringList{"plot.pdf"});
    EXPECT_EQ(PdfInfo(file, "Pages"), "1");
    // 393 × 337 pixels at 96 to the inch, 294.75 × 252.75 points of 1/72 inch, in whole points.
    EXPECT_EQ(PdfInfo(file, "Page size"), "295 x 253 pts");
    expectTexts(PdfText(file));
    EXPECT_TRUE(PdfImageSizes(file).isEmpty());
    const QImage page = PdfPage(file, 96);
    ASSERT_GE(page.width(), pixels.width());
    ASSERT_GE(page.height(), pixels.height());
    const Difference difference = differenceOf(page.copy(pixels.rect()), pixels, farLevel);
    EXPECT_LE(difference.farShare, farShareBound);
    EXPECT_LE(difference.mean, meanBound);
    std::printf("pdf: %.4f of the pixels off by more than %d, mean %.3f\n", difference.farShare, farLevel,
                difference.mean);
}

// The ending decides the format, as for the raster formats; a name without a known ending gets
// the chosen type's.
TEST_F(GraphicsVectorTest, TheEndingOrTheChosenTypeGivesTheVectorFormat)
{
    const QString svgType = QStringLiteral("Векторный рисунок SVG (*.svg)");
    const QString pdfType = QStringLiteral("Документ PDF (*.pdf)");
    const struct {
        const char *typed;
        QString type;
        const char *written;
        const char *starts;
    } cases[] = {
        {"plot.svg", {}, "plot.svg", "<?xml"},        {"plot.PDF", {}, "plot.PDF", "%PDF-"},
        {"plot", svgType, "plot.svg", "<?xml"},       {"plot", pdfType, "plot.pdf", "%PDF-"},
        {"plot.pdf", svgType, "plot.pdf", "%PDF-"},   {"plot.svg", pdfType, "plot.svg", "<?xml"},
        {"plot.png", svgType, "plot.png", "\x89PNG"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.type.toStdString());
        QTemporaryDir into;
        save(QDir(into.path()).filePath(QString::fromUtf8(c.typed)), c.type);
        EXPECT_TRUE(closer.boxes().empty());
        ASSERT_EQ(QDir(into.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromUtf8(c.written)});
        EXPECT_TRUE(contentOf(QDir(into.path()).filePath(QString::fromUtf8(c.written))).startsWith(c.starts));
    }
}

// A vector save that fails keeps the old file byte for byte, leaves no temporary file and says
// why in one box.
TEST_F(GraphicsVectorTest, AFailedVectorSaveKeepsTheOldFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("inner"));
    const QString inner = folder.filePath("inner");
    writeFile(inner + "/plot.svg", "an older picture");
    writeFile(inner + "/plot.pdf", "an older document");
    writeFile(folder.filePath("notes"), "a file, not a folder");
    const struct {
        QString file;
        bool protectFolder;
        const char *reason;
    } cases[] = {
        {inner + "/plot.svg", true, "в эту папку писать нельзя"},
        {inner + "/plot.pdf", true, "в эту папку писать нельзя"},
        {folder.filePath("notes/plot.svg"), false, "такой папки нет"},
        {folder.filePath(QString(200, QChar(u'я')) + ".pdf"), false, "слишком длинное имя"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        std::unique_ptr<WriteProtection> protection;
        if (c.protectFolder) {
            protection = std::make_unique<WriteProtection>(inner);
            if (!protection->skipReason.empty())
                continue;  // the folder cannot be protected here (as for any other user than root)
        }
        const bool replaces = QFileInfo::exists(c.file);
        const QByteArray old = replaces ? contentOf(c.file) : QByteArray();
        const QStringList before =
            QDir(QFileInfo(c.file).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        closer.clear();
        save(c.file);
        ASSERT_EQ(closer.boxes().size(), replaces ? 2u : 1u);
        const SeenBox &box = closer.boxes().back();
        EXPECT_EQ(box.icon, int(QMessageBox::Critical));
        EXPECT_EQ(box.text.toStdString(),
                  "Рисунок не сохранён в «" + c.file.toStdString() + "»: " + c.reason);
        EXPECT_EQ(QDir(QFileInfo(c.file).absolutePath()).entryList(QDir::Files | QDir::Hidden), before);
        if (replaces) {
            EXPECT_EQ(contentOf(c.file), old);
        }
    }
}

// Printed into a PDF file through the dialog: one A4 page with the plot's texts, drawn as vectors.
TEST_F(GraphicsVectorTest, PrintedIntoAFileTheDialogGivesOneA4PageOfVectors)
{
    const QString file = folder.filePath("printed.pdf");
    print({file, false, false});
    ASSERT_EQ(printDialogs.size(), 1u);
    EXPECT_EQ(printDialogs[0].title, "Печать");
    EXPECT_TRUE(printDialogs[0].printers.contains("Печать в файл (PDF)"));
    EXPECT_TRUE(printDialogs[0].buttons.contains("Предварительный просмотр"));
    EXPECT_TRUE(closer.boxes().empty());
    ASSERT_EQ(files(), QStringList{"printed.pdf"});
    EXPECT_EQ(PdfInfo(file, "Pages"), "1");
    EXPECT_TRUE(PdfInfo(file, "Page size").contains("(A4)")) << PdfInfo(file, "Page size").toStdString();
    expectTexts(PdfText(file));
    EXPECT_TRUE(PdfImageSizes(file).isEmpty());
}

// The preview shows the page; printing from it prints that page. Escape closes the dialog and
// the preview, prints nothing and leaves the plot as it was.
TEST_F(GraphicsVectorTest, PreviewAndEscape)
{
    const QString file = folder.filePath("printed.pdf");
    const struct {
        PrintAnswer answer;
        int dialogs;  // print dialogs and previews, in all
        bool printed;
    } cases[] = {
        {{QString(), false, false}, 1, false},
        {{file, true, false}, 2, false},
        {{file, true, true}, 3, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialogs);
        QFile::remove(file);
        printDialogs.clear();
        QWidget *focus = page.focusWidget();
        print(c.answer);
        ASSERT_EQ(printDialogs.size(), std::size_t(c.dialogs));
        if (c.dialogs > 1) {
            EXPECT_TRUE(printDialogs[1].preview);
            EXPECT_EQ(printDialogs[1].title, "Предварительный просмотр");
            EXPECT_EQ(printDialogs[1].pages, 1);
        }
        EXPECT_TRUE(closer.boxes().empty());
        EXPECT_EQ(QFileInfo::exists(file), c.printed);
        if (c.printed) {
            EXPECT_EQ(PdfInfo(file, "Pages"), "1");
            expectTexts(PdfText(file));
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(page.focusWidget(), focus);
        EXPECT_EQ(page.GraphPicture(), pixels);
    }
}

// Ctrl+P prints from anywhere on the page.
TEST_F(GraphicsVectorTest, CtrlPOpensThePrintDialog)
{
    for (const char *focus : {"Graph", "a_txt"}) {
        SCOPED_TRACE(focus);
        printDialogs.clear();
        closer.onOtherModal = AnswerPrintDialog({}, printDialogs);
        QWidget *widget = page.findChild<QWidget *>(focus);
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_P, Qt::ControlModifier);
        QTest::qWait(50);
        ASSERT_EQ(printDialogs.size(), 1u);
        EXPECT_EQ(printDialogs[0].title, "Печать");
    }
}

}  // namespace
