/*
 * Sets the process up, shows the main form, runs Qt's event loop and puts up modal message boxes.
 * Run needs a form created beforehand, since it shows the first one. Each box takes its parent
 * from dialogParent and holds its caller in exec until the user closes it.
 */
#include "platform/application.h"

#include "platform/font_stand_ins.h"
#include "platform/frame_centring.h"
#include "platform/qt_russian.h"
#include "platform/standard_look.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>

#include <signal.h>

TApplication *Application = nullptr;

TApplication::TApplication() : m_previous(Application)
{
    Application = this;
}

TApplication::~TApplication()
{
    for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
        delete *it;
    // If a newer object has taken over the global meanwhile, it stays current; only the object the
    // global still points to restores its predecessor.
    if (Application == this)
        Application = m_previous;
}

void TApplication::Initialize()
{
    RegisterFontStandIns();
    UseStandardApplicationPalette();
    if (!m_qtRussian)
        m_qtRussian = InstallQtRussian();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

int TApplication::Run()
{
    // Without a form there is no window whose closing could end the loop, so it is not entered.
    if (!m_mainForm)
        return 0;
    m_mainForm->show();
    CentreFrameOnScreen(m_mainForm);
    return QApplication::exec();
}

// The modal window comes first, so that a box raised from an open dialog belongs to that dialog
// and stays above it. Null leaves the box without a parent.
static QWidget *dialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return Application ? Application->MainForm() : nullptr;
}

void TApplication::ShowException(const Exception &error)
{
    QMessageBox box(QMessageBox::Critical, Title, QString::fromStdString(error.Message()), QMessageBox::Ok,
                    dialogParent());
    UseStandardLook(&box);
    box.exec();
}

TMessageAnswer TApplication::MessageBox(const QString &text, const QString &caption, TMessageButtons buttons)
{
    const auto shown = buttons == TMessageButtons::OkCancel ? (QMessageBox::Ok | QMessageBox::Cancel)
                                                            : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox box(QMessageBox::NoIcon, caption.isEmpty() ? Title : caption, text, shown, dialogParent());
    UseStandardLook(&box);
    // Escape counts as Cancel when both buttons are shown, but as Ok when OK stands alone, because
    // Qt takes a lone button for the escape button.
    return box.exec() == QMessageBox::Cancel ? TMessageAnswer::Cancel : TMessageAnswer::Ok;
}

TMessageAnswer MessageDlg(const QString &message, TMsgDlgType type, TMsgDlgBtn /*buttons*/,
                          int /*helpContext*/)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    switch (type) {
    case TMsgDlgType::mtWarning:
        icon = QMessageBox::Warning;
        caption = "Предупреждение";
        break;
    case TMsgDlgType::mtError:
        icon = QMessageBox::Critical;
        caption = "Ошибка";
        break;
    case TMsgDlgType::mtInformation:
        icon = QMessageBox::Information;
        caption = "Информация";
        break;
    case TMsgDlgType::mtConfirmation:
        icon = QMessageBox::Question;
        caption = "Подтверждение";
        break;
    case TMsgDlgType::mtCustom: caption = Application ? Application->Title : QString(); break;
    }
    QMessageBox box(icon, caption, message, QMessageBox::Ok, dialogParent());
    UseStandardLook(&box);
    box.exec();
    return TMessageAnswer::Ok;
}
