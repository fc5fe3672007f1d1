#include "app/program_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage rgb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The icon is read from BMP copies of the XPM pictures it is drawn in: it offers what an icon
// read from the XPM pictures offers, for every size, screen ratio and mode asked.
TEST(ProgramIcon, IsTheIconOfItsXpmPictures)
{
    for (const char *name : {"mirvane", "mirvane@2x"}) {
        SCOPED_TRACE(name);
        const QImage design(QStringLiteral(":/mirvane/%1.xpm").arg(QLatin1String(name)));
        ASSERT_FALSE(design.isNull());
        EXPECT_EQ(QImage(QStringLiteral(":/mirvane/%1.bmp").arg(QLatin1String(name))), design);
    }

    QIcon fromDesign;
    fromDesign.addFile(QStringLiteral(":/mirvane/mirvane.xpm"), QSize(32, 32));
    fromDesign.addFile(QStringLiteral(":/mirvane/mirvane@2x.xpm"), QSize(64, 64));
    const QIcon icon = ProgramIcon();
    EXPECT_EQ(icon.availableSizes(), fromDesign.availableSizes());
    for (const int size : {16, 32, 48, 64}) {
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
                SCOPED_TRACE(testing::Message() << size << " px at " << ratio << ", mode " << mode);
                const QPixmap shown = icon.pixmap(QSize(size, size), ratio, mode);
                const QPixmap designed = fromDesign.pixmap(QSize(size, size), ratio, mode);
                EXPECT_EQ(shown.devicePixelRatio(), designed.devicePixelRatio());
                EXPECT_EQ(rgb(shown), rgb(designed));
            }
        }
    }
    // At two device pixels a pixel the window shows the picture drawn at 64 × 64.
    EXPECT_EQ(rgb(icon.pixmap(QSize(32, 32), 2.0)),
              QImage(QStringLiteral(":/mirvane/mirvane@2x.xpm")).convertToFormat(QImage::Format_RGB32));
}

}  // namespace
