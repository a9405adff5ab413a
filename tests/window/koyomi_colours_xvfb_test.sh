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
work=$(mktemp -d)
xvfb_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

theme=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/platformthemes/libqgtk3.so
[ -e "$theme" ] || fail "no $theme: install qt6-gtk-platformtheme (scripts/test-packages.txt)"

# Today Sunday 21 March 2021, in the form's month; English words.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export KOYOMI_TODAY=2021-03-21 LANG=C.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
conf=$XDG_CONFIG_HOME/koyomi/koyomi.conf
mkdir -p "$HOME"
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
start_xvfb "$work"
read_calendar_geometry env QT_QPA_PLATFORM=offscreen "$geometry"

# start [VARIABLE=VALUE...]: koyomi started with the variables given, its
# window found (wid, win_*).
start() {
  env "$@" "$koyomi" >"$work/out" 2>"$work/err" &
  app_pid=$!
  find_window || fail "no window: $(cat "$work/err")"
  window_geometry
  rest_pointer
}
# NO_AT_BRIDGE: GTK, which the theme starts, keeps its own accessibility
# bridge out (Qt's is its own); the bridge's start-up leaves two strings for
# the process's end.
dark=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark NO_AT_BRIDGE=1)

quit() {
  close_window "$wid" || fail "no close request sent to window $wid"
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "koyomi exited with status $status: $(cat "$work/err")"
  if grep '^koyomi: ' "$work/err"; then fail "koyomi said something"; fi
}

# The pointer in the form's margin, on no part of the calendar.
rest_pointer() {
  xdotool mousemove "$((win_x + 3))" "$((win_y + 3))"
  sleep 0.3
}

# choose HOW DOWNS: the menu opened (a right click on the day names, or a
# key) and Down pressed DOWNS times, then Return.
choose() {
  case $1 in
    click)
      xdotool mousemove "$((win_x + cal_left + 100))" "$((win_y + cal_top + names_top + 5))"
      xdotool click 3 ;;
    # A click on the form's margin first: the window takes the keys.
    *) rest_pointer; xdotool click 1; sleep 0.3; xdotool key "$1" ;;
  esac
  local menu= w
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      [ "$w" != "$wid" ] && menu=$w
    done
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "no menu after $1"
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  for _ in $(seq 50); do xwininfo -id "$menu" 2>/dev/null | grep -q IsViewable || break; sleep 0.1; done
  rest_pointer
  sleep 0.5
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
