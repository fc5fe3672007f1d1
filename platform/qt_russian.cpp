/*
 * Builds a translator and hands it out only once it is both loaded and installed; a failure on the
 * way frees it.
 */
#include "platform/qt_russian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

std::unique_ptr<QTranslator> InstallQtRussian()
{
    if (!QCoreApplication::instance())
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    // The application does not own the translator, so the caller must keep it alive.
    return translator;
}
