// The whole main window driven from the input, as a user drives it: tabs clicked, texts typed
// into the edits and the editable function list (the input's bytes read as UTF-8), list entries
// picked, buttons of every page clicked, the About box opened. Error boxes and the About box are
// closed as soon as they open. The formula page reads a scratch folder holding three sheets, a
// damaged one, a FIFO and a folder.

#include "app/about_box.h"
#include "app/main_window.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/modal_closer.h"
#include "platform/application.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString folder;

void writeSheet(int number, QSize size, bool damaged)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(20 * number, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    if (damaged)
        bytes = bytes.left(bytes.size() / 2) + QByteArray::fromHex("FFD9");
    QFile file(folder + QStringLiteral("matematic%1.jpg").arg(number));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

void makeFolder()
{
    folder = QDir::tempPath() + QStringLiteral("/mirvane-window-fuzz-%1/").arg(getpid());
    QDir().mkpath(folder);
    writeSheet(1, QSize(440, 359), false);
    writeSheet(2, QSize(30, 20), false);
    writeSheet(3, QSize(700, 500), false);
    writeSheet(4, QSize(300, 200), true);
    ::mkfifo(QFile::encodeName(folder + "matematic5.jpg").constData(), 0644);
    QDir().mkpath(folder + "matematic6.jpg");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    new TApplication;
    Application->Initialize();
    Application->Title = QStringLiteral("Mirvane");
    AboutBox = new TAboutBox;
    new ModalCloser;
    makeFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    FuzzInput in(data, size);
    TForm1 window(nullptr, folder);
    window.show();
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    const auto edits = window.findChildren<QLineEdit *>();
    const auto lists = window.findChildren<QComboBox *>();
    std::vector<QAbstractButton *> buttons;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (!button->objectName().isEmpty() && tabs->isAncestorOf(button))
            buttons.push_back(button);
    QAction *about = window.findChild<QAction *>(QStringLiteral("About_menu"));
    if (!tabs || edits.isEmpty() || lists.isEmpty() || buttons.empty() || !about)
        std::abort();

    // The page a control lives on is brought to the front first, as a user must.
    const auto bringForward = [&](QWidget *control) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control))
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    };
    for (int step = 0; step < 48 && !in.empty(); ++step) {
        switch (in.take<std::uint8_t>() % 8) {
        case 0: {
            const int i = int(in.below(unsigned(tabs->count())));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            break;
        }
        case 1: {  // a text typed key by key (what a keyboard can give)
            QLineEdit *edit = edits[int(in.below(unsigned(edits.size())))];
            bringForward(edit);
            const QString text = QString::fromUtf8(in.bytes(24));
            if (edit->isReadOnly() || !edit->isEnabled())
                break;
            edit->setFocus();
            edit->selectAll();
            // Printable ASCII as the keys that give it, a few control characters as editing
            // keys, the rest as key events carrying their text.
            for (const QChar ch : text) {
                const char16_t code = ch.unicode();
                if (code >= 32 && code < 127)
                    QTest::keyClick(edit, char(code));
                else if (code == 8)
                    QTest::keyClick(edit, Qt::Key_Backspace);
                else if (code == 127)
                    QTest::keyClick(edit, Qt::Key_Delete);
                else if (code == 13)
                    QTest::keyClick(edit, Qt::Key_Return);
                else if (code == 1)
                    QTest::keyClick(edit, Qt::Key_Home);
                else if (code == 5)
                    QTest::keyClick(edit, Qt::Key_End);
                else
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            }
            break;
        }
        case 2: {  // a text pasted whole
            QLineEdit *edit = edits[int(in.below(unsigned(edits.size())))];
            bringForward(edit);
            const QString text = QString::fromUtf8(in.bytes(64));
            if (!edit->isReadOnly() && edit->isEnabled())
                edit->setText(text);
            break;
        }
        case 3: {
            QComboBox *list = lists[int(in.below(unsigned(lists.size())))];
            bringForward(list);
            const int index = int(in.below(unsigned(list->count())));
            list->setCurrentIndex(index);
            break;
        }
        case 4:
        case 5:
        case 6: {
            QAbstractButton *button = buttons[in.below(unsigned(buttons.size()))];
            bringForward(button);
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case 7: about->trigger(); break;
        }
    }
    return 0;
}
