#!/usr/bin/env bash
# Compiles koyomi.rc with mingw-w64's windres and reads the result back:
# the icon, the version record and the manifest must all be in it.
# Usage: windres_test.sh WINDOW_SOURCE_DIR ICON_DIR
set -euo pipefail
src=$1 icons=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The host's C preprocessor: mingw-w64's own compiler is not needed for this.
windres=(x86_64-w64-mingw32-windres --preprocessor=cpp)
"${windres[@]}" -I "$src" -I "$icons" -O coff -o "$work/koyomi.o" "$src/koyomi.rc"
"${windres[@]}" -I "$src" -I "$icons" -O res -o "$work/koyomi.res" "$src/koyomi.rc"
"${windres[@]}" -J res -O rc -i "$work/koyomi.res" -o "$work/back.rc"

for want in '"MAINICON" 14' 'FILEVERSION 1, 0, 0, 0' 'PRODUCTVERSION 1, 0, 0, 0' \
    'BLOCK "040904e4"' '"FileVersion", "1.0.0.0"' '"ProductVersion", "1.0.0.0"' \
    '"ProductName", "Koyomi"' '"ProgramID", "Koyomi"' '"FileDescription", "Koyomi' \
    'VALUE "Translation", 0x409, 1252'; do
  grep -qiF "$want" "$work/back.rc" || fail "no $want in the compiled resources"
done
for want in 'true/pm' 'PerMonitorV2' 'Microsoft.Windows.Common-Controls' \
    'version="6.0.0.0"' 'level="asInvoker" uiAccess="false"' \
    '{e2011457-1546-43c5-a5fe-008deee3d3f0}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
  grep -qF "$want" "$work/koyomi.res" || fail "no $want in the manifest"
done
echo ok
