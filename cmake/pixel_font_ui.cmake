# mirvane_pixel_font_ui(target file.ui ...)
# Compiles window descriptions for `target` into ui_<name>.h headers whose fonts are in pixels
# (see pixel_font_uic.cmake), in place of the automatic uic.
function(mirvane_pixel_font_ui target)
  set_property(TARGET ${target} PROPERTY AUTOUIC OFF)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_ui)
  foreach(ui ${ARGN})
    get_filename_component(name ${ui} NAME_WE)
    get_filename_component(input ${ui} ABSOLUTE)
    set(output ${folder}/ui_${name}.h)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -DUIC=$<TARGET_FILE:Qt6::uic> -DINPUT=${input} -DOUTPUT=${output}
              -P ${MIRVANE_SOURCE_DIR}/cmake/pixel_font_uic.cmake
      DEPENDS ${input} ${MIRVANE_SOURCE_DIR}/cmake/pixel_font_uic.cmake Qt6::uic
      COMMENT "Window description ${name}.ui"
      VERBATIM)
    target_sources(${target} PRIVATE ${output})
  endforeach()
  target_include_directories(${target} PRIVATE ${folder})
  # A build folder made before may still hold headers of the automatic uic, which come first in
  # the include path.
  file(GLOB stale ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include*/ui_*.h)
  if(stale)
    file(REMOVE ${stale})
  endif()
endfunction()
