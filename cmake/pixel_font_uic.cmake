# Runs uic on one window description and writes its fonts in pixels.
#
# Window descriptions give font sizes in points at 96 pixels per inch. The windows are laid out in
# pixels and must not be rescaled on screens of another density, so every size becomes the pixel
# size it has at 96 dpi (12 pt is 16 px), rounded to the nearest pixel, before the code is compiled.
#
# cmake -DUIC=<uic> -DINPUT=<file.ui> -DOUTPUT=<ui_file.h> -P pixel_font_uic.cmake
execute_process(COMMAND "${UIC}" "${INPUT}" OUTPUT_VARIABLE code RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "uic failed on ${INPUT}")
endif()

string(REGEX MATCHALL "\\.setPointSize\\([0-9]+\\)" calls "${code}")
list(REMOVE_DUPLICATES calls)
foreach(call IN LISTS calls)
  string(REGEX REPLACE "[^0-9]" "" points "${call}")
  # points * 96 / 72 rounded to nearest: floor((8 * points + 3) / 6).
  math(EXPR pixels "(8 * ${points} + 3) / 6")
  string(REPLACE "${call}" ".setPixelSize(${pixels})" code "${code}")
endforeach()

file(WRITE "${OUTPUT}.new" "${code}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
