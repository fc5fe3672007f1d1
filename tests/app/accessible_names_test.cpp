// Every control a user works or reads in the main window and the About box has a Russian
// accessible name, so a screen reader can tell them apart.

#include "app/about_box.h"
#include "app/main_window.h"
#include "platform/graphic_control.h"
#include "platform/picture.h"
#include "platform/readout_label.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool isCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The keys, edits, lists, result fields, buttons and pictures below `root`.
QList<QWidget *> namedControls(QWidget *root)
{
    QList<QWidget *> controls;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        const bool isPictureLabel = qobject_cast<QLabel *>(widget) && !qobject_cast<QLabel *>(widget)->pixmap().isNull();
        // Qt's own parts of a list, a tab bar or a dialog are named by Qt.
        const QWidget *parent = widget->parentWidget();
        if (widget->objectName().startsWith("qt_") || parent->inherits("QComboBox") || parent->inherits("QTabBar"))
            continue;
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget)
            || qobject_cast<QComboBox *>(widget) || qobject_cast<TImage *>(widget)
            || qobject_cast<TGraphicControl *>(widget) || qobject_cast<ReadoutLabel *>(widget) || isPictureLabel)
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
        EXPECT_TRUE(isCyrillic(control->accessibleName())) << control->accessibleName().toStdString();
    }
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
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(box.findChild<QWidget *>(entry.control));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), entry.name);
    }
}

}  // namespace
