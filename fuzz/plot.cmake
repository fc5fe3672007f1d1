mirvane_add_fuzzer(fuzz_plot SOURCES plot_fuzz.cpp plot_application.cpp LIBS mirvane_plot)
