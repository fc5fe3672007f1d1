#pragma once
// Closes every modal window as soon as it is shown, from inside its own modal loop, and checks
// that each message box has a caption and a text.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>

#include <cstdlib>

class ModalCloser : public QObject {
public:
    ModalCloser() { qApp->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isModal())
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            if (box->windowTitle().isEmpty() || box->text().isEmpty())
                std::abort();
        }
        ++shown;
        QPointer<QDialog> guard(dialog);
        QMetaObject::invokeMethod(
            dialog,
            [guard] {
                if (guard)
                    guard->reject();
            },
            Qt::QueuedConnection);
        return false;
    }
};
