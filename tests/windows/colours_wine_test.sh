#!/usr/bin/env bash
# Follow the Desktop's Colours in koyomi.exe under Wine on a private Xvfb,
# with applications set dark (AppsUseLightTheme = 0 under
# HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize, written
# by wine reg add). Off, the calendar keeps its light colours; turned on by
# a click on the menu's item, the calendar and its form turn dark and each
# kind of day reads at 4.5:1 in a screenshot, its red or blue kept; it
# follows the user's switch to light and back as the system announces it
# (WM_SETTINGCHANGE "ImmersiveColorSet"); the setting is stored, kept
# across a restart, and turned off by Shift+F10, the arrows and Return.
# Usage: colours_wine_test.sh KOYOMI.exe WINE_RUN.sh PREFIX_DIR WINDOW_MESSAGES.exe
#          CALENDAR_GEOMETRY.exe
#
# The prefix is this test's own: its dark setting reaches no other test.
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$(realpath "$1") wine_run=$2 prefix=$3 messages=$(realpath "$4")
geometry=$(realpath "$5")
begin_wine_test "$prefix"
fail() { wine_failed "$@"; }

start_wine_session "$wine_run" "$prefix" "$work"
key='HKCU\Software\Koyomi'
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'

# apps_light 0|1: the user's choice for applications, dark or light.
apps_light() {
  "$wine" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    fail "could not write AppsUseLightTheme"
}
# start: koyomi.exe in English, today Sunday 21 March 2021, once it shows
# March 2021; win_* its client area.
start() {
  start_koyomi_exe "$koyomi" "$messages" C.UTF-8 "March 2021" KOYOMI_TODAY=2021-03-21
  window_geometry
}
# shot NAME: the screen in $work/NAME.png, the pointer away from the window.
shot() {
  xdotool mousemove 1000 700
  sleep 0.5
  import -display "$DISPLAY" -window root "$work/$1.png"
}
setting() { registry_value "$key" "$1"; }  # setting NAME: "TYPE VALUE" or "missing"
expect_light() {
  expect_ink "$1" "$2: weekday" 10 000000
  expect_ink "$1" "$2: Sunday" 7 FF0000
  expect_ink "$1" "$2: Saturday" 6 0000FF
}
follow_colours=6  # the item's place among the menu's items

stop
"$wine" reg delete "$key" /f >/dev/null 2>&1 || true
apps_light 0
read_calendar_geometry "$wine" "$geometry"

# ---- Applications dark, the option off: the light calendar.
start
shot off
expect_light "$work/off.png" "applications dark, the option off"

# ---- Turned on by a click on its item, the sixth of the menu's lines of
# text.
read -r -a c <<<"$(cell_origin 10)"
xdotool mousemove "$((c[0] + 5))" "$((c[1] + 5))" click 3
send wait-menu shown >/dev/null || fail "no menu after a right click"
read -r _ _ mx my mw mh <<<"$(send menu)"
sleep 0.3
import -display "$DISPLAY" -window root "$work/menu.png"
lines=$(convert "$work/menu.png" -crop "$((mw - 8))x$((mh - 8))+$((mx + 4))+$((my + 4))" +repage \
  -colorspace gray -threshold 50% -negate -scale "1x$((mh - 8))!" -threshold 1% txt:- |
  awk -F'[,:]' '/#FFFFFF|white/ {print $2}' |
  awk 'NR == 1 || $1 > last + 3 {if (NR > 1) print top, last; top = $1} {last = $1}
       END {if (NR) print top, last}')
read -r top bottom <<<"$(sed -n "${follow_colours}p" <<<"$lines")"
[ -n "$bottom" ] || fail "the menu has no line $follow_colours: $lines"
xdotool mousemove "$((mx + mw / 2))" "$((my + 4 + (top + bottom) / 2))" click 1
send wait-menu none >/dev/null || fail "a click on Follow the Desktop's Colours left the menu open"
shot on
expect_dark_calendar "$work/on.png" "turned on"
[ "$(setting FollowDesktopColours)" = "REG_DWORD 0x1" ] ||
  fail "FollowDesktopColours stored as $(setting FollowDesktopColours)"

# ---- The user switches applications to light, then back to dark: the
# calendar follows each switch as it is announced.
apps_light 1
send colour-set >/dev/null
shot switched-light
expect_light "$work/switched-light.png" "switched to light"
apps_light 0
send colour-set >/dev/null
shot switched-dark
expect_dark_calendar "$work/switched-dark.png" "switched back to dark"

# ---- Kept across a restart.
stop
start
shot restarted
expect_dark_calendar "$work/restarted.png" "restarted"

# ---- Turned off with Shift+F10, Down to the item and Return.
xdotool windowfocus --sync "$wid"
xdotool key shift+F10
send wait-menu shown >/dev/null || fail "no menu after Shift+F10"
for _ in $(seq "$follow_colours"); do xdotool key Down; done
xdotool key Return
send wait-menu none >/dev/null || fail "the menu stayed open after Return"
shot off-again
expect_light "$work/off-again.png" "turned off with the keys"
[ "$(setting FollowDesktopColours)" = "REG_DWORD 0x0" ] ||
  fail "FollowDesktopColours stored as $(setting FollowDesktopColours)"
echo "ok: Follow the Desktop's Colours stored, kept and turned off"
stop
