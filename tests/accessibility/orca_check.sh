#!/usr/bin/env bash
# What Orca itself says while Mirvane is worked (see orca_check.py); run by the test command.
# Usage: tests/accessibility/orca_check.sh [PROGRAM]   (default: build/test/app/mirvane)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "${1:-$here/../../build/test/app/mirvane}")
for tool in orca speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "FAILED: missing $tool; scripts/install-deps.sh test installs it" >&2; exit 1; }
done
work=$(dirname "$program")/orca_work
exec "$here/run_on_accessibility_bus.sh" "$work" /usr/bin/python3 "$here/orca_check.py" "$program" "$work"
