#include "pages/quadratic/quadratic_page.h"
#include "tests/support/modal_boxes.h"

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
    QStringList results() { return {edit("Disk_D")->text(), edit("Disk_x1")->text(), edit("Disk_x2")->text()}; }

    QuadraticPage page;
};

TEST_F(QuadraticPageTest, StartsWithOnesAndEmptyResults)
{
    EXPECT_EQ(page.objectName(), "Diskriminant");
    EXPECT_EQ(edit("Disk_a")->text(), "1");
    EXPECT_EQ(edit("Disk_b")->text(), "1");
    EXPECT_EQ(edit("Disk_c")->text(), "1");
    EXPECT_EQ(results(), QStringList({"", "", ""}));
    EXPECT_EQ(page.findChild<QToolButton *>("Disk_OK")->focusPolicy(), Qt::NoFocus);
}

TEST_F(QuadraticPageTest, WritesTheRootsOverWhateverTheFieldsHeld)
{
    edit("Disk_x1")->setText("typed by the user");
    solve("1", "-3", "2");
    EXPECT_EQ(results(), QStringList({"1", "2", "1"}));
    solve("1", "1", "1");
    EXPECT_EQ(results(), QStringList({"D<0", "............", "............"}));
}

TEST_F(QuadraticPageTest, AnErrorLeavesTheResultsAndTheTypedTexts)
{
    solve("1", "-3", "2");
    const struct {
        const char *a, *b, *c;
    } failing[] = {{"", "1", "1"}, {"1", "abc", "1"}, {"0", "1", "x"}, {"1e400", "1", "1"}, {"1", "1e200", "1"}};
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

TEST_F(QuadraticPageTest, ControlsSitWhereTheLayoutPutsThem)
{
    EXPECT_EQ(edit("Disk_a")->geometry(), QRect(128, 112, 121, 27));
    EXPECT_EQ(edit("Disk_x2")->geometry(), QRect(416, 176, 121, 27));
    EXPECT_EQ(page.findChild<QToolButton *>("Disk_OK")->geometry(), QRect(280, 112, 65, 89));
    EXPECT_EQ(edit("Disk_a")->font().pixelSize(), 16);
    EXPECT_EQ(edit("Disk_a")->font().family(), "Times New Roman");
    EXPECT_EQ(edit("Disk_a")->palette().color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(edit("Disk_a")->palette().color(QPalette::Text), QColor(255, 255, 255));
}

}  // namespace
