#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest (CMAKE_CROSSCOMPILING_EMULATOR).
# Usage: wine_run.sh PREFIX_DIR PROGRAM.exe [ARGUMENTS...]
#
# The tests share a Wine prefix of their own under the build folder, created
# by the first test that needs it; tests started in parallel wait on a lock
# meanwhile. KOYOMI_WINE_GUI=1 (a test's ENVIRONMENT) gives the program a
# private Xvfb display and a second prefix, PREFIX_DIR-gui, whose Wine
# processes end with the test; such tests take RESOURCE_LOCK wine-gui.
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
fail() { echo "wine_run.sh: $*" >&2; exit 1; }
prefix=$1
shift
gui=${KOYOMI_WINE_GUI:-0}
if [[ $gui == 1 ]]; then prefix=$prefix-gui; fi
wine=${KOYOMI_WINE:-/usr/lib/wine/wine64}
wineserver=${KOYOMI_WINESERVER:-/usr/lib/wine/wineserver}

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No Mono or Gecko installer, and no menu entries, MIME types or desktop
# files written into the user's HOME for the prefix's programs.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY

# The Japanese font linked in: its file's name (Wine matches the name only)
# and its face name.
cjk_file=$(fc-match -f '%{file}' 'Noto Sans CJK JP:lang=ja' 2>/dev/null) || true
[[ $cjk_file == *NotoSansCJK* ]] || {
  echo "wine_run.sh: fc-match finds no Noto Sans CJK JP (packages fontconfig, fonts-noto-cjk)" >&2
  exit 1
}
cjk_link="${cjk_file##*/},Noto Sans CJK JP"
# A prefix made by another version of this set-up is made again.
setup="fonts: Segoe UI = Lato + $cjk_link"

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [[ $(cat "$prefix/.koyomi-ready" 2>/dev/null) != "$setup" ]]; then
    rm -rf "$prefix"
    "$wine" wineboot -i >/dev/null 2>&1
    # "Segoe UI" is a Latin face on Windows too: Lato stands in (as on
    # Linux; its widths come close) and Windows' font linking supplies the
    # Japanese glyphs, so the 19 MB CJK collection is opened only for text
    # that needs it. Wine 8 looks a SystemLink entry up under the full name
    # of the face it chose ("Lato Regular"), Windows under the family name;
    # both are set. Wine finds the linked file by its name among the fonts
    # fontconfig lists, so the file stays where it is.
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Segoe UI" \
      /t REG_SZ /d "Lato" /f >/dev/null 2>&1
    for face in "Segoe UI" "Lato Regular"; do
      "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$face" /t REG_MULTI_SZ /d "$cjk_link" /f >/dev/null 2>&1
    done
    "$wineserver" -w
    echo "$setup" >"$prefix/.koyomi-ready"
  fi
) 9>"$prefix.lock"

if [[ $gui == 1 ]]; then
  work=$(mktemp -d)
  xvfb_pid=
  # Wine's desktop process outlives the program; end it before its display.
  trap '"$wineserver" -k 2>/dev/null; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT
  start_xvfb "$work" 1024x768x24
  "$wine" "$@"
else
  exec "$wine" "$@"
fi
