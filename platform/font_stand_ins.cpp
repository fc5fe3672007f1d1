#include "platform/font_stand_ins.h"

#include <QGuiApplication>
#include <QFontDatabase>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

#include <fontconfig/fontconfig.h>

namespace {

// The family of the face fontconfig matches best to `family` in upright style: the first face of
// Qt's own fallback search for it.
QString fontconfigChoice(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return {};
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    QString chosen;
    FcChar8 *matched = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
        chosen = QString::fromUtf8(reinterpret_cast<const char *>(matched));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return chosen;
}

// Qt's names for the generic families, which stand for fontconfig's choice rather than a face.
bool isGenericFamily(const QString &family)
{
    return family == QLatin1String("Sans Serif") || family == QLatin1String("Serif")
           || family == QLatin1String("Monospace");
}

void registerStandIn(const QStringList &installed, const QString &family, const QString &standIn)
{
    if (!standIn.isEmpty() && standIn != family && installed.contains(standIn, Qt::CaseInsensitive))
        QPlatformFontDatabase::registerAliasToFontFamily(standIn, family);
}

}  // namespace

void RegisterFontStandIns()
{
    // Listing the families loads the font database, which the first text would load anyway.
    const QStringList installed = QFontDatabase::families();

    const QString timesNewRoman = QStringLiteral("Times New Roman");
    if (!installed.contains(timesNewRoman, Qt::CaseInsensitive))
        registerStandIn(installed, timesNewRoman, QStringLiteral("Liberation Serif"));

    const QString desktopFamily = QGuiApplication::font().family();
    if (isGenericFamily(desktopFamily))
        registerStandIn(installed, desktopFamily, fontconfigChoice(desktopFamily));
}
