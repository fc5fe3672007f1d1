#!/usr/bin/env bash
# Installs what is missing, builds Mirvane with its tests and runs every test: once in an ordinary
# build, once more under AddressSanitizer and UndefinedBehaviorSanitizer; then every fuzzer briefly
# over its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
# MIRVANE_JOBS caps the parallel jobs on a shared machine.
jobs=${MIRVANE_JOBS:-$(nproc)}

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_CXX_FLAGS=$sanitize" "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" \
  "-DCMAKE_SHARED_LINKER_FLAGS=$sanitize" >/dev/null
cmake --build build/sanitize -j "$jobs"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Qt 6.8 asks the desktop portal over D-Bus for its settings version at start; when no portal
# answers before the program ends (no session bus, as in these tests), Qt never frees the pending
# call's watcher, which the leak checker reports. The tests use no portal.
export QT_NO_XDG_DESKTOP_PORTAL=1
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

fuzz/run.sh --runs 2000
echo "All tests passed, sanitizers and fuzzers included."
