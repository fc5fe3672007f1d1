/*
 * Lets keys click buttons, with visible feedback, and puts the key names into words for the user.
 * A shortcut owned by the scope widget calls PressLikeAClick, which runs the button's handlers
 * first and then holds the button down until a timer belonging to a child object of the button
 * releases it.
 */
#include "platform/button_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace {

// Shows a button pressed after a key clicked it, for KeyPressShownMs. A mouse press on the button
// meanwhile takes over its pressed state, so the end of the moment never cuts a mouse click short.
class PressedForAMoment : public QObject {
public:
    explicit PressedForAMoment(QAbstractButton *button) : QObject(button), m_button(button)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(KeyPressShownMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { m_button->setDown(false); });
        button->installEventFilter(this);
    }

    static PressedForAMoment *of(QAbstractButton *button)
    {
        auto *moment = button->findChild<PressedForAMoment *>(QString(), Qt::FindDirectChildrenOnly);
        return moment ? moment : new PressedForAMoment(button);
    }

    // Starting a running timer begins its interval again: keys at 0 and 60 ms keep the button down
    // until 160 ms.
    void show()
    {
        m_button->setDown(true);
        m_timer.start();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt delivers the second press of a double click as MouseButtonDblClick, so both types
        // must stop the timer.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_timer.stop();
        return false;
    }

private:
    QAbstractButton *m_button;
    QTimer m_timer;
};

}  // namespace

void BindKeys(QAbstractButton *button, QWidget *scope, const QList<QKeySequence> &keys,
              Qt::ShortcutContext context)
{
    auto *shortcut = new QShortcut(scope);
    shortcut->setKeys(keys);
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] { PressLikeAClick(button); });
}

void PressLikeAClick(QAbstractButton *button)
{
    if (!button->isEnabled())
        return;
    PressedForAMoment *moment = PressedForAMoment::of(button);
    // The click comes first because click() leaves the button up when it returns, which would undo
    // the pressed look. The moment thus starts only after the handlers have finished.
    button->click();
    moment->show();
}

QString KeysText(const QStringList &keyNames)
{
    if (keyNames.isEmpty())
        return {};
    if (keyNames.size() == 1)
        return QStringLiteral("Клавиша: ") + keyNames.front();
    // Three names A, B, C give "Клавиши: A, B или C"; two give no comma.
    return QStringLiteral("Клавиши: ") + keyNames.mid(0, keyNames.size() - 1).join(QStringLiteral(", "))
           + QStringLiteral(" или ") + keyNames.back();
}

void NameKeys(QAbstractButton *button, const QStringList &keyNames)
{
    const QString text = KeysText(keyNames);
    button->setToolTip(text);
    button->setAccessibleDescription(text);
}
