#!/usr/bin/env bash
# Installs the Debian packages that are missing, through sudo when not root. The lists hold only
# names that Debian 12 (bookworm) and Debian 13 (trixie) both have.
# Usage: scripts/install-deps.sh run|test|debian
set -euo pipefail

# What the program is built with.
packages=(
  cmake
  ninja-build
  g++
  qt6-base-dev
  qt6-base-dev-tools
  libgl-dev
  libfontconfig-dev
  libjpeg62-turbo-dev
  fonts-liberation
  # Qt's own texts (menus, dialogs) in Russian.
  qt6-translations-l10n
  # Qt's platform plugin for Wayland sessions.
  qt6-wayland
  # Qt's SVG module: the plot saved as an SVG picture (printing is in qt6-base-dev).
  qt6-svg-dev
)
# What the tests, the fuzzers, the Debian package and its checks are built and run with.
test_packages=(
  libgtest-dev
  # Qt's private headers: tests reach into Qt's platform layer (window system events, the
  # accessibility bridge) and check that the program finds Qt's font registration by its name.
  qt6-base-private-dev
  libbenchmark-dev
  # Qt's UiPlugin module, which the plot component's Designer plugin is built with.
  qt6-tools-dev
  qt6-tools-dev-tools
  clang
  # The sanitizer and libFuzzer runtimes of the release's default clang (libclang-rt-<N>-dev
  # for clang <N>: 14 on Debian 12, 19 on Debian 13).
  libclang-rt-dev
  desktop-file-utils
  appstream
  lintian
  dpkg-dev
  file
  xvfb
  python3
  # Saved and printed PDFs read back: pdfinfo, pdftotext, pdfimages, pdftoppm.
  poppler-utils
  # The formula benchmark waits for the X server through libxcb.
  libxcb1-dev
  # The accessibility test: session bus, AT-SPI registry, pyatspi, X input; Orca for its check.
  dbus-daemon
  at-spi2-core
  python3-pyatspi
  gir1.2-atspi-2.0
  xdotool
  orca
  speech-dispatcher
  # The window's place under a window manager that frames it after it is shown (openbox), read
  # with xwininfo and xprop.
  openbox
  x11-utils
)
# What scripts/test-in-debian.sh needs on the machine it runs on, and nothing else of the lists
# above (the fresh root installs its own): debootstrap makes the root and checks the release's
# signature with Debian's archive keyring, which is only a recommendation of debootstrap's; git
# clones the checkout into the root.
debian_packages=(
  debootstrap
  debian-archive-keyring
  git
)
case "${1:-run}" in
  run) ;;
  test) packages+=("${test_packages[@]}") ;;
  debian) packages=("${debian_packages[@]}") ;;
  *) echo "Usage: $0 run|test|debian" >&2; exit 2 ;;
esac

# A package counts as installed when all its files are on disk: dpkg has unpacked it and it is
# wanted (install or hold) without an error flag. Its trigger state does not matter
# (triggers-pending/-awaited: another dpkg run is still to process a trigger, say of the desktop
# menu), nor whether that run has configured it yet (unpacked, half-configured). Half-installed,
# config-files and not-installed packages lack files and are installed.
has_files() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null |
    grep -qE '^(install|hold) ok (installed|triggers-pending|triggers-awaited|half-configured|unpacked)$'
}

missing=()
for package in "${packages[@]}"; do
  has_files "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Another installation may be running (a desktop's updater, unattended-upgrades): wait up to ten
# minutes for it to let go of the locks rather than fail at once. apt-get install waits for dpkg's
# lock itself (DPkg::Lock::Timeout); apt-get update does not wait for the lock of its package
# lists, so it is tried again while that lock is what stops it. Its messages are read in English.
lock_timeout=600
echo "Installing: ${missing[*]}"
waited=0
until errors=$("${sudo[@]}" env LC_ALL=C.UTF-8 apt-get update -qq 2>&1 >/dev/null); do
  if [[ "$errors" != *"Could not get lock"* ]] || [ "$waited" -ge "$lock_timeout" ]; then
    printf '%s\n' "$errors" >&2
    exit 1
  fi
  [ "$waited" -gt 0 ] || echo "Waiting for another installation to finish ..."
  sleep 5
  waited=$((waited + 5))
done
[ -z "$errors" ] || printf '%s\n' "$errors" >&2
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get -o DPkg::Lock::Timeout="$lock_timeout" install -y -qq --no-install-recommends "${missing[@]}"
