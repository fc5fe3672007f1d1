# Configures and builds the project in subproject/, which adds Mirvane with add_subdirectory(), with
# the compiler and flags of this build, and runs its program.
# -D: SOURCE, BINARY, MIRVANE_DIR, GENERATOR, COMPILER, BUILD_TYPE, CXX_FLAGS, LINKER_FLAGS

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${result}")
  endif()
endfunction()

run("Configuring" ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
    -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DCMAKE_CXX_FLAGS=${CXX_FLAGS} -DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}
    -DMIRVANE_DIR=${MIRVANE_DIR})
run("Building" ${CMAKE_COMMAND} --build ${BINARY} --target plot_user --parallel 4)
run("Plotting" ${BINARY}/plot_user)
