// Families without a face of their own are drawn with the same face both ways: through Qt's
// fallback search and, after RegisterFontStandIns, through the registered stand-in. The stand-in
// must not change a pixel, a text width, nor the family a font reports. Runs in its own process so
// that no font has been looked up before the test looks at the fallback.

#include "platform/font_stand_ins.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <qpa/qplatformfontdatabase.h>

#include <dlfcn.h>
#include <type_traits>

#include <vector>

namespace {

const QString sample = QStringLiteral("Решение квадратного уравнения: x² − 5,25E-7 ≠ 0");

QFont pixelFont(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

QImage drawn(const QFont &font)
{
    QImage image(480, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(4, 28, sample);
    return image;
}

struct Looks {
    QString face;
    int width = 0;
    QImage image;
};

Looks looks(const QFont &font)
{
    return {QFontInfo(font).family(), QFontMetrics(font).horizontalAdvance(sample), drawn(font)};
}

TEST(FontStandIns, FamiliesWithoutAFaceLookTheSameAndKeepTheirNames)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "font_stand_ins_test";
    char *argv[] = {name, nullptr};
    QApplication qt(argc, argv);

    // Times New Roman where it is not installed, and the desktop's default family.
    QStringList families{QGuiApplication::font().family()};
    if (!QFontDatabase::families().contains(QStringLiteral("Times New Roman")))
        families << QStringLiteral("Times New Roman");

    // Through the fallback search, at sizes looked up only now.
    std::vector<Looks> before;
    for (const QString &family : families)
        before.push_back(looks(pixelFont(family, 17)));

    RegisterFontStandIns();
    RegisterFontStandIns();  // a second call changes nothing

    for (qsizetype i = 0; i < families.size(); ++i) {
        SCOPED_TRACE(families[i].toStdString());
        // Through the stand-in: the same size is answered from Qt's cache, so a fresh size is
        // compared with the face the fallback chose, and the first size again with itself.
        const QFont after = pixelFont(families[i], 19);
        EXPECT_EQ(after.family(), families[i]);
        const Looks fresh = looks(after);
        const Looks sameFace = looks(pixelFont(before[i].face, 19));
        EXPECT_EQ(fresh.face, before[i].face);
        EXPECT_EQ(fresh.width, sameFace.width);
        EXPECT_EQ(fresh.image, sameFace.image);
        EXPECT_EQ(looks(pixelFont(families[i], 17)).image, before[i].image);
    }
}

// The program finds Qt's registration by its linker name when it runs; in the Qt the tests are
// built with, that name must be the very function of Qt's header, of the same type.
TEST(FontStandIns, AreRegisteredThroughQtsOwnFunction)
{
    static_assert(std::is_same_v<decltype(&QPlatformFontDatabase::registerAliasToFontFamily),
                                 void (*)(const QString &, const QString &)>);
    void *found = dlsym(RTLD_DEFAULT, StandInRegistrationSymbol);
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(found, reinterpret_cast<void *>(&QPlatformFontDatabase::registerAliasToFontFamily));
}

}  // namespace
