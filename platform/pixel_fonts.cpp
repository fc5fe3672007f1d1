/*
 * Both functions reach descendants at any depth: one restates explicitly set point fonts in
 * pixels, the other enlarges plain labels to their size hint.
 */
#include "platform/pixel_fonts.h"

#include <QLabel>
#include <QWidget>

#include <cmath>

static void convert(QWidget *widget)
{
    QFont font = widget->font();
    // A font already sized in pixels reports a point size of -1, so a second call changes nothing.
    // 10 pt gives 13.33, set as 13 px.
    if (widget->testAttribute(Qt::WA_SetFont) && font.pointSizeF() > 0) {
        font.setPixelSize(int(std::lround(font.pointSizeF() * 96.0 / 72.0)));
        widget->setFont(font);
    }
}

void UsePixelFonts(QWidget *root)
{
    convert(root);
    for (QWidget *child : root->findChildren<QWidget *>())
        convert(child);
}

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
