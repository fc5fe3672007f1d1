#include "platform/reader_announcements.h"

#include <QAccessible>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#ifdef MIRVANE_ATSPI
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

namespace {

#ifdef MIRVANE_ATSPI

// The reference to the application's root object that closes every event signal.
struct ObjectReference {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace {

// Qt's bridge opens its connection to the accessibility bus under this name; events sent on
// another connection would come from another application.
QDBusConnection accessibilityBus()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

QString objectPath(QAccessibleInterface *accessible)
{
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(accessible));
}

void sendObjectEvent(QAccessibleInterface *accessible, const QString &signal, const QString &kind, int detail,
                     const QVariant &data)
{
    QDBusConnection bus = accessibilityBus();
    if (!bus.isConnected() || !accessible || !accessible->isValid())
        return;
    static const int registered = (qDBusRegisterMetaType<ObjectReference>(), 0);
    (void)registered;
    QDBusMessage message = QDBusMessage::createSignal(objectPath(accessible),
                                                      QStringLiteral("org.a11y.atspi.Event.Object"), signal);
    const ObjectReference root{bus.baseService(),
                               QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    message << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariant::fromValue(root);
    bus.send(message);
}

void announceStates(QWidget *page, bool showing)
{
    if (!QAccessible::isActive() || !accessibilityBus().isConnected())
        return;
    QList<QWidget *> controls{page};
    controls += page->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // A control its page does not show (hidden on purpose, a window of its own) keeps its states.
        if (control->isWindow() || !control->isVisibleTo(page))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        for (const char *state : {"showing", "visible"})
            sendObjectEvent(accessible, QStringLiteral("StateChanged"), QString::fromLatin1(state),
                            showing ? 1 : 0, QVariant(0));
    }
}

void announceText(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::NameChanged && event->type() != QAccessible::DescriptionChanged)
        return;
    QAccessibleInterface *accessible = event->accessibleInterface();
    if (!accessible)
        return;
    const bool name = event->type() == QAccessible::NameChanged;
    sendObjectEvent(accessible, QStringLiteral("PropertyChange"),
                    name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"), 0,
                    accessible->text(name ? QAccessible::Name : QAccessible::Description));
}

// Qt's own handling of an event, which goes to the platform's bridge while no handler is
// installed; then the event again with its text. The handler found installed (this one, or one
// put in front of it that passes its events on to it) is put back.
void updateWithText(QAccessibleEvent *event)
{
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
    announceText(event);
}

#else

void announceStates(QWidget *, bool) {}

#endif

class ShowingAnnouncer : public QObject {
public:
    explicit ShowingAnnouncer(QWidget *page) : QObject(page), m_page(page) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // After the showing is done: a page built by its first showing has its controls then.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_page && m_page->isVisible())
                        announceStates(m_page, true);
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::Hide) {
            announceStates(m_page, false);
        }
        return false;
    }

private:
    QPointer<QWidget> m_page;
};

}  // namespace

void AnnounceShowingOf(QWidget *page)
{
    page->installEventFilter(new ShowingAnnouncer(page));
}

void AnnounceNewNamesWithTheirText()
{
#ifdef MIRVANE_ATSPI
    QAccessible::installUpdateHandler(updateWithText);
#endif
}
