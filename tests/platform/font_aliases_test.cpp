// Times New Roman, where it is not installed, is drawn with Liberation Serif both ways: through Qt's
// fallback search and, after UseMetricCompatibleFonts, through the alias. The alias must not change
// a pixel, nor the family the fonts report. Runs in its own process so that no font has been looked
// up before the test looks at the fallback.

#include "platform/font_aliases.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QFont pixelFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

QImage drawn(const QFont &font)
{
    QImage image(420, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(4, 28, QStringLiteral("Решение квадратного уравнения: x² − 5,25E-7 ≠ 0"));
    return image;
}

TEST(FontAliases, TimesNewRomanLooksTheSameAndKeepsItsName)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "font_aliases_test";
    char *argv[] = {name, nullptr};
    QApplication qt(argc, argv);

    const QStringList installed = QFontDatabase::families();
    if (installed.contains(QStringLiteral("Times New Roman")))
        GTEST_SKIP() << "Times New Roman itself is installed";
    ASSERT_TRUE(installed.contains(QStringLiteral("Liberation Serif")));

    // Through the fallback search.
    const QFont before = pixelFont(QStringLiteral("Times New Roman"), 17);
    EXPECT_EQ(QFontInfo(before).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(drawn(before), drawn(pixelFont(QStringLiteral("Liberation Serif"), 17)));

    UseMetricCompatibleFonts();
    UseMetricCompatibleFonts();  // a second call changes nothing

    // Through the alias; a size not looked up before, so that no cached face answers.
    const QFont after = pixelFont(QStringLiteral("Times New Roman"), 19);
    EXPECT_EQ(after.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(QFontInfo(after).family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontMetrics(after).horizontalAdvance(QStringLiteral("Дискриминант")),
              QFontMetrics(pixelFont(QStringLiteral("Liberation Serif"), 19)).horizontalAdvance(QStringLiteral("Дискриминант")));
    EXPECT_EQ(drawn(after), drawn(pixelFont(QStringLiteral("Liberation Serif"), 19)));
    // The size looked up before the alias still draws as it did.
    EXPECT_EQ(drawn(pixelFont(QStringLiteral("Times New Roman"), 17)), drawn(before));
}

}  // namespace
