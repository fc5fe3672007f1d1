#include "platform/picture_export.h"

#include "platform/application.h"
#include "platform/errors.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// The folder the file dialog starts in: the last one saved into during this run, else the
// user's pictures folder, else the home folder.
QString &saveFolder()
{
    static QString folder = [] {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
    }();
    return folder;
}

std::string quoted(const QString &fileName)
{
    return "«" + QDir::toNativeSeparators(fileName).toStdString() + "»";
}

// Why a file cannot be created, in the words a user knows where they apply.
QString reasonFor(const QString &fileName, const QString &qtReason)
{
    const QFileInfo folder(QFileInfo(fileName).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("такой папки нет");
    if (!folder.isWritable())
        return QStringLiteral("в эту папку писать нельзя");
    return qtReason;
}

}  // namespace

void CopyPicture(const QImage &picture)
{
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
}

void WritePng(const QImage &picture, const QString &fileName)
{
    const auto failed = [&](const QString &reason) {
        return Exception("Рисунок не сохранён в " + quoted(fileName) + ": " + reason.toStdString());
    };
    // QSaveFile writes into a temporary file beside the target and renames it over the target on
    // commit; a file it does not commit is removed.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw failed(reasonFor(fileName, file.errorString()));
    QImageWriter writer(&file, "png");
    if (!writer.write(picture)) {
        file.cancelWriting();
        throw failed(file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString());
    }
    if (!file.commit())
        throw failed(reasonFor(fileName, file.errorString()));
}

void SavePicture(QWidget *parent, const QImage &picture, const QString &suggestedName)
{
    if (picture.isNull())
        return;
    // Qt's own dialog rather than the desktop's: it looks the same everywhere, speaks Russian
    // through the labels below, and tests can fill it in like a user.
    QFileDialog dialog(parent, QStringLiteral("Сохранить рисунок"), saveFolder());
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Рисунок PNG (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Сохранить"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString fileName = dialog.selectedFiles().constFirst();
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".png");
    if (QFileInfo::exists(fileName)
        && Application->MessageBox(QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                       .arg(QDir::toNativeSeparators(fileName)),
                                   QString(), MB_OKCANCEL)
               != IDOK)
        return;
    WritePng(picture, fileName);
    saveFolder() = QFileInfo(fileName).absolutePath();
}
