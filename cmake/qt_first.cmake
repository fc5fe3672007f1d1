# Puts Qt's own libraries first among the libraries a program needs.
#
# The dynamic linker looks every symbol that the program, its libraries and the plug-ins Qt loads
# refer to up in the program's libraries in the order they were linked, and nearly all of them are
# Qt's or the C library's. Linked after the libraries that only SVG export and the picture decoder
# need, each lookup first tries those. The options stand before the program's own files on
# the linker's command line, where a linker that drops libraries nothing has asked for yet
# (--as-needed, the default of some toolchains) would drop them: they are kept, which costs
# nothing, since the program needs all three.
#
# Only for ELF systems, whose linkers know these options; elsewhere the usual order stays.
function(mirvane_link_qt_first target)
  if(NOT UNIX OR APPLE)
    return()
  endif()
  target_link_options(${target} PRIVATE
    "LINKER:--push-state,--no-as-needed"
    "$<TARGET_LINKER_FILE:Qt6::Widgets>" "$<TARGET_LINKER_FILE:Qt6::Gui>"
    "$<TARGET_LINKER_FILE:Qt6::Core>"
    "LINKER:--pop-state")
endfunction()
