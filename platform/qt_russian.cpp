#include "platform/qt_russian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include <cstring>

namespace {

// Texts of Qt that its Russian translation leaves in English, by their context and English text:
// the kinds of entry in the file dialog's type column.
struct Missing {
    const char *context;
    const char *source;
    const char *russian;
};

constexpr Missing missing[] = {
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
    {"QAbstractFileIconProvider", "Unknown", "Неизвестно"},
};

// Qt's translation with the missing texts put in front of it.
class QtRussian : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (context && sourceText) {
            for (const Missing &text : missing) {
                if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
                    return QString::fromUtf8(text.russian);
            }
        }
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

}  // namespace

std::unique_ptr<QTranslator> InstallQtRussian()
{
    if (!QCoreApplication::instance())
        return nullptr;
    auto translator = std::make_unique<QtRussian>();
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}
