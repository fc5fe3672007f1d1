# One key press of the calculator: through the page (handler, calculator, display texts) and, for
# comparison, in the calculator alone.
mirvane_add_benchmark(calculator_bench SOURCES calculator_bench.cpp support/qt_benchmark_main.cpp LIBS mirvane_calculator Qt6::Widgets)
