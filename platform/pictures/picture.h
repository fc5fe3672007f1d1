#pragma once
// Pictures read from disk (or from the program's resources) and the control that shows one.
//
// TPicture::LoadFromFile picks the decoder by the file's ending; the platform knows one picture
// format, JPEG (".jpg", ".jpeg"). Only regular files are read (a symbolic link to one is fine);
// the whole file is read and decoded first, and only then does the picture change. Any failure
// raises EFOpenError (the file cannot be opened or read, or is a folder, FIFO, socket or device)
// or EInvalidGraphic (the content is not a whole, well-formed JPEG picture whose every pixel is
// decoded from its data, or is too large or would take too long to decode) and leaves the picture
// as it was.

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "platform/numbers/errors.h"
#include "platform/pictures/jpeg_decode.h"

// The file of the same picture at twice the resolution, named as Qt names one: "@2x" before the
// ending ("/a/sheet.jpg" gives "/a/sheet@2x.jpg").
QString DoubleResolutionName(const QString &fileName);

class TPicture {
public:
    // Largest file read and largest decoded picture (32 bits per pixel) accepted, in bytes.
    static constexpr std::int64_t MaxFileBytes = std::int64_t(64) << 20;
    static constexpr std::int64_t MaxDecodedBytes = jpeg::MaxDecodedBytes;

    void LoadFromFile(const QString &fileName);
    // The same for a screen of `deviceRatio` device pixels a pixel. Above 1 the file's picture at
    // twice the resolution (DoubleResolutionName) is shown in its place, with devicePixelRatio 2,
    // when it is a sound JPEG of exactly twice the file's width and height. The file itself is
    // still read and checked whole, so it raises every error LoadFromFile raises; the other one
    // is checked for its size from its header before it is decoded. A missing or
    // bad picture at twice the resolution only leaves the file's own picture on show.
    void LoadFromFile(const QString &fileName, qreal deviceRatio);

    // The picture on show; at twice the resolution its devicePixelRatio is 2.
    const QImage &Graphic() const { return m_image; }
    bool Empty() const { return m_image.isNull(); }
    // The size it covers on the screen, in the screen's logical pixels.
    QSize Size() const { return m_image.deviceIndependentSize().toSize(); }
    int Width() const { return Size().width(); }
    int Height() const { return Size().height(); }

    // Called after every change of the picture.
    std::function<void()> OnChange;

private:
    void Show(QImage image);

    QImage m_image;
};

// A picture control: draws its picture at the picture's own size from its top-left corner,
// neither stretched nor centred; what lies beyond the control is cut off. A picture at twice the
// resolution covers the same logical area as its plain one.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    TPicture *Picture() { return &m_picture; }
    const TPicture *Picture() const { return &m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPicture m_picture;
};
