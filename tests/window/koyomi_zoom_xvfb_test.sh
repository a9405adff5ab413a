#!/usr/bin/env bash
# The Zoom submenu of the real koyomi on a private Xvfb, chosen as a user
# does (a right click, or Shift+F10, then Down to Zoom, Right into the
# submenu, Down, Return): 200 % gives a 446 x 504 client area, the grid
# coloured by the rules at twice the size and the paging chevrons whole; the
# setting is stored and kept across a restart; the tooltip's font grows
# with it. Follow the Screen on a screen of 192 dpi (Xft.dpi) gives the
# same, with the desktop's tooltip as large as the calendar's at 200 %; so
# does Qt's own QT_SCALE_FACTOR=2, whose chevrons stay whole at 1.5 too.
# Usage: koyomi_zoom_xvfb_test.sh PATH_TO_KOYOMI PATH_TO_CALENDAR_GEOMETRY
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$1 geometry=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
begin_xvfb_test
keep_shots() { [ -z "${KOYOMI_ZOOM_SHOTS:-}" ] || cp "$work"/*.png "$KOYOMI_ZOOM_SHOTS"/ 2>/dev/null || true; }
trap 'keep_shots; end_xvfb_test' EXIT
export KOYOMI_TODAY=2026-12-15
start_xvfb "$work" 1024x768x24

# The layout at 100 %, then at FACTOR: every place and size times it (the
# picture at 200 % is the one at 100 % drawn twice as large).
read_calendar_geometry env QT_QPA_PLATFORM=offscreen "$geometry"
at_factor() {
  local v
  for v in cal_left cal_top grid_left grid_top cell_width cell_height names_top prev_x prev_y \
           next_x next_y; do
    eval "$v=\$(( $v * $1 ))"
  done
}
at_factor 2

start() { start_koyomi "$@"; }
quit() { close_koyomi; }

# zoom HOW STEP: the menu opened (click: a right click on the day names;
# else the key HOW), Down five times to Zoom, Right into its submenu (on
# 100 %), Down STEP times, Return.
zoom() {
  local downs=() _
  open_menu "$1"
  xdotool key Down Down Down Down Down Right
  sleep 0.3
  for _ in $(seq "$2"); do downs+=(Down); done
  in_menu "${downs[@]}" Return
  sleep 0.5
  find_window 5 || fail "no window after the menu"
  for _ in $(seq 50); do
    window_geometry
    [ "$win_width" != 223 ] && break
    sleep 0.1
  done
  rest_pointer
  sleep 0.5
}

shot() { import -display "$DISPLAY" -window root "$work/$1.png"; }

# tip_height FACTOR: the pointer on the caption of a window at FACTOR (1
# or 2), whose tooltip names the era's year on one line; the height of the
# tooltip's window in tip_h, then the pointer back in the margin.
tip_height() {
  local _ w
  xdotool mousemove "$((win_x + (cal_left + 40) * $1 / 2))" "$((win_y + (cal_top + 20) * $1 / 2))"
  tip_h=
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      [ "$w" != "$wid" ] && tip_h=$(xwininfo -id "$w" | awk '/Height:/ {print $2}')
    done
    [ -n "$tip_h" ] && break
    sleep 0.1
  done
  [ -n "$tip_h" ] || fail "no tooltip over the caption at $1"
  rest_pointer
  sleep 0.5
}

# 200 % with the mouse: stored, and kept across a restart.
start
zoom click 3
shot zoom200
expect_zoomed zoom200 "200 % by a right click"
grep -qx 'Zoom=200' "$conf" || fail "no Zoom=200 in the settings: $(cat "$conf")"
quit
start
shot zoom200-again
expect_zoomed zoom200-again "200 % after a restart"
tip_height 2
tip200=$tip_h
# Back to 100 % with Shift+F10: the stored window again.
zoom shift+F10 0
for _ in $(seq 50); do window_geometry; [ "$win_width" = 223 ] && break; sleep 0.1; done
[ "$win_width" = 223 ] && [ "$win_height" = 252 ] ||
  fail "100 %: client area ${win_width}x$win_height, not 223x252"
grep -qx 'Zoom=100' "$conf" || fail "no Zoom=100 in the settings: $(cat "$conf")"
# The tooltip's font grows with the zoom (its margins are the desktop's):
# half as tall again at 200 % at least.
tip_height 1
tip100=$tip_h
[ "$((2 * tip200))" -ge "$((3 * tip100))" ] ||
  fail "the tooltip is $tip200 pixels tall at 200 %, $tip100 at 100 %"
echo "ok: the tooltip $tip100 pixels tall at 100 %, $tip200 at 200 %"
quit

# A screen of 192 dpi, as a desktop sets it (the X resource Xft.dpi):
# Follow the Screen with Shift+F10 doubles the window; the tooltip's and
# the menu's sizes are the desktop's, which now match the calendar's.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER 'Xft.dpi:	192'
start
[ "$win_width" = 223 ] || fail "192 dpi at 100 %: client area ${win_width}x$win_height"
zoom shift+F10 4
shot follow
expect_zoomed follow "Follow the Screen at 192 dpi"
# The desktop's tooltip at 192 dpi, as tall as the one at 200 % and 96 dpi
# but for its font's rounding (a 9-point font at 192 dpi is not exactly
# twice its pixels at 96): it matches the calendar.
tip_height 2
[ "$tip_h" -ge "$((tip200 - 6))" ] && [ "$tip_h" -le "$((tip200 + 6))" ] ||
  fail "at 192 dpi the tooltip is $tip_h pixels tall, $tip200 at 96 dpi and 200 %"
echo "ok: Follow the Screen: the tooltip $tip_h pixels tall"
grep -qx 'Zoom=0' "$conf" || fail "no Zoom=0 in the settings: $(cat "$conf")"
quit
xprop -root -remove RESOURCE_MANAGER

# Qt's own scale at 100 %: twice the device pixels already, whole chevrons;
# Follow the Screen adds nothing more. At 1.5 the chevrons stay whole too.
printf '[General]\nZoom=0\n' >"$conf"
start QT_SCALE_FACTOR=2
shot qt-scale
expect_zoomed qt-scale "QT_SCALE_FACTOR=2 with Follow the Screen"
quit
printf '[General]\nZoom=100\n' >"$conf"
read_calendar_geometry env QT_QPA_PLATFORM=offscreen "$geometry"
start QT_SCALE_FACTOR=1.5
shot qt-scale-1.5
[ "$win_width" -ge 334 ] && [ "$win_width" -le 335 ] ||
  fail "QT_SCALE_FACTOR=1.5: client area ${win_width}x$win_height"
prev_x=$((prev_x * 3 / 2)) prev_y=$((prev_y * 3 / 2)) next_x=$((next_x * 3 / 2))
next_y=$((next_y * 3 / 2)) cal_left=$((cal_left * 3 / 2)) cal_top=$((cal_top * 3 / 2))
expect_whole_chevrons qt-scale-1.5 "QT_SCALE_FACTOR=1.5" 2
quit
echo "ok: zoom"
