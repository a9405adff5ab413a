#!/usr/bin/env bash
# Checks ensure_packages (packages.sh) against a stand-in package manager:
# quiet when all is installed, one line when installing succeeds, and the
# installer's whole output when it fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stand-ins on PATH: root, so no sudo; dpkg-query knows only what is listed in
# $work/installed; apt-get talks a lot, and its install fails when FAKE_APT_STATUS says so.
mkdir "$work/bin"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
pkg=$(eval echo "\${$#}")
grep -qx "$pkg" "$FAKE_INSTALLED" && printf 'install ok installed'
true
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
for i in $(seq 300); do echo "apt line $i of $*"; done
echo "apt complaint" >&2
[ "$1" = install ] && exit "${FAKE_APT_STATUS:-0}"
exit 0
STUB
chmod +x "$work/bin/"*
printf 'pkg-a  # a comment\n\n# only a comment\ninclude other\n' >"$work/list"
# An included list, naming a package of the first again: asked for once.
printf 'pkg-b\npkg-a\n' >"$work/other"
export FAKE_INSTALLED=$work/installed

fails=0
# check NAME INSTALLED APT_STATUS WANT_STATUS WANT_STDOUT WANT_STDERR_PATTERN
check() {
  local status=0 out err
  printf '%s\n' $2 >"$FAKE_INSTALLED"
  FAKE_APT_STATUS=$3 PATH="$work/bin:$PATH" bash -c \
    '. "$1"; ensure_packages "$2"' _ "$here/packages.sh" "$work/list" \
    >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
  if [ "$status" -ne "$4" ] || [ "$out" != "$5" ] || ! grep -Eq "$6" <<<"$err"; then
    echo "FAIL $1: status $status, stdout:"; head -5 "$work/out"
    echo "stderr:"; head -5 "$work/err"
    fails=1
  else
    echo "ok: $1"
  fi
}
check "all installed: silent" "pkg-a pkg-b" 0 0 "" '^$'
# The one line says how many packages and that it takes a while: a fresh
# machine is silent for minutes otherwise.
check "installing one: one line, no installer output" "pkg-b" 0 0 \
  "Installing 1 Debian package (this takes a few minutes): pkg-a" '^$'
check "installer fails: its output shown" "" 100 100 \
  "Installing 2 Debian packages (this takes a few minutes): pkg-a pkg-b" \
  'apt line 300 of .*install.*pkg-a pkg-b'
check "installer fails: reason last" "" 100 100 \
  "Installing 2 Debian packages (this takes a few minutes): pkg-a pkg-b" \
  'installing pkg-a pkg-b failed'
exit "$fails"
