/*
 * Goes through the labels at every depth below the root and enlarges those too small for their
 * text. The position stays, and neither dimension ever shrinks.
 */
#include "platform/label_fit.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

QSize oneLineSize(const QLabel *label)
{
    const QRect text = label->fontMetrics().boundingRect(QRect(), int(label->alignment()), label->text());
    const QMargins margins = label->contentsMargins();
    return text.size() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom())
           + 2 * QSize(label->margin(), label->margin());
}

QSize wrappedSize(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    // QRect::right() is the last pixel inside, hence the 1. With the parent's contents ending at
    // 300 and the label at 40, room is 260: a 400-pixel text gets 260 and wraps, a 150-pixel one
    // gets 150.
    const int room = parent ? parent->contentsRect().right() + 1 - label->x() : label->width();
    const int width = std::max(label->width(), std::min(oneLineSize(label).width(), room));
    return QSize(width, label->heightForWidth(width));
}

}  // namespace

void GrowLabelsToText(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->frameShape() != QFrame::NoFrame || label->text().isEmpty())
            continue;
        const QSize needed = label->wordWrap() ? wrappedSize(label) : label->sizeHint();
        if (needed.width() > label->width() || needed.height() > label->height())
            label->resize(std::max(needed.width(), label->width()),
                          std::max(needed.height(), label->height()));
    }
}
