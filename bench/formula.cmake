# One "Next>>" step of the formula page with its repaint, beside QImage::load of the same sheet
# shown in a QLabel.
mirvane_add_benchmark(formula_bench SOURCES formula_bench.cpp support/qt_benchmark_main.cpp LIBS mirvane_formula_sheet Qt6::Widgets)
target_compile_definitions(formula_bench PRIVATE MIRVANE_SHEETS_DIR="${MIRVANE_SHEETS_DIR}")
add_dependencies(formula_bench mirvane_sheets)
