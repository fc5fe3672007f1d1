#include "pages/plotter/graphics_page.h"

GraphicsPage::GraphicsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("Graphics_page");
}

