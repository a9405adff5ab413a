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
prefix=$1
shift
gui=${KOYOMI_WINE_GUI:-0}
if [[ $gui == 1 ]]; then prefix=$prefix-gui; fi
wine=${KOYOMI_WINE:-/usr/lib/wine/wine64}
wineserver=${KOYOMI_WINESERVER:-/usr/lib/wine/wineserver}

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [[ ! -e $prefix/.koyomi-ready ]]; then
    rm -rf "$prefix"
    "$wine" wineboot -i >/dev/null 2>&1
    # Windows links a Japanese font in for "Segoe UI"; Wine needs it named.
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Segoe UI" \
      /t REG_SZ /d "Noto Sans CJK JP" /f >/dev/null 2>&1
    "$wineserver" -w
    touch "$prefix/.koyomi-ready"
  fi
) 9>"$prefix.lock"

if [[ $gui == 1 ]]; then
  exec 8< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
  xvfb=$!
  read -r -t 10 number <&8 || { echo "wine_run.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$number
  # Wine's desktop process outlives the program; end it before its display.
  trap '"$wineserver" -k 2>/dev/null; kill "$xvfb" 2>/dev/null || true' EXIT
  "$wine" "$@"
else
  exec "$wine" "$@"
fi
