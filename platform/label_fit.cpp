#include "platform/label_fit.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

void GrowLabelsToText(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->frameShape() != QFrame::NoFrame || label->wordWrap() || label->text().isEmpty())
            continue;
        const QSize needed = label->sizeHint();
        if (needed.width() > label->width() || needed.height() > label->height())
            label->resize(std::max(needed.width(), label->width()), std::max(needed.height(), label->height()));
    }
}
