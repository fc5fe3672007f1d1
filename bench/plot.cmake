# One full painting of the plot component with 30 curves, beside QPainter drawing the same 30
# polylines into an image of the plot's size.
mirvane_add_benchmark(plot_bench SOURCES plot_bench.cpp support/qt_benchmark_main.cpp LIBS mirvane_plot Qt6::Widgets)
