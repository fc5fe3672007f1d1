# One click of "График 2" on the plotter page with 29 curves already on the plot: tabulation of
# 1000 samples plus the repaint of 30 curves; and the tabulation alone.
mirvane_add_benchmark(plotter_bench SOURCES plotter_bench.cpp support/qt_benchmark_main.cpp LIBS mirvane_plotter Qt6::Widgets)
