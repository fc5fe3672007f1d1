/*
 * A 5 ms timer repeatedly looks for the active modal widget, records and ends a message box, and
 * passes anything else to a callback.
 */
#include "tests/support/modal_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

ModalBoxCloser::ModalBoxCloser()
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start();
}

ModalBoxCloser::~ModalBoxCloser() = default;

void ModalBoxCloser::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // The texts are copied first because done() ends the box, leaving only this record to
        // check.
        SeenBox seen{box->windowTitle(), box->text(), int(box->icon()), {}};
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        m_boxes.push_back(seen);
        box->done(QMessageBox::Ok);
        return;
    }
    if (onOtherModal)
        onOtherModal(modal);
    else
        modal->close();
}
