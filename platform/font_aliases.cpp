#include "platform/font_aliases.h"

#include <QFontDatabase>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

void UseMetricCompatibleFonts()
{
    const QString wanted = QStringLiteral("Times New Roman");
    const QString standIn = QStringLiteral("Liberation Serif");
    // Listing the families loads the font database, which the first text would load anyway.
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(wanted, Qt::CaseInsensitive) && installed.contains(standIn, Qt::CaseInsensitive))
        QPlatformFontDatabase::registerAliasToFontFamily(standIn, wanted);
}
