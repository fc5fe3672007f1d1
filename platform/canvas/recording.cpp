/*
 * Turns Qt's quiet allocation failures, a null image or null bits, into std::bad_alloc.
 */
#include "platform/canvas/recording_p.h"

#include <new>

namespace canvas_detail {

QImage newImage(int width, int height, double ratio)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw std::bad_alloc();
    image.setDevicePixelRatio(ratio);
    return image;
}

raster::View writableView(QImage &image)
{
    const raster::View view = raster::viewOf(image);
    // A null image is no failure here: it comes back as an empty view.
    if (!image.isNull() && !view.bits)
        throw std::bad_alloc();  // the memory could not be detached
    return view;
}

}  // namespace canvas_detail
