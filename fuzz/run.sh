#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each one.
#   fuzz/run.sh                 every target for 60 seconds
#   fuzz/run.sh 600             every target for ten minutes
#   fuzz/run.sh --runs 2000     a fixed number of runs over each corpus (what the test command does)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-max_total_time="${1:-60}")
if [ "${1:-}" = --runs ]; then mode=(-runs="${2:-2000}"); fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRVANE_FUZZ=ON -DMIRVANE_BUILD_TESTS=OFF "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build build/fuzz --target mirvane_fuzzers

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for fuzzer in build/fuzz/fuzz/fuzz_*; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus=fuzz/corpus/${name#fuzz_}
  work=build/fuzz/corpus/${name#fuzz_}
  mkdir -p "$work"
  echo "== $name"
  "$fuzzer" "${mode[@]}" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$work" "$corpus" 2>&1 \
    | grep -E '^(stat::|#[0-9]+ *(DONE|INITED))|ERROR|SUMMARY|Done' || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$name found a fault"; exit 1; }
done
echo "No fuzzer found a fault."
