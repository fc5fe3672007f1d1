#include "platform/accessible_role.h"

#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

constexpr char roleProperty[] = "mirvaneAccessibleRole";
constexpr char namedListProperty[] = "mirvaneNamedList";
constexpr char takesFocusProperty[] = "mirvaneTakesFocusWhenShown";

// A combo box as Qt offers it (its popup list and, when editable, its edit as children; the
// actions that open and close the list), named by its accessible name.
class AccessibleNamedList : public QAccessibleWidget {
public:
    explicit AccessibleNamedList(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = list()->view()->isVisible();
        s.editable = list()->isEditable();
        return s;
    }

    int childCount() const override { return list()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->view());
        if (index == 1 && list()->isEditable())
            return QAccessible::queryAccessibleInterface(list()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int index = 0; index < childCount(); ++index)
            if (this->child(index) == child)
                return index;
        return -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return list()->isEditable() ? child(1) : nullptr; }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString &action) override
    {
        if (action != QAccessibleActionInterface::showMenuAction()
            && action != QAccessibleActionInterface::pressAction())
            return;
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (object->property(namedListProperty).toBool() && qobject_cast<QComboBox *>(object))
        return new AccessibleNamedList(static_cast<QComboBox *>(object));
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

// Once, before the first widget it serves is asked for its interface.
void installRoleFactory()
{
    static const bool installed = (QAccessible::installFactory(roleFactory), true);
    (void)installed;
}

// The focus where the switch of pages found it: read when the page left is hidden, before Qt
// moves the focus away from it. Shared by every page, as one page is left as the next comes.
QPointer<QWidget> focusWhenLeft;

class FocusOnShow : public QObject {
public:
    FocusOnShow(QWidget *page, QWidget *target) : QObject(page), m_page(page), m_target(target) {}

    // The page is on show already, its controls about to be: it gives the focus when its target
    // is shown (before that, Qt would not keep the focus there).
    void pageShownWhenTargetIs()
    {
        if (!m_target)
            return;
        if (m_target->isVisible()) {
            pageShown();
            return;
        }
        m_waitingForTarget = true;
        m_target->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && watched != m_page) {
            if (event->type() == QEvent::Show && m_waitingForTarget) {
                m_waitingForTarget = false;
                m_target->removeEventFilter(this);
                pageShown();
            }
            return false;
        }
        // Spontaneous showings and hidings are the window system's (the window minimised or
        // restored); a page coming to the front or leaving it is not spontaneous.
        if (event->spontaneous())
            return false;
        if (event->type() == QEvent::Hide)
            pageLeft();
        else if (event->type() == QEvent::Show)
            pageShown();
        return false;
    }

    void pageShown()
    {
        const QPointer<QWidget> before = focusWhenLeft;
        focusWhenLeft = nullptr;
        if (chosenOnTheTabBar(before))
            return;  // the bar keeps the focus
        QWidget *next = canTakeFocus(m_left) ? m_left.data() : m_target.data();
        if (next)
            next->setFocus(Qt::OtherFocusReason);
    }

private:
    void pageLeft()
    {
        // The window itself closing or hiding is no change of pages.
        if (!m_page->window()->isVisible())
            return;
        QWidget *focus = QApplication::focusWidget();
        focusWhenLeft = focus;
        m_left = m_page->isAncestorOf(focus) ? focus : nullptr;
        // Qt would hand the focus to the next control on the screen (the tab bar, often) until the
        // next page takes it, and a screen reader would announce that control on the way.
        if (m_left)
            focus->clearFocus();
    }

    // A control the focus may go back to: still on the page, shown and enabled.
    bool canTakeFocus(const QWidget *control) const
    {
        return control && m_page->isAncestorOf(control) && control->isVisibleTo(m_page)
               && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
    }

    // The tab bar held the focus and no mouse button is down: the page was chosen with the keys.
    static bool chosenOnTheTabBar(const QWidget *focus)
    {
        return qobject_cast<const QTabBar *>(focus) && QGuiApplication::mouseButtons() == Qt::NoButton;
    }

    QWidget *m_page;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_left;  // the page's control that had the focus when the page was last left
    bool m_waitingForTarget = false;
};

// A tab bar without the focus reporting that it selected a page which takes the focus itself.
// The page's control is the one to follow, and its focus change says where the user is. A screen
// reader that handles focus changes before other events (Orca 48 does) would otherwise take the
// selection, which comes after the focus for it, for the user's new place and stay on the tab: the
// control that really has the focus would then go unheard.
bool selectsPageThatTakesFocus(const QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Selection)
        return false;
    auto *bar = qobject_cast<QTabBar *>(event->object());
    if (!bar || bar->hasFocus())
        return false;
    auto *tabs = qobject_cast<QTabWidget *>(bar->parentWidget());
    const QWidget *page = tabs ? tabs->widget(event->child()) : nullptr;
    return page && page->property(takesFocusProperty).toBool();
}

// The update handler that was installed before the one below (see reader_announcements.h), or
// none: Qt's own handling then takes the events to the platform (the accessibility bus).
QAccessible::UpdateHandler handlerBehind = nullptr;

// Every accessibility event passes here on its way, except a tab bar's selection above.
void sendUnlessTabSelection(QAccessibleEvent *event)
{
    if (selectsPageThatTakesFocus(event))
        return;
    if (handlerBehind) {
        handlerBehind(event);
        return;
    }
    // Qt's own handling, which goes to the platform's bridge while no handler is installed.
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

void installTabSelectionFilter()
{
    static const bool installed = (handlerBehind = QAccessible::installUpdateHandler(sendUnlessTabSelection),
                                   true);
    (void)installed;
}

}  // namespace

// Qt may have made a widget's interface already, for an event sent while the window was built;
// it is dropped when it is not the factory's, so the next one asked for is.
void renewInterface(QWidget *widget, bool (*isFactorys)(QAccessibleInterface *, QWidget *))
{
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
    if (made && !isFactorys(made, widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void SetAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    installRoleFactory();
    widget->setProperty(roleProperty, int(role));
    renewInterface(widget, [](QAccessibleInterface *made, QWidget *w) {
        return made->role() == QAccessible::Role(w->property(roleProperty).toInt());
    });
}

void NameListByItsName(QComboBox *list)
{
    installRoleFactory();
    list->setProperty(namedListProperty, true);
    renewInterface(list, [](QAccessibleInterface *made, QWidget *) {
        return dynamic_cast<AccessibleNamedList *>(made) != nullptr;
    });
}

void FocusWhenShown(QWidget *page, QWidget *target)
{
    installTabSelectionFilter();
    page->setProperty(takesFocusProperty, true);
    auto *filter = new FocusOnShow(page, target);
    page->installEventFilter(filter);
    // A page whose controls are made by its first showing is already on show here: the filter
    // comes too late for that showing.
    if (page->isVisible())
        filter->pageShownWhenTargetIs();
}
