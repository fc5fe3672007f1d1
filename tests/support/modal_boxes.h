#pragma once
// Reads and closes the modal boxes that a piece of code under test brings up.

#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

struct SeenBox {
    QString title;
    QString text;
    int icon = 0;  // QMessageBox::Icon
    QStringList buttons;
};

// While alive, watches for modal widgets every few milliseconds. A QMessageBox is recorded and
// closed with its first button (or `answer`, when set, for the box's buttons); any other modal
// widget is handed to `onOtherModal` (or closed).
class ModalBoxCloser {
public:
    ModalBoxCloser();
    ~ModalBoxCloser();

    const std::vector<SeenBox> &boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }
    std::function<void(QWidget *)> onOtherModal;

private:
    void poll();
    QTimer m_timer;
    std::vector<SeenBox> m_boxes;
};
