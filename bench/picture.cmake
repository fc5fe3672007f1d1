# Loading the largest accepted formula pictures and refusing crafted ones: the longest the window
# waits for one picture.
mirvane_add_benchmark(picture_bench SOURCES picture_bench.cpp support/qt_benchmark_main.cpp
  LIBS mirvane_pictures mirvane_formula_test_pictures Qt6::Widgets)
