#!/usr/bin/env bash
# Builds the fuzzers with clang and runs them, one after the other.
#   fuzz/run.sh                       every target for 60 seconds
#   fuzz/run.sh 600 fuzz_window       one target (or several) for ten minutes
#   fuzz/run.sh --runs 2000           briefly, from the corpus kept here: at most that many runs
#                                     and 30 seconds a target (what the test command does)
# A target's own libFuzzer options (its largest input, say) are in fuzz/NAME.options.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-max_total_time="${1:-60}")
timeout=10  # seconds for one input: what takes longer counts as a hang
brief=0
if [ "${1:-}" = --runs ]; then
  mode=(-runs="${2:-2000}" -max_total_time=30)
  timeout=60  # only a real hang, not a machine busy with other work, may fail the test command
  brief=1
  shift 2 || shift $#
else
  shift || true
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMIRVANE_FUZZ=ON -DMIRVANE_BUILD_TESTS=OFF "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build build/fuzz --target mirvane_fuzzers -j "${MIRVANE_JOBS:-$(nproc)}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
if [ $# -gt 0 ]; then fuzzers=("${@/#/build/fuzz/fuzz/}"); else fuzzers=(build/fuzz/fuzz/fuzz_*); fi
for fuzzer in "${fuzzers[@]}"; do
  [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || { [ $# -eq 0 ] && continue; echo "no fuzzer $fuzzer"; exit 1; }
  name=$(basename "$fuzzer")
  corpus=fuzz/corpus/${name#fuzz_}
  # A brief run starts from the kept corpus alone, so it does the same from a fresh clone as
  # after long runs; a long run keeps what it finds in build/fuzz/corpus/.
  work=build/fuzz/corpus/${name#fuzz_}
  [ "$brief" -eq 0 ] || work=$(mktemp -d)
  options=()
  [ -f "fuzz/${name#fuzz_}.options" ] && read -ra options < "fuzz/${name#fuzz_}.options"
  mkdir -p "$work"
  echo "== $name"
  # The fuzzer's own status decides, not the filter's (which finds nothing to show at times).
  set +e
  "$fuzzer" "${mode[@]}" "${options[@]}" -rss_limit_mb=2048 -timeout=$timeout -print_final_stats=1 \
    -artifact_prefix="build/fuzz/$name-" "$work" "$corpus" 2>&1 \
    | grep -E '^(stat::|#[0-9]+[[:space:]]+(DONE|INITED))|ERROR|SUMMARY|Done|accepted'
  status=${PIPESTATUS[0]}
  set -e
  [ "$brief" -eq 0 ] || rm -rf "$work"
  [ "$status" -eq 0 ] || { echo "$name found a fault"; exit 1; }
done
echo "No fuzzer found a fault."
