#!/usr/bin/env bash
# Installs what is missing, builds Mirvane, installs the formula sheets into their fixed folder and
# starts the program, handing it the arguments (scripts/run.sh --version starts no window).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRVANE_BUILD_TESTS=OFF >/dev/null
cmake --build build/release

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" cmake --install build/release --component sheets >/dev/null

exec build/release/app/mirvane "$@"
