#pragma once
// Measured and rendered texts, remembered per font, text and colour.

#include "platform/canvas/color.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace canvas_detail {

// Measuring and rasterising a text is by far the dearest thing a canvas does, and a plot paints the
// same few captions and tick labels over and over; so both are remembered, per font and text.
struct TextKey {
    QString font;  // QFont::key(): family, size and style
    QString text;
    TColor color = 0;
    double ratio = 1;  // device pixels to the logical one the text is set for
    bool operator==(const TextKey &other) const = default;
};
inline size_t qHash(const TextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.color, key.ratio);
}

template <class Value>
class TextCache {
public:
    template <class Make>
    const Value &get(const TextKey &key, Make make)
    {
        auto found = m_values.constFind(key);
        if (found != m_values.constEnd())
            return *found;
        if (m_values.size() >= maxEntries)
            m_values.clear();  // a plot uses a few dozen texts; anything more is transient
        return *m_values.insert(key, make());
    }

private:
    static constexpr qsizetype maxEntries = 1024;
    QHash<TextKey, Value> m_values;
};

// Text widths in pixels, by font and text (the colour left 0).
TextCache<int> &textWidths();

// A rendered text: its glyphs in the text colour on a transparent image that reaches `margin`
// pixels beyond the text cell on every side (glyphs may overhang their advance).
struct TextSprite {
    static constexpr int margin = 3;
    QImage image;
    // Only the part with ink is kept: `image` is that part, `offset` where it lies in the full
    // sprite, so blending skips the transparent cell around the glyphs.
    QPoint offset;
};

// The smallest rectangle holding every pixel of the image that is not fully transparent.
QRect inkOf(const QImage &image);

TextCache<TextSprite> &textSprites();

}  // namespace canvas_detail
