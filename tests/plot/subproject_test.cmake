# Configures, builds and installs the project in subproject/, which adds Mirvane with
# add_subdirectory(), with the compiler and flags of this build, and runs its program. Mirvane adds
# only the plot component to the project's build and nothing to its installation; a project that
# asks for the program with MIRVANE_BUILD_PROGRAM gets its target, still without installing it.
# -D: SOURCE, BINARY, MIRVANE_DIR, GENERATOR, COMPILER, BUILD_TYPE, CXX_FLAGS, LINKER_FLAGS

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${result}")
  endif()
endfunction()

function(configure binary)
  run("Configuring ${binary}" ${CMAKE_COMMAND} -S ${SOURCE} -B ${binary} -G ${GENERATOR}
      -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
      -DCMAKE_CXX_FLAGS=${CXX_FLAGS} -DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}
      -DCMAKE_INSTALL_PREFIX=/usr/local -DMIRVANE_DIR=${MIRVANE_DIR} ${ARGN})
endfunction()

# Installs into <binary>/root and fails unless exactly the project's own program was installed.
function(install_only_plot_user binary)
  file(REMOVE_RECURSE ${binary}/root)
  run("Installing ${binary}" ${CMAKE_COMMAND} -E env DESTDIR=${binary}/root
      ${CMAKE_COMMAND} --install ${binary})
  file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${binary}/root ${binary}/root/*)
  if(NOT installed STREQUAL "usr/local/bin/plot_user")
    message(FATAL_ERROR "The installation holds more or less than the project's program: ${installed}")
  endif()
endfunction()

function(fail_if_built binary)
  file(GLOB_RECURSE made LIST_DIRECTORIES false ${binary}/mirvane/*.jpg)
  if(EXISTS ${binary}/mirvane/app/mirvane OR made)
    message(FATAL_ERROR "Mirvane built its program or its sheets: ${made}")
  endif()
endfunction()

# The defaults: the whole build of the project is only its program and the plot component.
configure(${BINARY})
run("Building" ${CMAKE_COMMAND} --build ${BINARY} --parallel 4)
fail_if_built(${BINARY})
install_only_plot_user(${BINARY})
run("Plotting" ${BINARY}/plot_user)

# Asked for, the program is a target of the project's build, but not installed with the project.
configure(${BINARY}-program -DMIRVANE_BUILD_PROGRAM=ON)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}-program --target help
                OUTPUT_VARIABLE targets RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT targets MATCHES "(^|\n)mirvane: ")
  message(FATAL_ERROR "With MIRVANE_BUILD_PROGRAM the build has no target mirvane: ${targets}")
endif()
run("Building plot_user" ${CMAKE_COMMAND} --build ${BINARY}-program --target plot_user --parallel 4)
fail_if_built(${BINARY}-program)
install_only_plot_user(${BINARY}-program)
