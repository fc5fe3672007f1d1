#pragma once
// Compares two icons by what a widget asks of one: its pictures (size, ratio and pixels) and how
// it paints, at the given sizes, at screen ratios 1, 1.5, 2 and 3, in every mode and state, and
// the sizes it lists.

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <initializer_list>

inline QImage IconPixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

inline QImage IconPainted(const QIcon &icon, int side, qreal ratio, QIcon::Mode mode, QIcon::State state)
{
    QImage image(QSize(side + 16, side + 16) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A rectangle not of the icon's shape, so that fitting and centring show.
    icon.paint(&painter, QRect(3, 5, side, side + 2), Qt::AlignCenter, mode, state);
    return image;
}

// What is drawn: the pictures and the painting.
inline void ExpectIconsDrawAlike(const QIcon &icon, const QIcon &expected, std::initializer_list<int> sides)
{
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            for (const int side : sides) {
                const QSize size(side, side);
                EXPECT_EQ(icon.actualSize(size, mode, state), expected.actualSize(size, mode, state));
                for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
                    SCOPED_TRACE(testing::Message()
                                 << side << " px at " << ratio << ", mode " << mode << ", state " << state);
                    const QPixmap shown = icon.pixmap(size, ratio, mode, state);
                    const QPixmap wanted = expected.pixmap(size, ratio, mode, state);
                    EXPECT_EQ(shown.size(), wanted.size());
                    EXPECT_EQ(shown.devicePixelRatio(), wanted.devicePixelRatio());
                    EXPECT_EQ(IconPixels(shown), IconPixels(wanted));
                    EXPECT_EQ(IconPainted(icon, side, ratio, mode, state),
                              IconPainted(expected, side, ratio, mode, state));
                }
            }
        }
    }
}

// What is drawn, and the sizes the icon lists.
inline void ExpectIconsAlike(const QIcon &icon, const QIcon &expected, std::initializer_list<int> sides)
{
    EXPECT_EQ(icon.isNull(), expected.isNull());
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (const QIcon::State state : {QIcon::Off, QIcon::On})
            EXPECT_EQ(icon.availableSizes(mode, state), expected.availableSizes(mode, state));
    }
    ExpectIconsDrawAlike(icon, expected, sides);
}
