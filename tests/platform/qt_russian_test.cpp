// Qt's own texts speak Russian in every window made after the application object is initialised
// (as every widget test's environment does, like the program): the standard menu of a field, the
// file dialog, the buttons of a message box, the tab bar's scroll buttons.

#include "platform/application.h"
#include "platform/pictures/picture_export.h"
#include "tests/support/context_menu.h"
#include "tests/support/modal_boxes.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

TEST(QtInRussian, AFieldsStandardMenu)
{
    QLineEdit field(QStringLiteral("текст"));
    field.show();
    EXPECT_EQ(
        ChooseFromContextMenu(&field, QString()).offered,
        QStringList({"&Отменить действие\tCtrl+Z", "&Повторить действие\tCtrl+Y", "", "&Вырезать\tCtrl+X",
                     "&Копировать\tCtrl+C", "В&ставить\tCtrl+V", "Удалить", "", "Выделить всё\tCtrl+A"}));
}

// The save dialog: the columns of the file list, the places beside it, the labels the program
// sets itself.
TEST(QtInRussian, TheSaveDialog)
{
    QStringList columns, places, labels;
    ModalBoxCloser closer;
    closer.onOtherModal = [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        if (auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
            for (int column = 0; column < list->model()->columnCount(); ++column)
                columns << list->model()->headerData(column, Qt::Horizontal).toString();
        if (auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar")))
            for (int row = 0; row < sidebar->model()->rowCount(); ++row)
                places << sidebar->model()->index(row, 0).data().toString();
        for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                 QFileDialog::Accept, QFileDialog::Reject})
            labels << dialog->labelText(label);
        dialog->reject();
    };
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    SavePicture(nullptr, picture, QStringLiteral("график.png"));
    EXPECT_EQ(columns, QStringList({"Имя", "Размер", "Тип", "Дата изменения"}));
    EXPECT_TRUE(places.contains("Компьютер")) << places.join(", ").toStdString();
    EXPECT_EQ(labels, QStringList({"Папка:", "Имя файла:", "Тип файла:", "Сохранить", "Отмена"}));
    EXPECT_TRUE(closer.boxes().empty());
}

// The save dialog's file list: a folder's type, a file's size.
TEST(QtInRussian, TheSaveDialogsFileList)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("графики")));
    QFile file(folder.filePath(QStringLiteral("рисунок.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(2048, 'x')), 2048);
    file.close();

    QString folderType, fileSize;
    ModalBoxCloser closer;
    closer.onOtherModal = [&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *list = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        if (!list) {
            modal->close();
            return;
        }
        dialog->setDirectory(folder.path());
        const QAbstractItemModel *model = list->model();
        // Qt reads the folder in a thread of its own.
        auto cell = [&](const QString &name, int column) {
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < model->rowCount(root); ++row) {
                if (model->index(row, 0, root).data().toString() == name)
                    return model->index(row, column, root).data().toString();
            }
            return QString();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] {
            folderType = cell(QStringLiteral("графики"), 2);
            fileSize = cell(QStringLiteral("рисунок.png"), 1);
            return !folderType.isEmpty() && !fileSize.isEmpty();
        }));
        dialog->reject();
    };
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    SavePicture(nullptr, picture, QStringLiteral("график.png"));
    EXPECT_EQ(folderType, QStringLiteral("Папка"));
    EXPECT_EQ(fileSize, QStringLiteral("2,00 КиБ"));
}

TEST(QtInRussian, MessageBoxButtonsButOkStaysOk)
{
    ModalBoxCloser closer;
    Application->MessageBox(QStringLiteral("Заменить?"), QString(), TMessageButtons::OkCancel);
    ASSERT_EQ(closer.boxes().size(), 1u);
    EXPECT_EQ(closer.boxes()[0].buttons, QStringList({"OK", "Отмена"}));
}

TEST(QtInRussian, TheTabBarsScrollButtons)
{
    QTabBar bar;
    bar.setUsesScrollButtons(true);
    for (int tab = 0; tab < 20; ++tab)
        bar.addTab(QStringLiteral("Вкладка %1").arg(tab));
    bar.resize(120, 30);
    bar.show();
    QStringList names;
    for (const QToolButton *button : bar.findChildren<QToolButton *>())
        names << button->accessibleName();
    names.sort();
    EXPECT_EQ(names, QStringList({"Прокрутить влево", "Прокрутить вправо"}));
}

// A second application object, as a test makes one, speaks Russian too; when it goes, the first
// goes on speaking Russian.
TEST(QtInRussian, ForEveryApplicationObject)
{
    {
        TApplication inner;
        inner.Initialize();
        inner.Initialize();  // once is enough; twice changes nothing
        EXPECT_EQ(QTabBar::tr("Scroll Left"), "Прокрутить влево");
    }
    EXPECT_EQ(QTabBar::tr("Scroll Left"), "Прокрутить влево");
}

}  // namespace
