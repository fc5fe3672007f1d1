#pragma once
// The application object, the modal boxes and the failure display.
//
// Every event handler is connected through ConnectGuarded: an Exception escaping the handler ends it
// there and is shown by Application->ShowException, a modal box captioned with the application
// title. Nothing the handler did before is undone, and the program goes on.

#include <QObject>
#include <QString>
#include <QWidget>

class QTranslator;

#include <memory>
#include <utility>
#include <vector>

#include "platform/numbers/errors.h"

// The buttons of TApplication::MessageBox and the one that closed it. Scoped, and spelt unlike the
// Windows headers' macros MB_OK, IDOK ..., so that no includer meets the short names.
enum class TMessageButtons { Ok, OkCancel };
enum class TMessageAnswer { Ok, Cancel };

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgDlgBtn { mbOK };

class TApplication {
public:
    // Makes itself the global Application (until it is destroyed, when the one before comes back);
    // the QApplication must already exist.
    TApplication();
    // Destroys the forms it created, the last created first.
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Application-wide set-up before the forms are created: the font stand-ins, the standard
    // palette, Qt's own texts in Russian (for as long as this object lives; English when Qt's
    // translation is not installed), and SIGXFSZ ignored, so that a write over the file-size
    // limit fails with EFBIG and is reported instead of ending the program.
    void Initialize();

    // Creates a form, stores it in `reference` and takes ownership. The first form created becomes
    // the main form, whose closing ends Run().
    template <class Form, class... Args>
    void CreateForm(Form *&reference, Args &&...args)
    {
        reference = new Form(std::forward<Args>(args)...);
        m_forms.push_back(reference);
        if (!m_mainForm)
            m_mainForm = reference;
    }

    QWidget *MainForm() const { return m_mainForm; }

    // Shows the main form centred on the desktop and runs the message loop until it closes.
    int Run();

    // The failure display: a modal error box with the title, the message and OK.
    void ShowException(const Exception &error);

    // A modal box with `text`; an empty caption shows the application title.
    TMessageAnswer MessageBox(const QString &text, const QString &caption = QString(),
                              TMessageButtons buttons = TMessageButtons::Ok);

    QString Title;

private:
    std::vector<QWidget *> m_forms;
    QWidget *m_mainForm = nullptr;
    TApplication *m_previous = nullptr;
    std::unique_ptr<QTranslator> m_qtRussian;
};

extern TApplication *Application;

// A modal message dialog of the given type with one OK button.
TMessageAnswer MessageDlg(const QString &message, TMsgDlgType type, TMsgDlgBtn buttons, int helpContext);

// Runs `handler`; an Exception (or a failed allocation) it raises goes to the failure display.
template <class Handler>
void RunGuarded(Handler &&handler)
{
    try {
        handler();
    } catch (const Exception &error) {
        if (Application)
            Application->ShowException(error);
    } catch (const std::bad_alloc &) {
        if (Application)
            Application->ShowException(Exception("Недостаточно памяти"));
    }
}

// Connects `signal` of `sender` to the handler `method` of `receiver` through the failure display.
template <class Sender, class Signal, class Receiver>
QMetaObject::Connection ConnectGuarded(Sender *sender, Signal signal, Receiver *receiver,
                                       void (Receiver::*method)())
{
    return QObject::connect(sender, signal, receiver,
                            [receiver, method] { RunGuarded([&] { (receiver->*method)(); }); });
}
