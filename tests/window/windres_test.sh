#!/usr/bin/env bash
# Compiles koyomi.rc with mingw-w64's windres and reads the result back:
# the icon, the version record and the manifest must all be in it, the
# version the project's (X.Y.Z, written X.Y.Z.0 and X, Y, Z, 0).
# Usage: windres_test.sh WINDOW_SOURCE_DIR ICON_DIR RESOURCE_DIR X.Y.Z
set -euo pipefail
src=$1 icons=$2 generated=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The host's C preprocessor: mingw-w64's own compiler is not needed for this.
windres=(x86_64-w64-mingw32-windres --preprocessor=cpp -I "$src" -I "$icons" -I "$generated")
"${windres[@]}" -O coff -o "$work/koyomi.o" "$src/koyomi.rc"
"${windres[@]}" -O res -o "$work/koyomi.res" "$src/koyomi.rc"
"${windres[@]}" -J res -O rc -i "$work/koyomi.res" -o "$work/back.rc"

IFS=. read -r major minor patch <<<"$version"
[ -n "$patch" ] || fail "version $version is not X.Y.Z"
for want in '"MAINICON" 14' "FILEVERSION $major, $minor, $patch, 0" \
    "PRODUCTVERSION $major, $minor, $patch, 0" 'BLOCK "040904e4"' \
    "\"FileVersion\", \"$version.0\"" "\"ProductVersion\", \"$version.0\"" \
    '"ProductName", "Koyomi"' '"ProgramID", "Koyomi"' '"FileDescription", "Koyomi' \
    'VALUE "Translation", 0x409, 1252'; do
  grep -qiF "$want" "$work/back.rc" || fail "no $want in the compiled resources"
done
for want in "name=\"Koyomi\" version=\"$version.0\"" 'true/pm' 'PerMonitorV2' \
    'Microsoft.Windows.Common-Controls' \
    'version="6.0.0.0"' 'level="asInvoker" uiAccess="false"' \
    '{e2011457-1546-43c5-a5fe-008deee3d3f0}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
  grep -qF "$want" "$work/koyomi.res" || fail "no $want in the manifest"
done
echo ok
