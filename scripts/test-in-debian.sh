#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) as a new user would on a fresh Debian machine: in a minimal
# root made by debootstrap, as root, with no display, on a clone of this checkout's committed HEAD;
# then the run command, which with no display can only print the program's version.
#   scripts/test-in-debian.sh bookworm|trixie [--keep]
# Needs root and network access to the Debian mirror; debootstrap and git are installed first when
# they are missing (scripts/install-deps.sh debian). The fresh root is made once and
# kept as a tarball, and the packages apt downloads are kept beside it, in
# ${MIRVANE_DEBIAN_CACHE:-/var/cache/mirvane-debian}; every run unpacks a clean copy of the root.
# --keep leaves the used root in place (its path is printed) instead of removing it.
# MIRVANE_JOBS is handed on to the test command; MIRVANE_DEBIAN_MIRROR chooses the mirror.
set -euo pipefail

suite=${1:-}
case "$suite" in
  bookworm|trixie) ;;
  *) echo "Usage: $0 bookworm|trixie [--keep]" >&2; exit 2 ;;
esac
keep=0
[ "${2:-}" = --keep ] && keep=1
[ "$(id -u)" -eq 0 ] || { echo "$0 must run as root (debootstrap, chroot)" >&2; exit 1; }
checkout=$(cd "$(dirname "$0")/.." && pwd)
"$checkout/scripts/install-deps.sh" debian
commit=$(git -C "$checkout" rev-parse HEAD)
cache=${MIRVANE_DEBIAN_CACHE:-/var/cache/mirvane-debian}
mirror=${MIRVANE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
tarball=$cache/$suite.tar
archives=$cache/$suite-archives
mkdir -p "$cache" "$archives/partial"
started=$(date +%s)

# The fresh root, made once: a minimal system with the release's usual sources (with its updates
# and security fixes), as a Debian installation has them.
if [ ! -f "$tarball" ]; then
  echo "== Making a fresh Debian $suite root with debootstrap"
  fresh=$(mktemp -d "$cache/$suite-fresh.XXXXXX")
  chmod 755 "$fresh"  # the root folder of a system, which apt's download user must pass through
  trap 'rm -rf --one-file-system "$fresh"' EXIT
  debootstrap --variant=minbase "$suite" "$fresh" "$mirror" >"$cache/$suite-debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/$suite-debootstrap.log" >&2; echo "debootstrap failed" >&2; exit 1; }
  cat >"$fresh/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://security.debian.org/debian-security $suite-security main
EOF
  rm -rf "$fresh/var/cache/apt/archives/"*.deb "$fresh/var/lib/apt/lists/"*_Packages
  tar -C "$fresh" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf --one-file-system "$fresh"
  trap - EXIT
  echo "== Fresh root made in $(( $(date +%s) - started )) s"
fi

root=$(mktemp -d "/var/tmp/mirvane-$suite.XXXXXX")
cleanup() {
  if [ "$keep" -eq 1 ]; then echo "The root is kept in $root"; else rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
tar -C "$root" -xf "$tarball"
chmod 755 "$root"  # mktemp made it private; apt's download user must pass through it
cp /etc/resolv.conf "$root/etc/resolv.conf"
# No service of an installed package is started inside the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
git clone --quiet --no-hardlinks "$checkout" "$root/root/mirvane"
git -C "$root/root/mirvane" checkout --quiet --detach "$commit"
echo "== Debian $suite: $(cat "$root/etc/debian_version"), Mirvane at $(git -C "$checkout" log -1 --format='%h %s' "$commit")"

# In mount and process namespaces of their own, the mounts and every process started inside go
# away with the run, also when it is interrupted.
set +e
unshare --mount --pid --fork --propagation private env ROOT="$root" ARCHIVES="$archives" \
  JOBS="${MIRVANE_JOBS:-$(nproc)}" bash -euc '
    mount --rbind /dev "$ROOT/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$ROOT/dev/shm"
    mount -t proc proc "$ROOT/proc"
    mount -t sysfs sysfs "$ROOT/sys"
    mount --bind "$ARCHIVES" "$ROOT/var/cache/apt/archives"
    exec chroot "$ROOT" env -i HOME=/root LANG=C.UTF-8 TERM=dumb MIRVANE_JOBS="$JOBS" \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      bash -c "cd /root/mirvane && scripts/test.sh && echo \"== The run command\" &&
               scripts/run.sh --version"'
status=$?
set -e
elapsed=$(( $(date +%s) - started ))
echo "== Debian $suite: the test command ended with status $status after $(( elapsed / 60 )) min $(( elapsed % 60 )) s"
exit "$status"
