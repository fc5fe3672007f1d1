// Where this program's printing module lies, relative to the program's folder (see
// printing_module.h): compiled into each program that prints, with the folder its build gives it
// (cmake/printing_module.cmake). Plain C++, so that a test without Qt may carry it too.

extern const char PrintingModuleFolder[] = MIRVANE_PRINTING_MODULE_FOLDER;
