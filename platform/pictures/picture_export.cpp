#include "platform/pictures/picture_export.h"

#include "platform/application.h"
#include "platform/numbers/errors.h"
#include "platform/pictures/file_replace.h"
#include "platform/pictures/file_sizes_in_russian.h"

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
#include <vector>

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
    {TPictureFormat::Svg, nullptr, ".svg", "Векторный рисунок SVG (*.svg)"},
    {TPictureFormat::Pdf, nullptr, ".pdf", "Документ PDF (*.pdf)"},
};

const FormatInfo &infoOf(TPictureFormat format)
{
    for (const FormatInfo &info : formats)
        if (info.format == format)
            return info;
    return formats[0];
}

// The format the name's ending names among those offered.
std::optional<TPictureFormat> offeredFormatOfName(const QString &fileName, bool vectors)
{
    const std::optional<TPictureFormat> format = PictureFormatOfName(fileName);
    if (format && IsVectorFormat(*format) && !vectors)
        return std::nullopt;
    return format;
}

QString withOfferedEnding(const QString &fileName, TPictureFormat format, bool vectors)
{
    if (offeredFormatOfName(fileName, vectors))
        return fileName;
    const QLatin1String ending(infoOf(format).ending);
    // "график." has its dot already.
    return fileName.endsWith(u'.') ? fileName + ending.sliced(1) : fileName + ending;
}

Exception notSaved(const QString &fileName, const std::string &reason)
{
    return Exception("Рисунок не сохранён в " + quoted(fileName) + ": " + reason);
}

// Bytes encoded in memory are written by plain system calls, each of which reports its own
// error number, whole or not at all.
void writeWhole(const QByteArray &bytes, const QString &fileName)
{
    const std::string why = ReplaceFileWhole(QFile::encodeName(fileName).toStdString(),
                                             std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!why.empty())
        throw notSaved(fileName, why);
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
    if (ending == QLatin1String("svg"))
        return TPictureFormat::Svg;
    if (ending == QLatin1String("pdf"))
        return TPictureFormat::Pdf;
    return std::nullopt;
}

bool IsVectorFormat(TPictureFormat format)
{
    return format == TPictureFormat::Svg || format == TPictureFormat::Pdf;
}

// An unknown ending is kept and the format's ending added after it, rather than put in its place:
// the dot may be part of the name ("x от 0.5"), and the name shown in the dialog stays whole.
QString WithPictureEnding(const QString &fileName, TPictureFormat format)
{
    return withOfferedEnding(fileName, format, true);
}

void WritePicture(const QImage &picture, const QString &fileName, TPictureFormat format)
{
    // Encoded in memory first, then written whole.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const char *writerName = infoOf(format).writerName;
    QImageWriter writer(&buffer, writerName ? writerName : "");
    if (format == TPictureFormat::Jpeg)
        writer.setQuality(95);  // thin plot lines stay sharp
    if (!writerName || !writer.write(picture))
        throw notSaved(fileName, "рисунок не удалось закодировать");
    writeWhole(bytes, fileName);
}

void WriteVectorPicture(const TVectorPicture &vectors, const QString &fileName, TPictureFormat format)
{
    const QByteArray bytes = vectors && IsVectorFormat(format) ? vectors(format) : QByteArray();
    if (bytes.isEmpty())
        throw notSaved(fileName, "рисунок не удалось закодировать");
    writeWhole(bytes, fileName);
}

void SavePicture(QWidget *parent, const QImage &picture, const QString &suggestedName,
                 const TVectorPicture &vectors)
{
    const bool withVectors = bool(vectors);
    if (picture.isNull())
        return;
    // Qt's own dialog rather than the desktop's: it looks the same everywhere, speaks Russian
    // through the labels below, and tests can fill it in like a user.
    QFileDialog dialog(parent, QStringLiteral("Сохранить рисунок"), saveFolder());
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    std::vector<TPictureFormat> offered;
    for (const FormatInfo &info : formats)
        if (withVectors || !IsVectorFormat(info.format)) {
            filters << QString::fromUtf8(info.filter);
            offered.push_back(info.format);
        }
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
    const TPictureFormat chosenFormat = offered[std::size_t(chosen > 0 ? chosen : 0)];
    const QString fileName = withOfferedEnding(dialog.selectedFiles().constFirst(), chosenFormat,
                                               withVectors);
    if (QFileInfo::exists(fileName)
        && Application->MessageBox(
               QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(QDir::toNativeSeparators(fileName)),
               QString(), TMessageButtons::OkCancel)
               != TMessageAnswer::Ok)
        return;
    const TPictureFormat format = *PictureFormatOfName(fileName);
    if (IsVectorFormat(format))
        WriteVectorPicture(vectors, fileName, format);
    else
        WritePicture(picture, fileName, format);
    saveFolder() = QFileInfo(fileName).absolutePath();
}
