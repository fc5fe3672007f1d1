/*
 * Replays a recorded drawing through a QPainter onto an SVG generator, a PDF writer or the
 * caller's own device. Both file forms collect their bytes in memory and return them only after
 * the painter has ended successfully, so a failure gives an empty array, not part of a file.
 */
#include "platform/pictures/vector_picture.h"

#include "platform/canvas/painter_playback_p.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace {

constexpr int pixelsPerInch = 96;

}  // namespace

QByteArray SvgOfDrawing(const canvas_detail::Snapshot &drawing, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(drawing.width, drawing.height));
    svg.setViewBox(QRect(0, 0, drawing.width, drawing.height));
    svg.setResolution(pixelsPerInch);
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Mirvane"));
    QPainter painter;
    if (drawing.width <= 0 || drawing.height <= 0 || !painter.begin(&svg))
        return {};
    canvas_detail::playOnto(painter, drawing);
    // The generator writes the document to the buffer when painting ends, so the bytes cannot be
    // read before this.
    if (!painter.end())
        return {};
    // Qt gives the size in millimetres; a picture for the screen and for documents has it in
    // pixels, as its view box.
    static const QRegularExpression size(QStringLiteral("^<svg width=\"[^\"]*\" height=\"[^\"]*\""),
                                         QRegularExpression::MultilineOption);
    QString text = QString::fromUtf8(bytes);
    // The multiline option lets ^ match after the XML declaration's line. For 640 by 480 at 96
    // dpi, about 169.33mm by 127mm becomes 640 by 480.
    text.replace(size,
                 QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(drawing.width).arg(drawing.height));
    return text.toUtf8();
}

QByteArray PdfOfDrawing(const canvas_detail::Snapshot &drawing, const QString &title)
{
    if (drawing.width <= 0 || drawing.height <= 0)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Mirvane"));
    pdf.setResolution(pixelsPerInch);
    const QSizeF inches(double(drawing.width) / pixelsPerInch, double(drawing.height) / pixelsPerInch);
    // ExactMatch keeps Qt from replacing the size with a standard page close to it. A drawing of
    // 960 by 480 gives 10 by 5 inches.
    const QPageSize size(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    if (!pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF())))
        return {};
    QPainter painter;
    if (!painter.begin(&pdf))
        return {};
    // The page is the drawing's size rounded to whole points: a third of a pixel at most is left
    // blank at the right and the bottom.
    PaintDrawing(painter, drawing, QRectF(0, 0, drawing.width, drawing.height));
    if (!painter.end())
        return {};
    return bytes;
}

void PaintDrawing(QPainter &painter, const canvas_detail::Snapshot &drawing, const QRectF &target)
{
    // Also keeps the divisions below from dividing by zero.
    if (drawing.width <= 0 || drawing.height <= 0 || target.isEmpty())
        return;
    painter.save();
    // Moved before scaling, so the offset itself is not scaled. With a 200 by 100 drawing and a
    // 400 by 200 target at (50, 20), point (10, 10) lands at (70, 40).
    painter.translate(target.topLeft());
    painter.scale(target.width() / drawing.width, target.height() / drawing.height);
    canvas_detail::playOnto(painter, drawing);
    painter.restore();
}
