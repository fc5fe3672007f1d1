#pragma once
// Records what the program tells assistive technology while it lives: Qt's accessibility is
// switched on as a screen reader would switch it on, and every event is kept.

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

struct SeenAccessibilityEvent {
    QPointer<QObject> object;
    QAccessible::Event type;
    QString removed;   // for a text update
    QString inserted;  // for a text update
};

class AccessibilityRecorder {
public:
    AccessibilityRecorder()
    {
        s_current = this;
        QAccessible::installUpdateHandler(&AccessibilityRecorder::record);
        if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
    }
    ~AccessibilityRecorder()
    {
        if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
        s_current = nullptr;
    }
    AccessibilityRecorder(const AccessibilityRecorder &) = delete;
    AccessibilityRecorder &operator=(const AccessibilityRecorder &) = delete;

    bool active() const { return QAccessible::isActive(); }
    const std::vector<SeenAccessibilityEvent> &events() const { return m_events; }
    void clear() { m_events.clear(); }

    // The events of one kind on one object, in order.
    std::vector<SeenAccessibilityEvent> of(const QObject *object, QAccessible::Event type) const
    {
        std::vector<SeenAccessibilityEvent> found;
        for (const SeenAccessibilityEvent &event : m_events)
            if (event.object == object && event.type == type)
                found.push_back(event);
        return found;
    }

private:
    static void record(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        SeenAccessibilityEvent seen{event->object(), event->type(), {}, {}};
        if (event->type() == QAccessible::TextUpdated) {
            const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
            seen.removed = update->textRemoved();
            seen.inserted = update->textInserted();
        }
        s_current->m_events.push_back(seen);
    }

    static inline AccessibilityRecorder *s_current = nullptr;
    std::vector<SeenAccessibilityEvent> m_events;
};
