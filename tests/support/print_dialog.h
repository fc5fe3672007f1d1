#pragma once
// Answers Qt's print dialog and print preview as a user would, for ModalBoxCloser::onOtherModal:
// notes what each offered, then prints into a PDF file through "Печать в файл (PDF)", opens the
// preview, or closes with Escape.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

struct SeenPrintDialog {
    QString title;
    bool preview = false;  // the preview rather than the print dialog
    QStringList printers;  // the dialog's list of printers
    QStringList buttons;   // the dialog's buttons
    int pages = 0;         // the pages the preview shows
};

struct PrintAnswer {
    QString pdfFile;                // printed into through "Печать в файл (PDF)"; empty: Escape
    bool preview = false;           // the print dialog's preview button first
    bool printFromPreview = false;  // the preview's own print button, else Escape there
};

inline void PressEscape(QWidget *modal)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && modal->isAncestorOf(focus) ? focus : modal, Qt::Key_Escape);
}

inline std::function<void(QWidget *)> AnswerPrintDialog(PrintAnswer answer,
                                                        std::vector<SeenPrintDialog> &seen)
{
    auto previewed = std::make_shared<bool>(false);
    return [answer, previewed, &seen](QWidget *modal) {
        // Keys reach the window the user looks at: answered once it is the active one.
        if (QApplication::activeWindow() != modal) {
            modal->activateWindow();
            return;
        }
        if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
            SeenPrintDialog note{preview->windowTitle(), true, {}, {}, 0};
            if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                note.pages = widget->pageCount();
            seen.push_back(note);
            QAction *print = nullptr;
            for (QAction *action : preview->findChildren<QAction *>())
                if (action->text() == QStringLiteral("Печать"))
                    print = action;
            // From the event loop: its print dialog is answered by the next poll, which does not
            // come while this one runs.
            if (answer.printFromPreview && print)
                QTimer::singleShot(0, print, &QAction::trigger);
            else
                PressEscape(preview);
            return;
        }
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        SeenPrintDialog note{dialog->windowTitle(), false, {}, {}, 0};
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        for (int i = 0; printers && i < printers->count(); ++i)
            note.printers << printers->itemText(i);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QAbstractButton *accept = nullptr, *preview = nullptr;
        for (QAbstractButton *button : buttons ? buttons->buttons() : QList<QAbstractButton *>()) {
            note.buttons << button->text();
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                accept = button;
            if (button->objectName() == QStringLiteral("print_preview"))
                preview = button;
        }
        seen.push_back(note);
        if (answer.preview && !*previewed && preview) {
            *previewed = true;
            preview->click();
            return;
        }
        if (answer.pdfFile.isEmpty() || !accept || !printers) {
            PressEscape(dialog);
            return;
        }
        printers->setCurrentIndex(printers->findText(QStringLiteral("Печать в файл (PDF)")));
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(answer.pdfFile);
        accept->click();
    };
}
