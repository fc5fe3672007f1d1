#pragma once
// Copying a picture to the clipboard and saving it as a PNG, JPEG or BMP file, or, for a picture
// drawn as vectors, an SVG or PDF file, for the right-button menus of the controls that show a
// picture.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Puts `picture` on the clipboard; a null picture changes nothing.
void CopyPicture(const QImage &picture);

enum class TPictureFormat { Png, Jpeg, Bmp, Svg, Pdf };

// The picture as vectors, in one of the vector formats (Svg, Pdf): the file's bytes, or empty
// when they cannot be made.
using TVectorPicture = std::function<QByteArray(TPictureFormat)>;

// The format the ending of `fileName` names: ".png", ".jpg" or ".jpeg", ".bmp", ".svg", ".pdf",
// in any case.
std::optional<TPictureFormat> PictureFormatOfName(const QString &fileName);
bool IsVectorFormat(TPictureFormat format);

// `fileName` as it is when its ending names a format, else with the ending of `format` added:
// "график", "график." and "график.txt" become "график.png", "график.png" and "график.txt.png".
QString WithPictureEnding(const QString &fileName, TPictureFormat format);

// Asks for a file name (Qt's own file dialog, in Russian, starting with `suggestedName` in the folder
// of the last save; the types PNG, the first, JPEG and BMP, and with `vectors` given SVG and PDF)
// and writes `picture` there in the format its ending names, or in a vector format what `vectors`
// makes; a name without such an ending gets the ending of the type chosen in the dialog (without
// `vectors`, ".svg" and ".pdf" are endings like any other). Cancelling writes nothing; a file that
// exists is replaced only when the user agrees. Raises Exception when the file cannot be written.
void SavePicture(QWidget *parent, const QImage &picture, const QString &suggestedName,
                 const TVectorPicture &vectors = {});

// Writes `picture` in `format` into `fileName`, whole or not at all (see ReplaceFileWhole): a failure
// leaves no new file and an existing file as it was, and raises Exception naming the file and the
// reason.
void WritePicture(const QImage &picture, const QString &fileName, TPictureFormat format);
// The same for a picture as vectors, in the vector format `format`.
void WriteVectorPicture(const TVectorPicture &vectors, const QString &fileName, TPictureFormat format);
