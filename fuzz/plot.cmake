mirvane_add_fuzzer(fuzz_plot SOURCES plot_fuzz.cpp LIBS mirvane_plot)
