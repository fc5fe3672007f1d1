#!/usr/bin/env bash
# A keyboard-only session under Orca (see orca_keyboard_check.py); run by the test command.
# Usage: tests/accessibility/orca_keyboard_check.sh PROGRAM SHEET_FOLDER
#   (PROGRAM: build/test/tests/app/mirvane_with_sheets; SHEET_FOLDER: build/test/data/sheets/)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: $0 PROGRAM SHEET_FOLDER" >&2; exit 2; }
program=$(realpath "$1")
for tool in orca speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "FAILED: missing $tool; scripts/install-deps.sh test installs it" >&2; exit 1; }
done
work=$(dirname "$program")/orca_keyboard_work
exec "$here/run_on_accessibility_bus.sh" "$work" /usr/bin/python3 "$here/orca_keyboard_check.py" "$program" "$work" "$2"
