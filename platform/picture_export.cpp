#include "platform/picture_export.h"

#include "platform/application.h"
#include "platform/errors.h"
#include "platform/file_replace.h"
#include "platform/file_sizes_in_russian.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QStandardPaths>
#include <QStringList>

#include <string>
#include <string_view>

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

struct FormatInfo {
    TPictureFormat format;
    const char *writerName;  // for QImageWriter
    const char *ending;      // the one added to a name without a known ending
    const char *filter;      // the dialog's type list
};

// In the order of the dialog's type list; the first is the default.
const FormatInfo formats[] = {
    {TPictureFormat::Png, "png", ".png", "Рисунок PNG (*.png)"},
    {TPictureFormat::Jpeg, "jpeg", ".jpg", "Рисунок JPEG (*.jpg *.jpeg)"},
    {TPictureFormat::Bmp, "bmp", ".bmp", "Рисунок BMP (*.bmp)"},
};

const FormatInfo &infoOf(TPictureFormat format)
{
    for (const FormatInfo &info : formats)
        if (info.format == format)
            return info;
    return formats[0];
}

}  // namespace

void CopyPicture(const QImage &picture)
{
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture);
}

std::optional<TPictureFormat> PictureFormatOfName(const QString &fileName)
{
    const QString ending = QFileInfo(fileName).suffix().toLower();
    if (ending == QLatin1String("png"))
        return TPictureFormat::Png;
    if (ending == QLatin1String("jpg") || ending == QLatin1String("jpeg"))
        return TPictureFormat::Jpeg;
    if (ending == QLatin1String("bmp"))
        return TPictureFormat::Bmp;
    return std::nullopt;
}

// An unknown ending is kept and the format's ending added after it, rather than put in its place:
// the dot may be part of the name ("x от 0.5"), and the name shown in the dialog stays whole.
QString WithPictureEnding(const QString &fileName, TPictureFormat format)
{
    if (PictureFormatOfName(fileName))
        return fileName;
    const QLatin1String ending(infoOf(format).ending);
    // "график." has its dot already.
    return fileName.endsWith(u'.') ? fileName + ending.sliced(1) : fileName + ending;
}

void WritePicture(const QImage &picture, const QString &fileName, TPictureFormat format)
{
    const auto failed = [&](const std::string &reason) {
        return Exception("Рисунок не сохранён в " + quoted(fileName) + ": " + reason);
    };
    // Encoded in memory first: the file is then written by plain system calls, each of which
    // reports its own error number.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, infoOf(format).writerName);
    if (format == TPictureFormat::Jpeg)
        writer.setQuality(95);  // thin plot lines stay sharp
    if (!writer.write(picture))
        throw failed("рисунок не удалось закодировать");
    const std::string why = ReplaceFileWhole(QFile::encodeName(fileName).toStdString(),
                                             std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!why.empty())
        throw failed(why);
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
    QStringList filters;
    for (const FormatInfo &info : formats)
        filters << QString::fromUtf8(info.filter);
    dialog.setNameFilters(filters);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Сохранить"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    ShowFileSizesInRussian(dialog);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    const TPictureFormat chosenFormat = formats[chosen > 0 ? chosen : 0].format;
    const QString fileName = WithPictureEnding(dialog.selectedFiles().constFirst(), chosenFormat);
    if (QFileInfo::exists(fileName)
        && Application->MessageBox(QStringLiteral("Файл «%1» уже есть. Заменить его?")
                                       .arg(QDir::toNativeSeparators(fileName)),
                                   QString(), MB_OKCANCEL)
               != IDOK)
        return;
    WritePicture(picture, fileName, *PictureFormatOfName(fileName));
    saveFolder() = QFileInfo(fileName).absolutePath();
}
