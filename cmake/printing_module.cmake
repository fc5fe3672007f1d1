# Where a program finds the printing module it loads on its first print (platform/pictures): in
# its run path, written relative to the program's own folder ($ORIGIN), so that nothing but that
# folder is searched and the tree can be moved. The build keeps the installed layout's relative
# place: the module in lib/<architecture>/mirvane of the build folder as under the prefix (Debian's
# folder for a package's private libraries, which no library search path names).
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(MIRVANE_PRINTING_FOLDER lib/${CMAKE_LIBRARY_ARCHITECTURE}/mirvane)
else()
  set(MIRVANE_PRINTING_FOLDER lib/mirvane)
endif()
set(MIRVANE_PRINTING_BUILD_FOLDER ${CMAKE_CURRENT_BINARY_DIR}/${MIRVANE_PRINTING_FOLDER})

# For a program of the build (a test, a benchmark) made in the current folder.
function(mirvane_find_printing_module target)
  file(RELATIVE_PATH module_folder ${CMAKE_CURRENT_BINARY_DIR} ${MIRVANE_PRINTING_BUILD_FOLDER})
  set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN/${module_folder}")
endfunction()

# For the program that is installed into bin: the same run path in the build and installed.
function(mirvane_find_installed_printing_module target)
  file(RELATIVE_PATH installed /bin /${MIRVANE_PRINTING_FOLDER})
  file(RELATIVE_PATH built ${CMAKE_CURRENT_BINARY_DIR} ${MIRVANE_PRINTING_BUILD_FOLDER})
  if(NOT built STREQUAL installed)
    message(FATAL_ERROR "${target} is built in ${CMAKE_CURRENT_BINARY_DIR}, where ${installed} is not "
                        "its printing module's folder ${MIRVANE_PRINTING_BUILD_FOLDER}")
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${installed}"
                                             BUILD_WITH_INSTALL_RPATH ON)
endfunction()
