#pragma once
// Copying a picture to the clipboard and saving it as a PNG file, for the right-button menus of
// the controls that show a picture.

#include <QImage>
#include <QString>

class QWidget;

// Puts `picture` on the clipboard; a null picture changes nothing.
void CopyPicture(const QImage &picture);

// Asks for a file name (Qt's own file dialog, in Russian, PNG only, starting with `suggestedName`
// in the folder of the last save) and writes `picture` there with WritePng; a name without an
// ending gets ".png". Cancelling writes nothing; a file that exists is replaced only when the user
// agrees. Raises Exception when the file cannot be written.
void SavePicture(QWidget *parent, const QImage &picture, const QString &suggestedName);

// Writes `picture` as PNG into `fileName` through a temporary file in the same folder that takes
// the file's place only when it is complete: a failure leaves no new file and an existing file as
// it was, and raises Exception naming the file and the reason.
void WritePng(const QImage &picture, const QString &fileName);
