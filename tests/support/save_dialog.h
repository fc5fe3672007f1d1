#pragma once
// Answers the file dialog of "Сохранить рисунок…" as a user would, for ModalBoxCloser::onOtherModal:
// notes what the dialog offered, then saves under the given name or cancels.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

struct SeenSaveDialog {
    QString title;
    QString suggested;  // the file name the dialog starts with
    QStringList filters;
    bool saves = false;   // a dialog for saving, not opening
    bool native = false;  // whether the desktop's own dialog may stand in for Qt's
    QString accept;       // the text of the button that saves
    QString filter;       // the type chosen when the dialog opened
};

// `fileName` empty: cancel the dialog. A `filter` given is chosen in the type list before the name
// is typed. Any other modal widget is closed.
inline std::function<void(QWidget *)> AnswerSaveDialog(const QString &fileName,
                                                       std::vector<SeenSaveDialog> &seen,
                                                       const QString &filter = QString())
{
    return [fileName, filter, &seen](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        QAbstractButton *accept = nullptr;
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            for (QAbstractButton *button : buttons->buttons())
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    accept = button;
        seen.push_back({dialog->windowTitle(), QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                        dialog->nameFilters(), dialog->acceptMode() == QFileDialog::AcceptSave,
                        !dialog->testOption(QFileDialog::DontUseNativeDialog),
                        accept ? accept->text() : QString(), dialog->selectedNameFilter()});
        if (fileName.isEmpty() || !accept) {
            dialog->reject();
            return;
        }
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        dialog->selectFile(fileName);
        // Typed into the name field as a user types it: Qt 6.8's selectFile leaves the suggested
        // name there for some names (one ending in a dot).
        if (auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameField->setText(QFileInfo(fileName).fileName());
        accept->click();
    };
}
