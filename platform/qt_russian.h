#pragma once
// Qt's own texts in Russian: the standard menus of the fields, the file dialog, the buttons of
// the message boxes, the tab bar's scroll buttons.

#include <QTranslator>

#include <memory>

// Loads Qt's Russian translation (qtbase_ru, Debian's qt6-translations-l10n) from Qt's folder of
// translations, with the few texts it lacks (the file dialog's "Folder" and the like) put in front
// of it, and installs it into the application; it speaks to every window made afterwards
// and is uninstalled when the translator is destroyed. Without the file (or the application) it
// returns null and Qt stays English.
std::unique_ptr<QTranslator> InstallQtRussian();
