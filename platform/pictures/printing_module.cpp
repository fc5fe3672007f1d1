#include "platform/pictures/printing_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <map>

std::string PrintingModulePath()
{
    // The program's folder as the system gives it (its links resolved), as the dynamic linker's
    // $ORIGIN is; the module is looked for there alone, never along a search path, and never
    // relative to the working folder.
    const QString program = QCoreApplication::applicationDirPath();
    if (program.isEmpty() || QDir::isRelativePath(program))
        return {};
    const QString module = program + QLatin1Char('/') + QString::fromUtf8(PrintingModuleFolder)
                           + QLatin1Char('/') + QString::fromLatin1(PrintingModuleFile);
    return QFile::encodeName(QDir::cleanPath(module)).toStdString();
}

const TPrintingModule *LoadPrintingModule(const std::string &path, std::string &failure)
{
    // The module is never unloaded: Qt keeps objects of its classes (the print dialog's metadata,
    // translations) for the rest of the process.
    static std::map<std::string, const TPrintingModule *> loaded;  // the GUI thread's alone
    if (const auto found = loaded.find(path); found != loaded.end())
        return found->second;
    if (path.empty()) {
        failure = "модуль печати не найден: папка программы неизвестна";
        return nullptr;
    }
    const std::string name = "модуль печати «" + path + "»";
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *why = dlerror();
        failure = name + " не загружается" + (why ? std::string(" (") + why + ")" : std::string());
        return nullptr;
    }
    using Entry = const TPrintingModule *(*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, PrintingModuleEntry));
    const TPrintingModule *module = entry ? entry() : nullptr;
    if (!module || module->version != PrintingModuleVersion || !module->printWithDialog) {
        // Not closed: a library's unloading may run code that does not expect it.
        failure = name + " не подходит к этой версии программы";
        return nullptr;
    }
    loaded.emplace(path, module);
    return module;
}
