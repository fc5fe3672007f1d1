#include "pages/quadratic/quadratic_page.h"
#include "tests/support/accessibility_events.h"
#include "tests/support/modal_boxes.h"
#include "tests/support/number_advice_cases.h"
#include "platform/numbers/number_text.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class QuadraticPageTest : public ::testing::Test {
protected:
    QLineEdit *edit(const char *name) { return page.findChild<QLineEdit *>(name); }
    void solve(const QString &a, const QString &b, const QString &c)
    {
        edit("Disk_a")->setText(a);
        edit("Disk_b")->setText(b);
        edit("Disk_c")->setText(c);
        page.findChild<QToolButton *>("Disk_OK")->click();
    }
    QStringList results()
    {
        return {edit("Disk_D")->text(), edit("Disk_x1")->text(), edit("Disk_x2")->text()};
    }

    QuadraticPage page;
};

TEST_F(QuadraticPageTest, StartsWithOnesAndEmptyResults)
{
    EXPECT_EQ(page.objectName(), "Diskriminant");
    EXPECT_EQ(edit("Disk_a")->text(), "1");
    EXPECT_EQ(edit("Disk_b")->text(), "1");
    EXPECT_EQ(edit("Disk_c")->text(), "1");
    EXPECT_EQ(results(), QStringList({"", "", ""}));
    // A click must not take the keyboard focus away from the field being edited.
    EXPECT_EQ(page.findChild<QToolButton *>("Disk_OK")->focusPolicy(), Qt::NoFocus);
}

TEST_F(QuadraticPageTest, WritesTheRootsOverWhateverTheFieldsHeld)
{
    edit("Disk_x1")->setText("typed by the user");
    // D = 9 - 8 = 1, so the roots are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1, the larger first.
    solve("1", "-3", "2");
    EXPECT_EQ(results(), QStringList({"1", "2", "1"}));
    // D = 1 - 4 = -3: the dots must replace the old roots, which would otherwise seem to belong to
    // this equation.
    solve("1", "1", "1");
    EXPECT_EQ(results(), QStringList({"D<0", "............", "............"}));
}

TEST_F(QuadraticPageTest, AnErrorLeavesTheResultsAndTheTypedTexts)
{
    solve("1", "-3", "2");
    const struct {
        const char *a, *b, *c;
    } failing[] = {
        {"", "1", "1"}, {"1", "abc", "1"}, {"0", "1", "x"}, {"1e400", "1", "1"}, {"1", "1e200", "1"}};
    for (const auto &f : failing) {
        SCOPED_TRACE(f.b);
        ModalBoxCloser closer;
        solve(f.a, f.b, f.c);
        ASSERT_EQ(closer.boxes().size(), 1u);
        EXPECT_EQ(closer.boxes()[0].title, "Mirvane");
        EXPECT_EQ(results(), QStringList({"1", "2", "1"}));
        EXPECT_EQ(edit("Disk_b")->text(), f.b);
    }
}

// The error box tells the pupil what to type, naming the text of the field that failed.
TEST_F(QuadraticPageTest, TheErrorBoxSaysWhatToType)
{
    // Each row fails in a different field, a, b and then c, with the other two valid, so the
    // quoted text shows which one was refused.
    const struct {
        const char *a, *b, *c;
        const char *message;
    } cases[] = {
        {"2.5", "1", "1", "«2.5» — дробную часть отделяйте запятой: «2,5»"},
        {"1", "", "1", "«»: поле пустое — введите число"},
        {"1", "1", " 3", "« 3» — уберите пробелы вокруг числа: «3»"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        ModalBoxCloser closer;
        solve(QString::fromUtf8(c.a), QString::fromUtf8(c.b), QString::fromUtf8(c.c));
        ASSERT_EQ(closer.boxes().size(), 1u);
        EXPECT_EQ(closer.boxes()[0].text, QString::fromUtf8(c.message));
    }
}

// Every refusal of the number texts, shown in the page's error box as it is typed into a field:
// the box proposes a text only when that text has the value meant, and the page then takes it.
TEST_F(QuadraticPageTest, TheErrorBoxProposesOnlyTheNumberMeant)
{
    for (const AdviceCase &c : adviceCases) {
        SCOPED_TRACE(c.text);
        ModalBoxCloser closer;
        // With a = 1 and c = -100 the discriminant is b² + 400, positive for any real b, so b
        // alone can cause a refusal.
        solve(QStringLiteral("1"), QString::fromUtf8(c.text), QStringLiteral("-100"));
        ASSERT_EQ(closer.boxes().size(), 1u);
        const QString message = closer.boxes()[0].text;
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        const std::vector<std::string> proposals = ProposalsIn(message.toStdString());
        EXPECT_EQ(proposals.size(), c.meant ? 1u : 0u) << message.toStdString();
        // The count check above does not stop the test, so this also keeps proposals[0] from being
        // read when the list is empty.
        if (!c.meant || proposals.size() != 1)
            continue;
        // The proposal is parsed back and compared by value, so its spelling is free as long as
        // the number is the one meant.
        Extended value = 0;
        EXPECT_TRUE(TryStrToFloat(proposals[0], value)) << proposals[0];
        EXPECT_EQ(value, *c.meant) << proposals[0];
        // Typed as proposed, the text is taken: no box, and the discriminant b² + 400 is written.
        closer.clear();
        // Empties the field so that text found there afterwards must come from this click and not
        // from an earlier case.
        edit("Disk_D")->clear();
        solve(QStringLiteral("1"), QString::fromStdString(proposals[0]), QStringLiteral("-100"));
        EXPECT_TRUE(closer.boxes().empty());
        EXPECT_NE(results()[0], QString());
    }
}

TEST_F(QuadraticPageTest, FieldsAndTheButtonHaveTheirRussianNames)
{
    const struct {
        const char *control;
        const char *name;
    } names[] = {
        {"Disk_a", "a=, коэффициент a"},   {"Disk_b", "b=, коэффициент b"},
        {"Disk_c", "c=, коэффициент c"},   {"Disk_OK", "OK, вычислить корни"},
        {"Disk_D", "D=, дискриминант"},    {"Disk_x1", "x1=, первый корень"},
        {"Disk_x2", "x2=, второй корень"},
    };
    for (const auto &entry : names) {
        SCOPED_TRACE(entry.control);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(
            page.findChild<QWidget *>(entry.control));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), entry.name);
    }
}

// The result fields announce what a click writes into them, and offer it as their value.
TEST_F(QuadraticPageTest, ResultFieldsAnnounceTheirNewText)
{
    AccessibilityRecorder recorder;
    solve("1", "-3", "2");
    solve("1", "1", "1");
    const struct {
        const char *field;
        const char *first, *second;
    } results[] = {
        {"Disk_D", "1", "D<0"}, {"Disk_x1", "2", "............"}, {"Disk_x2", "1", "............"}};
    for (const auto &r : results) {
        SCOPED_TRACE(r.field);
        QLineEdit *field = edit(r.field);
        EXPECT_EQ(recorder.of(field, QAccessible::TextInserted).size(), 1u);  // into the empty field
        const auto updates = recorder.of(field, QAccessible::TextUpdated);
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].removed.toStdString(), r.first);
        EXPECT_EQ(updates[0].inserted.toStdString(), r.second);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value).toStdString(),
                  r.second);
    }
}

// A result longer than its field is shown from its first character: the field holds the cursor at
// the start, draws the start of the text as a field holding only that start does, and still offers
// the whole text to a screen reader. A short result is drawn as any text set into a field is.
TEST_F(QuadraticPageTest, ResultsAreShownFromTheirFirstCharacter)
{
    const struct {
        const char *a, *b, *c;
        const char *field;
        const char *text;
        bool longerThanField;
    } cases[] = {
        {"1", "-3", "1", "Disk_x1", "2,61803398874989", true},
        {"1", "-3", "1", "Disk_x2", "0,381966011250105", true},
        {"1", "-3", "1", "Disk_D", "5", false},
        {"1", "1e100", "1", "Disk_D", "1E200", false},
        {"3", "1e100", "7", "Disk_x2", "-3,33333333333333E99", true},
        {"0", "1", "1", "Disk_x1", "a не равняется 0", false},
        {"1", "1", "1", "Disk_x2", "............", false},
    };
    for (const auto &r : cases) {
        SCOPED_TRACE(std::string(r.field) + " " + r.text);
        solve(r.a, r.b, r.c);
        QLineEdit *field = edit(r.field);
        const QString text = QString::fromUtf8(r.text);
        ASSERT_EQ(field->text(), text);
        const QFontMetrics metrics(field->font());
        EXPECT_EQ(metrics.horizontalAdvance(text) > field->contentsRect().width() - 4, r.longerThanField);
        EXPECT_EQ(field->cursorPosition(), 0);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value), text);

        const QImage shown = field->grab().toImage();
        const QString start = r.longerThanField ? text.left(3) : text;
        field->setText(start);
        const QImage reference = field->grab().toImage();
        ASSERT_EQ(shown.size(), reference.size());
        // The field's frame and margin, then the first two characters (the third may touch them).
        const int width = r.longerThanField ? 4 + metrics.horizontalAdvance(text.left(2)) : shown.width();
        EXPECT_TRUE(shown.copy(0, 0, width, shown.height()) == reference.copy(0, 0, width, shown.height()));
    }
}

TEST_F(QuadraticPageTest, ControlsSitWhereTheLayoutPutsThem)
{
    // Position and size in pixels, relative to the parent widget.
    EXPECT_EQ(edit("Disk_a")->geometry(), QRect(128, 112, 121, 27));
    EXPECT_EQ(edit("Disk_x2")->geometry(), QRect(416, 176, 121, 27));
    EXPECT_EQ(page.findChild<QToolButton *>("Disk_OK")->geometry(), QRect(280, 112, 65, 89));
    // pixelSize() is -1 for a font set in points, so this also requires the size to be given in
    // pixels.
    EXPECT_EQ(edit("Disk_a")->font().pixelSize(), 16);
    EXPECT_EQ(edit("Disk_a")->font().family(), "Times New Roman");
    EXPECT_EQ(edit("Disk_a")->palette().color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(edit("Disk_a")->palette().color(QPalette::Text), QColor(255, 255, 255));
}

}  // namespace
