/*
 * Converts font sizes with rounding: 11 pixels give 8 points, and back.
 */
#include "platform/canvas/drawing_tools.h"

#include <cmath>

int TFont::Size() const
{
    return int(std::lround(Height * 72.0 / 96.0));
}

void TFont::SetSize(int points)
{
    Height = int(std::lround(points * 96.0 / 72.0));
}
