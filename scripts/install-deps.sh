#!/usr/bin/env bash
# Installs the Debian packages that are missing, through sudo when not root. The lists hold only
# names that Debian 12 (bookworm) and Debian 13 (trixie) both have.
# Usage: scripts/install-deps.sh run|test
set -euo pipefail

# What the program is built with.
packages=(
  cmake
  ninja-build
  g++
  qt6-base-dev
  qt6-base-private-dev
  qt6-base-dev-tools
  libgl-dev
  libfontconfig-dev
  libturbojpeg0-dev
  fonts-liberation
)
# What the tests, the fuzzers, the Debian package and its checks are built and run with.
test_packages=(
  libgtest-dev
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
)
case "${1:-run}" in
  run) ;;
  test) packages+=("${test_packages[@]}") ;;
  *) echo "Usage: $0 run|test" >&2; exit 2 ;;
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
# Another installation may be running (a desktop's update, unattended-upgrades): wait up to ten
# minutes for it to let go of dpkg's lock rather than fail at once.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get "${wait_for_lock[@]}" update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
