#include "platform/pixel_fonts.h"

#include <QWidget>

#include <cmath>

static void convert(QWidget *widget)
{
    QFont font = widget->font();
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
