#!/usr/bin/env bash
# Follows the README's other Windows command (the one beside
# ./scripts/windows.sh) on a machine set up by ./scripts/windows.sh alone:
# what only the tests need (python3, GoogleTest's sources) is hidden in a
# private mount namespace, and the command must configure and build the
# programs in a copy of the tree.
# Usage: scripts/readme_windows_test.sh   (as root; skipped otherwise)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ] || ! unshare -m true 2>/dev/null; then
  echo "skipped: hiding the test tools needs root and a private mount namespace"
  exit 0
fi
command=$(grep -o '^(or `[^`]*`' README.md | head -n1 | sed 's/^(or `//; s/`$//')
[ -n "$command" ] || { echo "FAIL: no '(or \`...\`)' command beside ./scripts/windows.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$work"
# What windows-packages.txt does not bring, gone for the command.
unshare -m bash -c '
  set -e
  mount --bind /dev/null "$(readlink -f /usr/bin/python3)"
  [ -d /usr/src/googletest ] && mount -t tmpfs none /usr/src/googletest
  cd "$1" && eval "$2" >"$1/out" 2>&1' _ "$work" "$command" ||
  { echo "FAIL: $command" >&2; tail -n 20 "$work/out" >&2; exit 1; }
ls "$work"/build/*/window/koyomi.exe "$work"/build/*/koyomi-cal/koyomi-cal.exe >/dev/null ||
  { echo "FAIL: $command built no koyomi.exe and koyomi-cal.exe" >&2; exit 1; }
echo "ok: $command"
