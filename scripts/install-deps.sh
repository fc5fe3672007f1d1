#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, through sudo when not root.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libgl-dev libfontconfig-dev libturbojpeg0-dev fonts-liberation)
if [ "${1:-run}" = test ]; then
  # qt6-tools-dev: Qt's UiPlugin module, which the plot component's Designer plugin is built with.
  packages+=(libgtest-dev libbenchmark-dev qt6-tools-dev qt6-tools-dev-tools clang libclang-rt-14-dev
             desktop-file-utils appstream lintian dpkg-dev file xvfb python3
             # The accessibility test: session bus, AT-SPI registry, pyatspi, X input; Orca for its check.
             dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0 xdotool orca speech-dispatcher)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
