#!/usr/bin/env bash
# Follows the other Windows command of docs/windows.md (the one beside
# ./scripts/windows.sh) on a machine set up by ./scripts/windows.sh alone:
# what only the tests need (python3, GoogleTest's sources) is hidden in a
# private mount namespace, and the command must configure and build the
# programs in a copy of the tree.
#
# The namespace is root's own (unshare -m) or, for anyone else, a user
# namespace's (unshare -rm). Where neither can be made (a chroot, a
# container without them) the command still runs, unhidden, and the build
# it made is searched instead: neither python3 nor GoogleTest's sources may
# appear in its cache or among its build's inputs and commands. The check
# always runs the command; the last line says which way it looked.
# Usage: scripts/readme_windows_test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
command=$(grep -o '^(or `[^`]*`' docs/windows.md | head -n1 | sed 's/^(or `//; s/`$//')
[ -n "$command" ] || { echo "FAIL: no '(or \`...\`)' command beside ./scripts/windows.sh in docs/windows.md" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tree as a fresh checkout has it: neither the builds nor git's own files
# (git itself need not be installed).
tar --exclude=./build --exclude=./.git --exclude=./.cache --exclude='__pycache__' -cf - . |
  tar -xf - -C "$work"

hide='
  set -e
  mount --bind /dev/null "$(readlink -f /usr/bin/python3)"
  [ -d /usr/src/googletest ] && mount -t tmpfs none /usr/src/googletest
  cd "$1" && eval "$2" >"$1/out" 2>&1'
unshare=()
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
  unshare=(unshare -m)
elif unshare -rm true 2>/dev/null; then
  unshare=(unshare -rm)
fi

if [ ${#unshare[@]} -gt 0 ]; then
  "${unshare[@]}" bash -c "$hide" _ "$work" "$command" ||
    { echo "FAIL: $command" >&2; tail -n 20 "$work/out" >&2; exit 1; }
  how="with python3 and GoogleTest's sources hidden (${unshare[*]})"
else
  (cd "$work" && eval "$command") >"$work/out" 2>&1 ||
    { echo "FAIL: $command" >&2; tail -n 20 "$work/out" >&2; exit 1; }
  for dir in "$work"/build/*/; do
    found=$(grep -l -E '/usr/src/googletest|Python3_EXECUTABLE:|[/ ]python3[ .]' \
      "$dir/CMakeCache.txt" "$dir/build.ninja" 2>/dev/null || true)
    [ -z "$found" ] || { echo "FAIL: $command uses the test tools: $found" >&2; exit 1; }
  done
  how="unhidden (no mount namespace here); its cache and build name neither python3 nor GoogleTest"
fi
ls "$work"/build/*/window/koyomi.exe "$work"/build/*/koyomi-cal/koyomi-cal.exe >/dev/null ||
  { echo "FAIL: $command built no koyomi.exe and koyomi-cal.exe" >&2; exit 1; }
echo "ok: $command, $how"
