# One "Next>>" click of the formula page in the main window with its repaint on the screen,
# beside QImage::load of the same sheet shown in a QLabel with its repaint.
find_package(Qt6 REQUIRED COMPONENTS Test)
mirvane_add_benchmark(formula_bench SOURCES formula_bench.cpp support/qt_benchmark_main.cpp
  LIBS mirvane_app Qt6::Widgets Qt6::Test)
target_compile_definitions(formula_bench PRIVATE MIRVANE_SHEETS_DIR="${MIRVANE_SHEETS_DIR}")
add_dependencies(formula_bench mirvane_sheets)
# Under X the benchmark waits for the X server after each repaint, so that both sides count the
# server's work; it talks to the server through the connection Qt opened.
# (libxcb1-dev; scripts/install-deps.sh test installs it.)
find_library(MIRVANE_XCB_LIBRARY xcb REQUIRED)
find_path(MIRVANE_XCB_INCLUDE xcb/xcb.h REQUIRED)
target_include_directories(formula_bench PRIVATE ${MIRVANE_XCB_INCLUDE})
target_link_libraries(formula_bench PRIVATE ${MIRVANE_XCB_LIBRARY})
