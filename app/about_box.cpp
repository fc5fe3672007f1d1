#include "app/about_box.h"

#include "app/program_icon.h"
#include "platform/application.h"
#include "platform/frame_centring.h"
#include "platform/label_fit.h"
#include "platform/maximized_size.h"
#include "platform/standard_look.h"
#include "ui_about_box.h"

#include <QKeyEvent>

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent), ui(new Ui::TAboutBox)
{
    ui->setupUi(this);
    UseStandardLook(this);
    // A fixed dialog frame: title and close button, no minimise or maximise, not resizable.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(298, 213);
    GrowWhenMaximizedOnWayland(this);
    setWindowIcon(ProgramIcon());
    ShowIconPicture();
    ConnectGuarded(ui->OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::ShowIconPicture()
{
    ui->ProgramIcon->setPixmap(ProgramIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
}

void TAboutBox::OKButtonClick()
{
    accept();
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The box may be shown on a screen of another pixel density than the one it was built for.
    ShowIconPicture();
    GrowLabelsToText(this);
    CentreFrameOnScreen(this, CentreOn::WholeScreen);
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
