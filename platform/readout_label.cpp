/*
 * Offers a label's text to assistive technology and paints that text itself. The constructor
 * installs a factory, through which Qt gets an accessible object for a label. That object keeps no
 * copy of the text but reads it from the label on each query. ShowText changes the text first and
 * sends its events afterwards, so a reader that asks back on an event finds the new text. One
 * condition, whether the label has a focus policy, switches the role, the value interface and the
 * value event together.
 */
#include "platform/readout_label.h"

#include "platform/numbers/number_text.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Role, name and state of a widget as usual; the value and the read-only text interface are the
// label's text.
// The number a text shows, as a double: NaN for a text that is no number (a message), infinite
// beyond the double range.
double shownNumber(const QString &shown)
{
    // A text that fails to parse and one that parses to NaN both end as a quiet NaN, so callers
    // have a single case for "no number".
    Extended value = 0;
    if (!TryStrToFloat(shown.toStdString(), value) || std::isnan(value))
        return std::numeric_limits<double>::quiet_NaN();
    // Tested before the cast, as C++ leaves the conversion of a value beyond the range of double
    // undefined. "-1e400", where Extended can hold it, comes back as minus infinity.
    if (std::fabs(value) > Extended(std::numeric_limits<double>::max()))
        return value > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    return double(value);
}

class AccessibleReadout : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleValueInterface {
public:
    // The role given to the base is not what readers get: role() decides on each query, so a
    // HoldFocus call made after this object exists still counts.
    explicit AccessibleReadout(ReadoutLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return readout()->holdsFocus() ? QAccessible::EditableText : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        // Without an accessible name the shown text serves as the name, so an unnamed label is
        // still read out.
        if (t == QAccessible::Value || (t == QAccessible::Name && label()->accessibleName().isEmpty()))
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts matter: each base lies at its own address within the object, and the caller
        // turns the void pointer straight back into the interface it asked for.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        // The same condition guards the value event in ShowText, so a value is announced only
        // where it can also be queried.
        if (type == QAccessible::ValueInterface && readout()->holdsFocus())
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A readout that holds the focus offers the number it shows as its value (NaN for a message).
    QVariant currentValue() const override { return shownNumber(label()->text()); }
    // The value follows the shown text alone, so a request to set it is dropped. The invalid
    // variants below stand for no bounds and no step.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

    // Nothing can be selected, and there is no cursor.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    // One run without attributes over the whole text (a reader splits a line at its runs).
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int count = int(label()->text().size());
        // The offset just past the end counts as outside too: for five characters, offset 5 gives
        // the empty run 5 .. 5 and offset -2 gives 0 .. 0.
        if (offset < 0 || offset >= count) {
            *startOffset = *endOffset = std::clamp(offset, 0, count);
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return {};
    }

    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = label()->text();
        startOffset = std::clamp(startOffset, 0, int(shown.size()));
        // Clamped against the start already corrected, so the length is never negative: in "12.5",
        // 4 .. 2 becomes 4 .. 4 and gives nothing, while 2 .. 99 gives ".5".
        endOffset = std::clamp(endOffset, startOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(label()->text().size()); }

    // The text is one line: its line (and paragraph) at any offset is the whole of it.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        // Characters, words and sentences are left to Qt's default, which splits the text it gets
        // from this object.
        if (type != QAccessible::LineBoundary && type != QAccessible::ParagraphBoundary
            && type != QAccessible::NoBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        const QString shown = label()->text();
        *startOffset = 0;
        *endOffset = int(shown.size());
        return shown;
    }

    // One line of plain text, placed as the label's alignment places it.
    QRect characterRect(int offset) const override
    {
        const QString shown = label()->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(label()->font());
        const QRect line = lineRect(metrics, shown);
        // Measured over the whole text before the character, so kerning between earlier characters
        // is included: offset 2 in "12.5" starts after the width of "12".
        const int left = line.left() + metrics.horizontalAdvance(shown.left(offset));
        const QRect character(left, line.top(), metrics.horizontalAdvance(shown.at(offset)), line.height());
        return character.translated(label()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QString shown = label()->text();
        const QFontMetrics metrics(label()->font());
        // The point arrives in screen coordinates; this undoes the translation that characterRect
        // applies.
        const QPoint local = label()->mapFromGlobal(point);
        const QRect line = lineRect(metrics, shown);
        if (!line.contains(local))
            return -1;
        // Finds the first character whose right edge lies beyond the point.
        for (int offset = 0; offset < shown.size(); ++offset)
            if (local.x() < line.left() + metrics.horizontalAdvance(shown.left(offset + 1)))
                return offset;
        return -1;
    }

private:
    // The cast relies on readoutFactory, which makes this object for a ReadoutLabel only.
    ReadoutLabel *readout() const { return static_cast<ReadoutLabel *>(widget()); }
    QLabel *label() const { return readout(); }
    // characterRect and offsetAtPoint both take the line's place from here, so they agree on where
    // a character lies.
    QRect lineRect(const QFontMetrics &metrics, const QString &shown) const
    {
        return QStyle::alignedRect(label()->layoutDirection(), label()->alignment(),
                                   QSize(metrics.horizontalAdvance(shown), metrics.height()),
                                   label()->contentsRect());
    }
};

// Qt asks with the object's own class name and then with those of its base classes, so a subclass
// of ReadoutLabel is served too. Null lets Qt go on looking; a returned object belongs to Qt.
QAccessibleInterface *readoutFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ReadoutLabel") && object && object->isWidgetType())
        return new AccessibleReadout(static_cast<ReadoutLabel *>(object));
    return nullptr;
}

}  // namespace

ReadoutLabel::ReadoutLabel(QWidget *parent) : QLabel(parent)
{
    // Before the first label's interface is asked for.
    static const bool installed = (QAccessible::installFactory(readoutFactory), true);
    (void)installed;
}

void ReadoutLabel::ShowText(const QString &shown)
{
    // Kept because the update event needs the old text after setText has replaced it.
    const QString before = text();
    if (shown == before)
        return;
    setText(shown);
    if (QAccessible::isActive()) {
        // Reported as a full replacement at position 0: going from "12" to "125" removes "12" and
        // inserts "125", not just "5".
        QAccessibleTextUpdateEvent event(this, 0, before, shown);
        QAccessible::updateAccessibility(&event);
    }
    if (holdsFocus()) {
        // Set even while accessibility is inactive, so a reader started later finds the current
        // text.
        setAccessibleDescription(shown);
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent event(this, shownNumber(shown));
            QAccessible::updateAccessibility(&event);
        }
    }
}

void ReadoutLabel::HoldFocus()
{
    // The policy doubles as the flag holdsFocus() reads; setting it back to Qt::NoFocus would
    // withdraw the role and the value as well.
    setFocusPolicy(Qt::StrongFocus);
}

void ReadoutLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QString shown = text();
    // The direction comes from the text, not from the widget's layout, and visualAlignment turns
    // the alignment into actual left or right accordingly.
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment align = QStyle::visualAlignment(direction, alignment());
    // The text keeps half an "x" away from a frame on the side it is aligned to.
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    // A negative indent is QLabel's "automatic". With an "x" 8 pixels wide and no margin the inset
    // is 4; with a margin of 6 it is -2, and the test below then adds none.
    if (inset < 0 && frameWidth())
        inset = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (inset > 0) {
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + inset);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - inset);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + inset);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - inset);
    }
    // Forcing the direction keeps the drawing in step with the one the alignment was resolved for.
    const int flags = int(align)
                      | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), shown, foregroundRole());
}
