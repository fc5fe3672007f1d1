#include "pages/calculator/calculator_page.h"

CalculatorPage::CalculatorPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("kalkulator");
}

