#!/usr/bin/env bash
# Runs a command as on a desktop with a screen reader's stack: a private D-Bus session bus, the
# AT-SPI bus and registry (at-spi2-core), a private Xvfb display, and a private home and runtime
# folder under WORK_DIR, so that nothing of the user's session is read or changed.
# Usage: run_on_accessibility_bus.sh WORK_DIR COMMAND...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 WORK_DIR COMMAND..." >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
work=$1
shift

# Every tool is required: a missing one fails the test, it never skips it.
missing=()
for tool in dbus-run-session Xvfb xdotool /usr/bin/python3 /usr/libexec/at-spi-bus-launcher \
            /usr/libexec/at-spi2-registryd; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=("python3-pyatspi (import pyatspi)")
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAILED: missing ${missing[*]}; scripts/install-deps.sh test installs them" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work/home" "$work/runtime" "$work/cache" "$work/config" "$work/data"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/cache
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# Qt offers its accessibility tree whether or not the desktop asks for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
export GTK_MODULES= LC_ALL=C.UTF-8

exec dbus-run-session -- "$here/../support/run_on_xvfb.sh" "$here/with_atspi_bus.sh" "$@"
