#include "platform/pictures/printing_module.h"

#include <dlfcn.h>

#include <map>

const TPrintingModule *LoadPrintingModule(const char *file, std::string &failure)
{
    // dlopen is called from here, in the program, so that the program's own library search path
    // (its run path) is the one used. The module is never unloaded: Qt keeps objects of its classes
    // (the print dialog's metadata, translations) for the rest of the process.
    static std::map<std::string, const TPrintingModule *> loaded;  // the GUI thread's alone
    if (const auto found = loaded.find(file); found != loaded.end())
        return found->second;
    const std::string name = std::string("модуль печати «") + file + "»";
    void *handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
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
    loaded.emplace(file, module);
    return module;
}
