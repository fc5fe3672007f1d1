# Where a program finds the printing module it loads on its first print (platform/pictures): at
# one path relative to the program's own folder, compiled into the program. The build keeps the
# installed layout: the module is in lib/<architecture>/mirvane of the build folder as under the
# prefix (Debian's folder for a package's private libraries, which no library search path names).
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(MIRVANE_PRINTING_FOLDER lib/${CMAKE_LIBRARY_ARCHITECTURE}/mirvane)
else()
  set(MIRVANE_PRINTING_FOLDER lib/mirvane)
endif()
set(MIRVANE_PRINTING_BUILD_FOLDER ${CMAKE_CURRENT_BINARY_DIR}/${MIRVANE_PRINTING_FOLDER})

# Gives `target` the module's folder `folder`, relative to the target's own.
function(mirvane_printing_module_folder target folder)
  target_sources(${target} PRIVATE ${MIRVANE_SOURCE_DIR}/platform/pictures/printing_module_folder.cpp)
  target_compile_definitions(${target} PRIVATE MIRVANE_PRINTING_MODULE_FOLDER="${folder}")
endfunction()

# For a program of the build (a test, a benchmark) made in the current folder.
function(mirvane_find_printing_module target)
  file(RELATIVE_PATH folder ${CMAKE_CURRENT_BINARY_DIR} ${MIRVANE_PRINTING_BUILD_FOLDER})
  mirvane_printing_module_folder(${target} ${folder})
endfunction()

# For the program that is installed into bin: the same relative folder in the build and installed.
function(mirvane_find_installed_printing_module target)
  file(RELATIVE_PATH installed /bin /${MIRVANE_PRINTING_FOLDER})
  file(RELATIVE_PATH built ${CMAKE_CURRENT_BINARY_DIR} ${MIRVANE_PRINTING_BUILD_FOLDER})
  if(NOT built STREQUAL installed)
    message(FATAL_ERROR "${target} is built in ${CMAKE_CURRENT_BINARY_DIR}, where ${installed} is not "
                        "its printing module's folder ${MIRVANE_PRINTING_BUILD_FOLDER}")
  endif()
  mirvane_printing_module_folder(${target} ${installed})
endfunction()
