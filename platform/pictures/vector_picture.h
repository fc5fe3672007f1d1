#pragma once
// A canvas's drawing written as vectors: an SVG or a PDF file's bytes, or onto any painter
// (platform/canvas/painter_playback_p.h plays the commands).

#include "platform/canvas/recording_p.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

class QPainter;

// The drawing as an SVG picture of its logical size, one SVG pixel to the logical one; empty
// when it cannot be written.
QByteArray SvgOfDrawing(const canvas_detail::Snapshot &drawing, const QString &title);

// The drawing as a PDF of one page of its logical size at 96 logical pixels to the inch (a
// picture to put into a document at the size it has on the screen); empty when it cannot be
// written.
QByteArray PdfOfDrawing(const canvas_detail::Snapshot &drawing, const QString &title);

// Paints the drawing into `target` (the painter's coordinates), scaled to fill it.
void PaintDrawing(QPainter &painter, const canvas_detail::Snapshot &drawing, const QRectF &target);
