#pragma once
// Points and rectangles in whole pixels, as the canvas and everything drawn on it use them. A
// rectangle covers the columns Left .. Right - 1 and the rows Top .. Bottom - 1.

struct TPoint {
    int X = 0;
    int Y = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

constexpr TRect Rect(int left, int top, int right, int bottom)
{
    return {left, top, right, bottom};
}
