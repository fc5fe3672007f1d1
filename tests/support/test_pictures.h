#pragma once
// Pictures made by the tests: JPEG and PNG bytes, files, and the frame header of a JPEG.

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

QByteArray MakeJpeg(QSize size, QColor colour = QColor(40, 90, 160), bool progressive = false);
QByteArray MakePng(QSize size, QColor colour = QColor(40, 90, 160));
void WriteBytes(const QString &fileName, const QByteArray &bytes);
QByteArray ReadBytes(const QString &fileName);

// The first frame header (SOFn) of a JPEG stream.
struct JpegFrame {
    bool found = false;
    int marker = 0;     // 0xC0 baseline, 0xC2 progressive …
    int precision = 0;  // bits per component
    int height = 0;
    int width = 0;
    int components = 0;
    int offset = 0;  // of the marker's FF byte
};
JpegFrame FindFrame(const QByteArray &jpeg);
// The same stream with the frame header claiming another size.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height);
