#!/usr/bin/env bash
# Installs what is missing, builds Mirvane, installs the formula sheets into their fixed folder and
# starts the program, handing it the arguments (scripts/run.sh --version starts no window).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRVANE_BUILD_TESTS=OFF >/dev/null
cmake --build build/release

# Sheets that the installed Debian package put there are the package's: dpkg replaces and removes
# them with it, so they are left as they are. Otherwise this build's sheets are installed.
folder=$(cmake -L -N build/release | sed -n 's/^MIRVANE_FORMULA_FOLDER:[A-Z]*=//p')
if [ -n "$folder" ] && owner=$(dpkg-query -S "${folder}matematic1.jpg" 2>/dev/null); then
  echo "The formula sheets in $folder belong to the installed package ${owner%%:*}; left as they are."
else
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" cmake --install build/release --component sheets >/dev/null
fi

exec build/release/app/mirvane "$@"
