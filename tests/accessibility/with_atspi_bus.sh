#!/usr/bin/env bash
# On a session bus and an X display already there: asks the session bus for the accessibility
# bus, which starts at-spi-bus-launcher (and through it the accessibility bus; the registry
# at-spi2-registryd is started on it when first asked for), then runs the command. The services
# end with the session bus.
set -euo pipefail
address=$(dbus-send --session --print-reply=literal --reply-timeout=30000 --dest=org.a11y.Bus \
            /org/a11y/bus org.a11y.Bus.GetAddress) \
  || { echo "FAILED: the AT-SPI bus did not start (at-spi-bus-launcher)" >&2; exit 1; }
[ -n "${address// /}" ] || { echo "FAILED: the AT-SPI bus has no address" >&2; exit 1; }
"$@"
