find_package(Qt6 REQUIRED COMPONENTS Test)
mirvane_add_fuzzer(fuzz_window SOURCES window_fuzz.cpp LIBS mirvane_app Qt6::Test)
