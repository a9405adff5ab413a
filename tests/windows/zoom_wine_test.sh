#!/usr/bin/env bash
# The Zoom submenu of koyomi.exe under Wine on a private Xvfb, chosen as a
# user does (a right click, or Shift+F10, then Down to Zoom, Right into the
# submenu, Down, Return): 200 % gives a 446 x 504 client area, the grid
# coloured by the rules at twice the size and the paging chevrons whole, the
# REG_DWORD Zoom=200 kept across a restart; then Follow the Screen at 192
# dpi (the prefix's LogPixels) gives the same.
# Usage: zoom_wine_test.sh KOYOMI.exe WINE_RUN.sh PREFIX_DIR WINDOW_MESSAGES.exe
#          CALENDAR_GEOMETRY.exe
#
# The prefix is this test's own: its density and settings reach no other
# test's window.
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$(realpath "$1") wine_run=$2 prefix=$3 messages=$(realpath "$4")
geometry=$(realpath "$5")
begin_wine_test "$prefix"
fail() { wine_failed "$@"; }
before_wine_cleanup() {
  [ -z "${KOYOMI_ZOOM_SHOTS:-}" ] || cp "$work"/*.png "$KOYOMI_ZOOM_SHOTS"/ 2>/dev/null || true
  "$wine" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
}

start_wine_session "$wine_run" "$prefix" "$work"
key='HKCU\Software\Koyomi'
start() {
  start_koyomi_exe "$koyomi" "$messages" C.UTF-8 "March 2021" KOYOMI_TODAY=2026-12-15
  window_geometry
}
setting() { registry_value "$key" "$1"; }  # setting NAME: "TYPE VALUE" or "missing"

# The layout at 100 %, doubled: the picture at 200 % is the 100 % one drawn
# twice as large.
stop
"$wine" reg delete "$key" /f >/dev/null 2>&1 || true
read_calendar_geometry "$wine" "$geometry"
for v in cal_left cal_top grid_left grid_top cell_width cell_height names_top prev_x prev_y \
         next_x next_y; do
  eval "$v=\$(( $v * 2 ))"
done

# zoom click|KEYS STEP: the menu opened by a right click on the day names
# or by the keys, Down five times to Zoom, Right into its submenu (on
# 100 %), Down STEP times, Return.
zoom() {
  if [ "$1" = click ]; then
    xdotool mousemove "$((win_x + cal_left / 2 + 100))" "$((win_y + cal_top / 2 + names_top / 2 + 5))"
    xdotool click 3
  else
    xdotool windowfocus --sync "$wid"
    xdotool key "$1"
  fi
  send wait-menu shown >/dev/null || fail "no menu after $1"
  for _ in 1 2 3 4 5; do xdotool key Down; done
  xdotool key Right
  sleep 0.3
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  send wait-menu none >/dev/null || fail "the menu stayed open after Return"
  for _ in $(seq 50); do
    window_geometry
    [ "$win_width" != 223 ] && break
    sleep 0.1
  done
  xdotool mousemove 1000 700
  sleep 0.5
}
shot() { import -display "$DISPLAY" -window root "$work/$1.png"; }

start
[ "${win_width}x$win_height" = 223x252 ] || fail "no settings: client area ${win_width}x$win_height"
zoom click 3
shot zoom200
expect_zoomed zoom200 "200 % by a right click"
[ "$(setting Zoom)" = "REG_DWORD 0xc8" ] || fail "Zoom stored as '$(setting Zoom)'"
stop
start
shot zoom200-again
expect_zoomed zoom200-again "200 % after a restart"
zoom shift+F10 0
[ "${win_width}x$win_height" = 223x252 ] || fail "100 %: client area ${win_width}x$win_height"
stop

# 192 dpi, as Windows at 200 % gives it: 100 % keeps the stored window;
# Follow the Screen takes the monitor's scale.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
start
[ "${win_width}x$win_height" = 223x252 ] || fail "192 dpi at 100 %: client area ${win_width}x$win_height"
zoom shift+F10 4
shot follow
expect_zoomed follow "Follow the Screen at 192 dpi"
[ "$(setting Zoom)" = "REG_DWORD 0x0" ] || fail "Zoom stored as '$(setting Zoom)'"
stop
echo "ok: zoom under Wine"
