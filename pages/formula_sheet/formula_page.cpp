#include "pages/formula_sheet/formula_page.h"

FormulaSheetPage::FormulaSheetPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("phormuls_page");
}

