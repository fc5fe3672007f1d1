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

#include "platform/errors.h"
#include "platform/jpeg_decode.h"

class TPicture {
public:
    // Largest file read and largest decoded picture (32 bits per pixel) accepted, in bytes.
    static constexpr std::int64_t MaxFileBytes = std::int64_t(64) << 20;
    static constexpr std::int64_t MaxDecodedBytes = jpeg::MaxDecodedBytes;

    void LoadFromFile(const QString &fileName);

    const QImage &Graphic() const { return m_image; }
    bool Empty() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    // Called after every change of the picture.
    std::function<void()> OnChange;

private:
    QImage m_image;
};

// A picture control: draws its picture at the picture's own size from its top-left corner,
// neither stretched nor centred; what lies beyond the control is cut off.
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
