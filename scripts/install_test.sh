#!/usr/bin/env bash
# Installs a build as the README says, into a temporary prefix and into a
# staging directory under the default prefix, checks that every file is in
# its place and that the installed programs start.
# Usage: install_test.sh BUILD_DIR   (build/app after the run command)
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/common.sh"

check_tree() {  # check_tree ROOT: ROOT holds bin/, share/ of one install
  local root=$1 f
  for f in bin/koyomi bin/koyomi-cal share/man/man1/koyomi.1.gz share/man/man1/koyomi-cal.1.gz \
    share/applications/org.koyomi.Koyomi.desktop share/metainfo/org.koyomi.Koyomi.metainfo.xml \
    share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/koyomi.png \
    share/icons/hicolor/scalable/apps/koyomi.svg; do
    [ -s "$root/$f" ] || fail "$f missing under $root"
  done
  [ -x "$root/bin/koyomi" ] && [ -x "$root/bin/koyomi-cal" ] || fail "programs not executable"
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install $build --prefix: $(cat "$work/install.log")"
check_tree "$work/prefix"
# The same without --prefix, staged so that no root is needed.
DESTDIR="$work/stage" cmake --install "$build" >"$work/install.log" 2>&1 ||
  fail "cmake --install $build: $(cat "$work/install.log")"
check_tree "$work/stage/$(awk -F= '/^CMAKE_INSTALL_PREFIX:/ {print $2}' "$build/CMakeCache.txt")"

check_installed_programs "$work/prefix/bin"
echo "ok: installed and started from $build"
