#include "app/program_icon.h"
#include "tests/support/icon_comparison.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage design(const char *name)
{
    QImage picture(QStringLiteral(":/mirvane/%1.xpm").arg(QLatin1String(name)));
    picture.setDevicePixelRatio(1.0);
    return picture;
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// A drawing scaled down as QIcon scales its pictures.
QImage scaled(const QImage &drawing, int side)
{
    return QPixmap::fromImage(drawing)
        .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .toImage();
}

// The icon is read from BMP copies of the XPM pictures it is drawn in: it offers what the same
// icon made of the XPM pictures offers, for every size, screen ratio, mode and state asked.
TEST(ProgramIcon, IsTheIconOfItsXpmPictures)
{
    QIcon fromDesign;
    for (const char *name : {"mirvane", "mirvane@2x"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(design(name).isNull());
        EXPECT_EQ(QImage(QStringLiteral(":/mirvane/%1.bmp").arg(QLatin1String(name))),
                  QImage(QStringLiteral(":/mirvane/%1.xpm").arg(QLatin1String(name))));
        fromDesign.addPixmap(QPixmap::fromImage(design(name)));
    }
    ExpectIconsAlike(ProgramIcon(), fromDesign, {8, 16, 24, 32, 48, 64});
}

// Asked for a size at a screen ratio, the icon gives the smaller drawing that fills it, scaled
// down to fit: the 32-pixel drawing at ratio 1 and the 64-pixel one at ratio 2 as they are, the
// 64-pixel one scaled at 1.5.
TEST(ProgramIcon, ShowsTheDrawingThatFillsTheDevicePixels)
{
    const QImage small = design("mirvane"), large = design("mirvane@2x");
    const struct {
        int side;
        qreal ratio;
        QImage expected;
    } cases[] = {
        {32, 1.0, small},
        {16, 2.0, small},
        {32, 2.0, large},
        {64, 1.0, large},
        {24, 1.0, scaled(small, 24)},
        {32, 1.5, scaled(large, 48)},
        {48, 1.0, scaled(large, 48)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " px at " << c.ratio);
        const QPixmap shown = ProgramIcon().pixmap(QSize(c.side, c.side), c.ratio);
        EXPECT_EQ(shown.devicePixelRatio(), c.ratio);
        EXPECT_EQ(shown.size(), QSize(c.side, c.side) * c.ratio);
        EXPECT_EQ(rgb(shown.toImage()), rgb(c.expected));
    }
}

}  // namespace
