#pragma once
// Playing what a canvas recorded onto a QPainter, for the media that take vectors: an SVG or PDF
// file, a printer. The same commands that platform/canvas/playback.cpp writes into pixels are drawn here
// in the canvas's logical pixels: fills as rectangles, lines as strokes one pixel wide (runs of
// joined solid lines as one path), texts as text in their own fonts, copies by playing their
// source's drawing clipped to the rectangle they cover. Only a picture that no drawing explains
// any more (pixels written before the drawing began) is drawn as an image.

#include "platform/canvas/recording_p.h"

#include <QRectF>

#include <memory>

class QPainter;

namespace canvas_detail {

// Draws `drawing` with its top left corner at the painter's origin, one logical pixel to one
// unit of the painter's coordinates, clipped to its own width × height.
void playOnto(QPainter &painter, const Snapshot &drawing);

// A recorded line as a stroke: from the edge of its first pixel to the edge of the pixel it leaves
// out, along its major axis, through the pixel centres across it; a horizontal or vertical line so
// covers exactly its pixels. The one place that reads a line command's ends.
struct LineStroke {
    QPoint first, end;  // the first pixel and the one left out
    QPointF from, to;
};
LineStroke strokeOf(const Command &line);

}  // namespace canvas_detail
