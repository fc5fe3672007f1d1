// The formula sheet for a screen reader and for other programs: the picture is named after the
// sheet it shows, the buttons after the sheets they lead to, and the picture's right-button menu
// copies the sheet or saves it as a PNG, JPEG or BMP file (printing: print_test.cpp).

#include "pages/formula_sheet/formula_page.h"
#include "pages/formula_sheet/sheet_topics.h"
#include "platform/pictures/picture.h"
#include "tests/support/test_pictures.h"
#include "tests/support/accessibility_events.h"
#include "tests/support/context_menu.h"
#include "tests/support/modal_boxes.h"
#include "tests/support/save_dialog.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The tests read names through Qt's accessibility interface, as a screen reader would, and use the
// picture's context menu to copy or save the sheet on show. A table of topics supplies the names
// and is itself checked against the sheet sources. The fixture keeps two temporary folders, one
// with the fifteen pictures the page reads and one that starts empty for saved files, so a test
// can list exactly what a save left behind. Message boxes and save dialogs are answered by a
// closer, which must be given its answer before the menu is used.
std::string accessibleName(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "<no interface>";
}

// Each sheet's topic is the title its source begins with.
TEST(SheetTopics, AreTheTitlesOfTheSheetSources)
{
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        // The number is padded to two digits, so n = 3 opens sheet03.txt.
        QFile source(QStringLiteral(MIRVANE_SOURCE_DIR "/data/sheets/sheet%1.txt").arg(n, 2, 10, QChar('0')));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString title = QString::fromUtf8(source.readLine()).trimmed();
        // For sheet 3 both sides read "# Логарифмы"; trimming has removed the line end.
        EXPECT_EQ(QStringLiteral("# ") + SheetTopic(n), title);
    }
    // A number outside 1 to 15 has no topic. A null and an empty QString compare equal, so either
    // passes.
    for (int outside : {0, 16, -1})
        EXPECT_EQ(SheetTopic(outside), QString());
    // Without a topic the name stops after the number, with no dash.
    EXPECT_EQ(SheetPictureName(16).toStdString(), "лист формул 16");
}

class FormulaReadoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folders.
        ASSERT_TRUE(sheets.isValid() && saved.isValid());
        for (int n = 1; n <= 15; ++n)
            WriteBytes(sheets.filePath(QString("matematic%1.jpg").arg(n)),
                       MakeJpeg(QSize(n + 100, 50), QColor(10 * n, 60, 120)));
        page.SetFormulaFolder(sheets.path() + "/");
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    QToolButton *button(const QString &name) { return page.findChild<QToolButton *>(name); }
    void click(const QString &name) { button(name)->click(); }
    TImage *picture() { return page.findChild<TImage *>("Image_Formuls"); }
    // QImage comparison treats images of different formats as unequal, so both sides are brought
    // to ARGB32 before their pixels are compared.
    QImage shown() { return picture()->Picture()->Graphic().convertToFormat(QImage::Format_ARGB32); }

    QTemporaryDir sheets, saved;
    FormulaSheetPage page{nullptr};
    ModalBoxCloser closer;
};

TEST_F(FormulaReadoutTest, ButtonsAreNamedAfterTheSheetsTheyShow)
{
    // A topic button's name joins its caption, the sheet number and the topic. The caption and the
    // topic may be the same word, as for sheet 3.
    const struct {
        const char *button;
        const char *name;
    } names[] = {
        {"Button_Next", "Next>>, следующий лист"},
        {"Button_Prev", "Previous<<, предыдущий лист"},
        {"trigonom_Button", "Тригонометрия, лист 5 — Тригонометрия: основные формулы"},
        {"Button_log", "Логарифмы, лист 3 — Логарифмы"},
        {"Button_proiz", "Производная, лист 14 — Производная"},
        {"Button_img1", "1, лист 1 — Формулы сокращённого умножения"},
        {"Button_img7", "7, лист 7 — Значения тригонометрических функций"},
        {"Button_img15", "15, лист 15 — Первообразная и интеграл"},
    };
    for (const auto &entry : names) {
        SCOPED_TRACE(entry.button);
        EXPECT_EQ(accessibleName(button(entry.button)), entry.name);
    }
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(
            accessibleName(button(QString("Button_img%1").arg(n))),
            (QString::number(n) + ", лист " + QString::number(n) + " — " + SheetTopic(n)).toStdString());
}

// The name follows the sheet on show: a failed load leaves the picture and so its name.
TEST_F(FormulaReadoutTest, ThePictureIsNamedAfterTheSheetOnShow)
{
    // The recorder is created before the first press so that it can catch every change of name
    // below.
    AccessibilityRecorder recorder;
    EXPECT_EQ(accessibleName(picture()), "лист формул 1 — Формулы сокращённого умножения");
    const struct {
        const char *button;
        // Deletes file 7 just before the press. That load fails, so the name stays at sheet 6, yet
        // the following Next>> leads to 8 because the number has moved on to 7.
        bool removeSeven;
        const char *name;
    } steps[] = {
        {"trigonom_Button", false, "лист формул 5 — Тригонометрия: основные формулы"},
        {"Button_Next", false, "лист формул 6 — Формулы сложения"},
        {"Button_img7", true, "лист формул 6 — Формулы сложения"},  // file 7 is missing
        {"Button_Next", false, "лист формул 8 — Тригонометрические уравнения"},
        {"Button_img1", false, "лист формул 1 — Формулы сокращённого умножения"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.button);
        if (s.removeSeven)
            QFile::remove(sheets.filePath("matematic7.jpg"));
        // Clearing here limits the count below to this one press: one event when the name changes,
        // none after the failed load.
        recorder.clear();
        const std::size_t boxes = closer.boxes().size();
        click(s.button);
        EXPECT_EQ(closer.boxes().size(), boxes + (s.removeSeven ? 1 : 0));
        EXPECT_EQ(accessibleName(picture()), s.name);
        // A changed name is announced.
        EXPECT_EQ(recorder.of(picture(), QAccessible::NameChanged).size(), s.removeSeven ? 0u : 1u);
    }
}

TEST_F(FormulaReadoutTest, CopyPutsTheSheetOnShowOnTheClipboard)
{
    click("Button_img3");
    const ContextMenuChoice choice = ChooseFromContextMenu(picture(), "Копировать рисунок");
    // The whole menu is compared in order, so a new or moved entry fails here.
    EXPECT_EQ(choice.offered, QStringList({"Копировать рисунок", "Сохранить рисунок…", "Печать…"}));
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    // Sheet 3 is 3 + 100 pixels wide, which tells it from the built-in picture and from the other
    // sheets.
    EXPECT_EQ(copied.size(), QSize(103, 50));
    EXPECT_EQ(copied, shown());
}

TEST_F(FormulaReadoutTest, SaveWritesTheSheetAsPng)
{
    click("Button_img12");
    std::vector<SeenSaveDialog> dialogs;
    const QString file = saved.filePath("sheet.png");
    // The answer is set before the menu is opened because the dialog appears while the menu choice
    // is being carried out. The handler fills `dialogs`, which must therefore outlive it.
    closer.onOtherModal = AnswerSaveDialog(file, dialogs);
    EXPECT_TRUE(ChooseFromContextMenu(picture(), "Сохранить рисунок…").chosen);
    ASSERT_EQ(dialogs.size(), 1u);
    // The suggested file name has the sheet number but not the topic that the accessible name
    // carries.
    EXPECT_EQ(dialogs[0].suggested.toStdString(), "лист формул 12.png");
    EXPECT_TRUE(closer.boxes().empty());
    // Hidden entries are listed too, so a temporary file left beside the picture would show up.
    EXPECT_EQ(QDir(saved.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"sheet.png"});
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_ARGB32), shown());  // lossless
}

TEST_F(FormulaReadoutTest, AFolderThatIsAFileBringsTheErrorBox)
{
    // "notes" is a regular file, so no path below it can be created and the save must fail.
    WriteBytes(saved.filePath("notes"), "kept");
    std::vector<SeenSaveDialog> dialogs;
    closer.onOtherModal = AnswerSaveDialog(saved.filePath("notes/sheet.png"), dialogs);
    ChooseFromContextMenu(picture(), "Сохранить рисунок…");
    ASSERT_EQ(closer.boxes().size(), 1u);
    EXPECT_EQ(closer.boxes()[0].title, "Mirvane");
    EXPECT_EQ(closer.boxes()[0].icon, int(QMessageBox::Critical));
    EXPECT_TRUE(closer.boxes()[0].text.startsWith("Рисунок не сохранён в «"));
    // The failed save must add nothing to the folder and leave the bytes of "notes" as they were.
    EXPECT_EQ(QDir(saved.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"notes"});
    EXPECT_EQ(ReadBytes(saved.filePath("notes")), "kept");
}

}  // namespace
