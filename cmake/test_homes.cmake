# Every test runs with a home of its own in the build folder: HOME and the XDG folders point into
# <build>/test-homes/<test>/, so that nothing a test or Qt writes for the user (the file dialogs'
# history in QtProject.conf, font caches, CMake's package registry) lands in the real home. The
# folders are made when configuring; the runtime folder is private to its owner, as the XDG base
# directory rules want it. ENVIRONMENT_MODIFICATION is used so that a test's own ENVIRONMENT
# setting, made before or after, cannot undo the home.
set(MIRVANE_TEST_HOMES ${CMAKE_CURRENT_BINARY_DIR}/test-homes)

# mirvane_test_home(test ...): gives each named test of the current folder its home.
function(mirvane_test_home)
  foreach(test IN LISTS ARGN)
    set(home ${MIRVANE_TEST_HOMES}/${test})
    file(MAKE_DIRECTORY ${home}/home ${home}/config ${home}/cache ${home}/data ${home}/state
                        ${home}/runtime)
    file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
      HOME=set:${home}/home
      XDG_CONFIG_HOME=set:${home}/config
      XDG_CACHE_HOME=set:${home}/cache
      XDG_DATA_HOME=set:${home}/data
      XDG_STATE_HOME=set:${home}/state
      XDG_RUNTIME_DIR=set:${home}/runtime)
    set_property(GLOBAL APPEND PROPERTY MIRVANE_TESTS_WITH_HOME ${test})
  endforeach()
endfunction()

# mirvane_test_homes_here(): gives every test of the current folder that has none yet its home;
# called at the end of a folder that adds tests with add_test() itself.
function(mirvane_test_homes_here)
  get_property(tests DIRECTORY PROPERTY TESTS)
  get_property(done GLOBAL PROPERTY MIRVANE_TESTS_WITH_HOME)
  if(tests AND done)
    list(REMOVE_ITEM tests ${done})
  endif()
  mirvane_test_home(${tests})
endfunction()

# Run at the end of Mirvane's top folder: a test added without a home stops the configuration.
function(mirvane_check_test_homes)
  get_property(done GLOBAL PROPERTY MIRVANE_TESTS_WITH_HOME)
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  set(homeless)
  while(folders)
    list(POP_FRONT folders folder)
    get_property(tests DIRECTORY ${folder} PROPERTY TESTS)
    foreach(test IN LISTS tests)
      if(NOT test IN_LIST done)
        list(APPEND homeless ${test})
      endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
  endwhile()
  if(homeless)
    message(FATAL_ERROR "Tests without a home of their own: ${homeless}. Add them with "
      "mirvane_add_test(), or call mirvane_test_homes_here() after their add_test().")
  endif()
endfunction()
cmake_language(DEFER CALL mirvane_check_test_homes)
