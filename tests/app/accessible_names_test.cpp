// Every control a user works or reads in the main window and the About box has a Russian
// accessible name that begins with what the control shows, so a screen reader can tell them apart
// and voice control finds them by their caption; labels are tied to their fields; the plot and the
// sheet say what they are and what they show; and the page in front holds the keyboard focus on
// what a screen reader should follow.

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/canvas/graphic_control.h"
#include "platform/pictures/picture.h"
#include "platform/readout_label.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool isCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The keys, edits, lists, result fields, buttons and pictures below `root`.
QList<QWidget *> namedControls(QWidget *root)
{
    QList<QWidget *> controls;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        const bool isPictureLabel = qobject_cast<QLabel *>(widget)
                                    && !qobject_cast<QLabel *>(widget)->pixmap().isNull();
        // Qt's own parts of a list, a tab bar or a dialog are named by Qt.
        const QWidget *parent = widget->parentWidget();
        if (widget->objectName().startsWith("qt_") || parent->inherits("QComboBox")
            || parent->inherits("QTabBar"))
            continue;
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
            || qobject_cast<QComboBox *>(widget) || qobject_cast<TImage *>(widget)
            || qobject_cast<TGraphicControl *>(widget) || qobject_cast<ReadoutLabel *>(widget)
            || isPictureLabel)
            controls << widget;
    }
    return controls;
}

TEST(AccessibleNames, EveryControlOfTheWindowAndTheAboutBoxHasARussianName)
{
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    TAboutBox box;
    const QList<QWidget *> controls = namedControls(&form) + namedControls(&box);
    EXPECT_GE(controls.size(), 28 + 10 + 7 + 20);  // the pages' controls and the About box's
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        // A key that shows a number is named by that number alone, which a reader speaks in Russian.
        bool isNumber = false;
        control->accessibleName().toInt(&isNumber);
        EXPECT_TRUE(isCyrillic(control->accessibleName()) || isNumber)
            << control->accessibleName().toStdString();
    }
}

// The caption a control shows: a button's text, or the text of the label tied to a field.
QString visibleCaption(QWidget *control, QWidget *root)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    for (QLabel *label : root->findChildren<QLabel *>())
        if (label->buddy() == control)
            return label->text();
    return {};
}

TEST(AccessibleNames, EveryNameBeginsWithTheVisibleCaption)
{
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    int captioned = 0;
    for (QWidget *control : namedControls(&form)) {
        const QString caption = visibleCaption(control, &form);
        if (caption.isEmpty())
            continue;
        ++captioned;
        SCOPED_TRACE(control->objectName().toStdString());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        const QString name = accessible->text(QAccessible::Name);
        // The caption, then a word of its own: "CE, сбросить", ", запятая".
        EXPECT_TRUE(name == caption
                    || (name.startsWith(caption) && !name.at(caption.size()).isLetterOrNumber()))
            << name.toStdString() << " / " << caption.toStdString();
    }
    EXPECT_GT(captioned, 0);
    const struct {
        const char *control;
        const char *name;
    } samples[] = {{"kalk_sqrt", "sqrt, квадратный корень"},    {"kalk_clear", "CE, сбросить"},
                   {"Button_Next", "Next>>, следующий лист"},   {"kalk_1", "1"},
                   {"Xmin_txt", "Xmin, наименьшее значение x"}, {"Disk_a", "a=, коэффициент a"}};
    for (const auto &sample : samples) {
        SCOPED_TRACE(sample.control);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(form.findChild<QWidget *>(sample.control))
                      ->text(QAccessible::Name)
                      .toStdString(),
                  sample.name);
    }
}

// A reader says which field a label names: the field is labelled by the label, the label labels
// the field.
TEST(AccessibleNames, LabelsAreTiedToTheirFields)
{
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    const struct {
        const char *label, *field, *caption;
    } pairs[] = {
        {"Label1", "a_txt", "a="},   {"Label2", "b_txt", "b="},       {"Label3", "c_txt", "c="},
        {"Label4", "d_txt", "d="},   {"Label14", "Xmin_txt", "Xmin"}, {"Label15", "Xmax_txt", "Xmax"},
        {"Label5", "Disk_a", "a="},  {"Label6", "Disk_b", "b="},      {"Label7", "Disk_c", "c="},
        {"Label11", "Disk_D", "D="}, {"Label9", "Disk_x1", "x1="},    {"Label10", "Disk_x2", "x2="},
    };
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.field);
        auto *label = form.findChild<QLabel *>(pair.label);
        QWidget *field = form.findChild<QWidget *>(pair.field);
        ASSERT_TRUE(label && field);
        EXPECT_EQ(label->text(), pair.caption);
        QAccessibleInterface *labelled = QAccessible::queryAccessibleInterface(field);
        QAccessibleInterface *labelling = QAccessible::queryAccessibleInterface(label);
        const auto labels = labelled->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->object(), label);
        const auto fields = labelling->relations(QAccessible::Labelled);
        ASSERT_EQ(fields.size(), 1);
        EXPECT_EQ(fields.first().first->object(), field);
    }
}

TEST(AccessibleNames, TheFunctionListIsNamedAndValuedByTheFamilyItShows)
{
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    auto *list = form.findChild<QComboBox *>("combo_func");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
    for (int family : {-1, 0, 5, 11}) {
        SCOPED_TRACE(family);
        if (family >= 0)
            list->setCurrentIndex(family);
        EXPECT_EQ(accessible->text(QAccessible::Name), "функция");
        EXPECT_EQ(accessible->text(QAccessible::Value), list->currentText());
    }
    EXPECT_EQ(accessible->text(QAccessible::Value), "y=x^(-3)");
    // Its parts are Qt's: the popup list and the edit of an editable list.
    ASSERT_EQ(accessible->childCount(), 2);
    EXPECT_EQ(accessible->child(1)->object(), list->lineEdit());
    EXPECT_EQ(accessible->indexOfChild(accessible->child(1)), 1);
    EXPECT_EQ(accessible->child(2), nullptr);
    EXPECT_EQ(accessible->focusChild(), accessible->child(1));
}

TEST(AccessibleNames, ThePlotIsAChartAndTheSheetAGraphicThatSayWhatTheyShow)
{
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    QAccessibleInterface *plot = QAccessible::queryAccessibleInterface(form.findChild<QWidget *>("Graph"));
    QAccessibleInterface *sheet = QAccessible::queryAccessibleInterface(
        form.findChild<QWidget *>("Image_Formuls"));
    ASSERT_TRUE(plot && sheet);
    EXPECT_EQ(plot->role(), QAccessible::Chart);
    EXPECT_EQ(sheet->role(), QAccessible::Graphic);
    EXPECT_EQ(plot->text(QAccessible::Name), "Графики функций: кривых нет, x от -10 до 10");
    EXPECT_EQ(plot->text(QAccessible::Description),
              "Оси x и y с сеткой и подписями делений; кривых на графике: 0");
    EXPECT_EQ(sheet->text(QAccessible::Name), "лист формул 1 — Формулы сокращённого умножения");
    EXPECT_EQ(sheet->text(QAccessible::Description),
              "Лист формул школьного курса математики по теме «Формулы сокращённого умножения»");
    form.findChild<QAbstractButton *>("Graph1")->click();
    EXPECT_EQ(plot->text(QAccessible::Name), "Графики функций: y=x, x от -10 до 10");
    EXPECT_EQ(plot->text(QAccessible::Description),
              "Оси x и y с сеткой и подписями делений; кривых на графике: 1");
}

// The page brought to the front gives the keyboard focus to what a reader follows there; a click
// on a key never takes it away. When the tab bar has the focus (keys stepping through the pages),
// it keeps it.
TEST(AccessibleNames, ThePageInFrontHoldsTheFocusOnWhatAReaderFollows)
{
    QTemporaryDir folder;
    TForm1 form(nullptr, folder.path() + "/");
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto *pages = form.findChild<QTabWidget *>("PageControl1");
    const struct {
        int page;
        const char *target;
        const char *key;  // clicked, and the focus stays (the sheets' folder is empty: no click there)
    } fronts[] = {{3, "pole", "kalk_7"},
                  {1, "Image_Formuls", nullptr},
                  {0, "Graph", "Graph1"},
                  {2, "Disk_a", "Disk_OK"},
                  {3, "pole", "kalk_ravno"}};
    QTabBar *tabs = pages->tabBar();
    for (const auto &front : fronts) {
        SCOPED_TRACE(front.target);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(front.page).center());
        ASSERT_EQ(pages->currentIndex(), front.page);
        QWidget *target = form.findChild<QWidget *>(front.target);
        EXPECT_EQ(QApplication::focusWidget(), target);
        if (front.key) {
            QTest::mouseClick(form.findChild<QAbstractButton *>(front.key), Qt::LeftButton);
            EXPECT_EQ(QApplication::focusWidget(), target);
        }
    }

    // Chosen with the arrow keys on the focused tab bar: the focus stays on the bar.
    tabs->setFocus(Qt::TabFocusReason);
    for (int page : {0, 1, 3}) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(QApplication::focusWidget(), tabs) << page;
    }
    // Chosen from the keyboard inside a page (Ctrl+Tab): the new page's target.
    form.findChild<QWidget *>("pole")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.findChild<QWidget *>("Graph"));
}

TEST(AccessibleNames, TheAboutBoxNamesItsIconAndItsButton)
{
    TAboutBox box;
    const struct {
        const char *control;
        const char *name;
    } names[] = {{"ProgramIcon", "значок программы Mirvane"}, {"OKButton", "закрыть"}};
    for (const auto &entry : names) {
        SCOPED_TRACE(entry.control);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(
            box.findChild<QWidget *>(entry.control));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), entry.name);
    }
}

// A screen reader reads the focused button's description when the box opens: every row of the
// box is in it, the version, the firm and the date among them.
TEST(AccessibleNames, TheAboutBoxButtonIsDescribedByEveryRowOfTheBox)
{
    TAboutBox box;
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(
        box.findChild<QWidget *>("OKButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(
        button->text(QAccessible::Description).toStdString(),
        "Help по Mirvane, Версия 5.0.1.5, Фирма Dresvik Ltd., Мой сайт www.dresvik.example, Дата 14.05.2001");
}

}  // namespace
