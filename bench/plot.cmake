# One full painting of the plot component with 0 to 30 curves, beside QPainter drawing the same
# whole frame (and the curves alone), with the heap allocations of one painting counted.
mirvane_add_benchmark(plot_bench SOURCES plot_bench.cpp support/qt_benchmark_main.cpp support/allocation_counter.cpp LIBS mirvane_plot Qt6::Widgets)
