/*
 * Connects the coefficient fields and the button to the solver and shows the texts it returns.
 * Enter is passed on as a press of the button, so both ways end in one handler.
 */
#include "pages/quadratic/quadratic_page.h"

#include "pages/quadratic/quadratic.h"
#include "platform/accessible_role.h"
#include "platform/application.h"
#include "platform/button_keys.h"
#include "platform/result_field.h"
#include "ui_quadratic_page.h"

#include <QLineEdit>

QuadraticPage::QuadraticPage(QWidget *parent) : QWidget(parent), ui(new Ui::QuadraticPage)
{
    ui->setupUi(this);
    ConnectGuarded(ui->Disk_OK, &QToolButton::clicked, this, &QuadraticPage::Disk_OKClick);
    // Enter in a coefficient field presses OK, which takes no focus.
    for (QLineEdit *coefficient : {ui->Disk_a, ui->Disk_b, ui->Disk_c})
        connect(coefficient, &QLineEdit::returnPressed, ui->Disk_OK,
                [this] { PressLikeAClick(ui->Disk_OK); });
    NameKeys(ui->Disk_OK, {QStringLiteral("Enter в поле a=, b= или c=")});
    FocusWhenShown(this, ui->Disk_a);
}

// Defined here because unique_ptr needs the complete Ui::QuadraticPage to delete it.
QuadraticPage::~QuadraticPage() = default;

void QuadraticPage::Disk_OKClick()
{
    // Solved in full before a field changes, so an error from a coefficient never leaves a new D
    // beside old roots.
    const QuadraticTexts result = SolveQuadratic(
        ui->Disk_a->text().toStdString(), ui->Disk_b->text().toStdString(), ui->Disk_c->text().toStdString());
    ShowResult(ui->Disk_D, QString::fromStdString(result.discriminant));
    ShowResult(ui->Disk_x1, QString::fromStdString(result.x1));
    ShowResult(ui->Disk_x2, QString::fromStdString(result.x2));
}
