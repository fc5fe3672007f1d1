#include "platform/font_stand_ins.h"

#include <QGuiApplication>
#include <QFontDatabase>
#include <QStringList>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

namespace {

// Qt's QPlatformFontDatabase::registerAliasToFontFamily, found in the Qt the program runs with. A
// reference at link time would tie the Debian package to the one Qt release it was built with
// (its private symbols carry a dependency on that exact version); looked up by name, a Qt without
// it is simply not asked, and the fallback search draws the same faces.
using RegisterAlias = void (*)(const QString &familyName, const QString &alias);

RegisterAlias registerAlias()
{
    static const auto function = reinterpret_cast<RegisterAlias>(
        dlsym(RTLD_DEFAULT, StandInRegistrationSymbol));
    return function;
}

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
    const RegisterAlias registration = registerAlias();
    if (registration && !standIn.isEmpty() && standIn != family
        && installed.contains(standIn, Qt::CaseInsensitive))
        registration(standIn, family);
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
