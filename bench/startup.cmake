# Start-up time: Mirvane's own start-up against a bare Qt window of similar size, each measured
# from process start until its main window has been shown.
add_executable(mirvane_startup_probe startup/mirvane_probe.cpp)
target_link_libraries(mirvane_startup_probe PRIVATE mirvane_app)
mirvane_link_qt_first(mirvane_startup_probe)
mirvane_find_installed_printing_module(mirvane_startup_probe)
add_executable(bare_window_probe startup/bare_window_probe.cpp)
target_link_libraries(bare_window_probe PRIVATE Qt6::Widgets mirvane_options)
# The fair floor: the same first page in stock Qt widgets.
add_executable(floor_probe startup/floor_probe.cpp)
target_link_libraries(floor_probe PRIVATE Qt6::Widgets mirvane_options)

mirvane_add_benchmark(startup_bench SOURCES startup/startup_bench.cpp LIBS Qt6::Core)
target_compile_definitions(startup_bench PRIVATE
  MIRVANE_PROBE="$<TARGET_FILE:mirvane_startup_probe>"
  BARE_PROBE="$<TARGET_FILE:bare_window_probe>"
  FLOOR_PROBE="$<TARGET_FILE:floor_probe>")
add_dependencies(startup_bench mirvane_startup_probe bare_window_probe floor_probe)
