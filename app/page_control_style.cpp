#include "app/page_control_style.h"

#include <QStyleOption>

namespace {
constexpr int pageWidth = 640;
constexpr int pageHeight = 359;
constexpr int border = 4;  // between a page and the control's left, right and bottom edges
}  // namespace

QRect PageControlStyle::subElementRect(SubElement element, const QStyleOption *option,
                                       const QWidget *widget) const
{
    const QRect base = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_TabWidgetTabContents || !option)
        return base;
    // Keep the page glued to the bottom left of the control whatever the tab row's height is.
    const QRect control = option->rect;
    return QRect(control.left() + border, control.bottom() + 1 - border - pageHeight, pageWidth, pageHeight);
}
