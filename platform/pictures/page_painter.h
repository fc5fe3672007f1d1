#pragma once
// What a printed page is: its painting.

#include <QRectF>

#include <functional>

class QPainter;

// Paints the page's content into `area`, the printable area in the painter's coordinates.
using TPagePainter = std::function<void(QPainter &painter, const QRectF &area)>;
