#!/usr/bin/env bash
# Follow the Desktop's Colours in the real koyomi on a private Xvfb, with the
# dark palette that Qt's GTK 3 platform theme gives under Adwaita's dark
# theme. Off, the window keeps its light colours; turned
# on with the mouse, the calendar and its form turn dark, and each kind of
# day reads at 4.5:1 in a screenshot, its red or blue kept; the setting is
# stored and kept across a restart; turned off with Shift+F10, arrows and
# Return, the window with the option off comes back, pixel for pixel. A light
# desktop with the option on draws the window with no settings.
# Usage: koyomi_colours_xvfb_test.sh PATH_TO_KOYOMI PATH_TO_CALENDAR_GEOMETRY
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$1 geometry=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

theme=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/platformthemes/libqgtk3.so
[ -e "$theme" ] || fail "no $theme: install qt6-gtk-platformtheme (scripts/test-packages.txt)"

# Today Sunday 21 March 2021, in the form's month; English words.
begin_xvfb_test
export KOYOMI_TODAY=2021-03-21
start_xvfb "$work"
read_calendar_geometry env QT_QPA_PLATFORM=offscreen "$geometry"

# start [VARIABLE=VALUE...]: koyomi started with the variables given.
start() { start_koyomi "$@"; }
# NO_AT_BRIDGE: GTK, which the theme starts, keeps its own accessibility
# bridge out (Qt's is its own); the bridge's start-up leaves two strings for
# the process's end.
dark=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark NO_AT_BRIDGE=1)

# quit: closed, having said nothing to the user.
quit() {
  close_koyomi
  if grep '^koyomi: ' "$work/err"; then fail "koyomi said something"; fi
}

follow_colours=6  # Downs to Follow the Desktop's Colours

# shot NAME: the screen in $work/NAME.png, the window's client area in
# $work/NAME-window.png.
shot() {
  sleep 0.5
  import -display "$DISPLAY" -window root "$work/$1.png"
  convert "$work/$1.png" -crop "${win_width}x$win_height+$win_x+$win_y" +repage "$work/$1-window.png"
}

same_window() {
  local differ
  differ=$(compare -metric AE "$work/$1-window.png" "$work/$2-window.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$3: $differ pixels differ from the window with the option off"
  echo "ok: $3: the window with the option off, pixel for pixel"
}

# ---- No settings, a light desktop: the reference picture.
start
shot plain
quit

# ---- A dark desktop, the option off: the light window as ever (its other
# months' grey is the light default's, not the platform's button colour).
start "${dark[@]}"
shot off
expect_ink "$work/off.png" "a dark desktop, the option off: weekday" 10 000000
expect_ink "$work/off.png" "a dark desktop, the option off: Sunday" 7 FF0000
expect_ink "$work/off.png" "a dark desktop, the option off: Saturday" 6 0000FF

# ---- Turned on with the mouse: dark, readable, stored.
choose click "$follow_colours"
shot on
expect_dark_calendar "$work/on.png" "turned on"
grep -qx FollowDesktopColours=true "$conf" || fail "not stored: $(cat "$conf")"
quit

# ---- Kept across a restart.
start "${dark[@]}"
shot restarted
expect_dark_calendar "$work/restarted.png" "restarted"

# ---- Turned off with Shift+F10, arrows and Return; the stored window again
# once restarted.
choose shift+F10 "$follow_colours"
grep -qx FollowDesktopColours=false "$conf" || fail "not stored off: $(cat "$conf")"
quit
start "${dark[@]}"
shot off-again
same_window off off-again "turned off with the keys, restarted"
quit

# ---- A light desktop with the option on: the light window.
printf '[General]\nFollowDesktopColours=true\n' >"$conf"
start
shot light-on
same_window plain light-on "a light desktop, the option on"
quit
