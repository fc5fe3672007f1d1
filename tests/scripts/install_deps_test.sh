#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in dpkg-query, apt-get and sudo: which dpkg states count
# as installed, and that a held lock of the package lists is waited for while other failures stop
# the script. Usage: install_deps_test.sh <path of install-deps.sh>
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# dpkg-query -W -f=... <package>: the status written for the package in $work/status, or the
# default status; "absent" stands for a package dpkg has never heard of.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
status=$(awk -v p="${!#}" '$1 == p { $1 = ""; sub(/^ /, ""); print; exit }' "$WORK/status")
[ -n "$status" ] || status=$DEFAULT_STATUS
[ "$status" = absent ] && { echo "dpkg-query: no packages found matching ${!#}" >&2; exit 1; }
echo "$status"
STUB
# apt-get: records its arguments; "update" fails with a held lock as often as $WORK/locked says,
# or with $UPDATE_ERROR when that is set.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$WORK/calls"
if [[ " $* " == *" update "* ]]; then
  [ -n "${UPDATE_ERROR:-}" ] && { echo "$UPDATE_ERROR" >&2; exit 100; }
  left=$(cat "$WORK/locked")
  if [ "$left" -gt 0 ]; then
    echo $((left - 1)) >"$WORK/locked"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt)" >&2
    exit 100
  fi
fi
exit 0
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/sleep"
chmod +x "$work/bin/"*

failures=0
# check <name> <default status> <"pkg status" lines> <lock failures> <update error> <expected exit>
#       <expected install arguments, or "-" for no installation> [<package set>, "test" if not given]
check() {
  local name=$1 default=$2 statuses=$3 locked=$4 update_error=$5 want_exit=$6 want_install=$7
  local set=${8:-test}
  printf '%s\n' "$statuses" >"$work/status"
  echo "$locked" >"$work/locked"
  : >"$work/calls"
  PATH="$work/bin:$PATH" WORK="$work" DEFAULT_STATUS="$default" UPDATE_ERROR="$update_error" \
    bash "$script" "$set" >"$work/out" 2>&1
  local got_exit=$?
  local got_install
  got_install=$(grep -E '^apt-get (.* )?install ' "$work/calls" | sed 's/.*install -y -qq --no-install-recommends //')
  [ -n "$got_install" ] || got_install=-
  if [ "$got_exit" != "$want_exit" ] || [ "$got_install" != "$want_install" ]; then
    echo "FAIL $name: exit $got_exit (want $want_exit), installed '$got_install' (want '$want_install')"
    sed 's/^/    /' "$work/out" "$work/calls"
    failures=$((failures + 1))
  elif [ "$want_install" != - ] && ! grep -q -- '-o DPkg::Lock::Timeout=600 install' "$work/calls"; then
    echo "FAIL $name: apt-get install does not wait for dpkg's lock"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

ok="install ok installed"
check "everything installed" "$ok" "" 0 "" 0 -
check "trigger pending, awaited, half-configured, unpacked, held" "$ok" \
"cmake install ok triggers-pending
clang install ok triggers-awaited
lintian install ok half-configured
xvfb install ok unpacked
python3 hold ok installed" 0 "" 0 -
check "removed, half-installed, needing reinstall, unknown" "$ok" \
"cmake deinstall ok config-files
clang install ok half-installed
lintian install reinstreq installed
xvfb absent" 0 "" 0 "cmake clang lintian xvfb"
check "lists locked twice, then free" "$ok" "file unknown ok not-installed" 2 "" 0 file
check "lists locked for longer than ten minutes" "$ok" "file absent" 1000 "" 1 -
check "update fails for another reason" "$ok" "file absent" 0 "E: Failed to fetch http://x/" 1 -
# The Debian root's tools alone, on a machine that has nothing of the project's yet.
check "the debian set on a bare machine" absent "" 0 "" 0 "debootstrap debian-archive-keyring git" debian
check "the debian set, debootstrap missing" "$ok" "debootstrap absent" 0 "" 0 debootstrap debian

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
