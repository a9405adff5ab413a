#!/usr/bin/env bash
# Show in Notification Area and Start at Sign-in in koyomi.exe under Wine on
# a private Xvfb with a real XEmbed tray (trayer), into which Wine docks the
# icons of the notification area, driven as a user does: the context menu
# by a right click and by Shift+F10, arrows and Return; the icon by left
# and right clicks. The icon's pixels, the window's state, the settings and
# the value Koyomi under HKCU\Software\Microsoft\Windows\CurrentVersion\Run
# (wine reg query) are checked, and the icon's tooltip read from the tray's.
# Usage: tray_wine_test.sh KOYOMI.exe WINE_RUN.sh PREFIX_DIR WINDOW_MESSAGES.exe
#          CALENDAR_GEOMETRY.exe
#
# The prefix is this test's own: the settings and the Run value written here
# never reach the other tests' windows.
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$(realpath "$1") wine_run=$2 prefix=$3 messages=$(realpath "$4")
geometry=$(realpath "$5")
begin_wine_test "$prefix"
tray_pid=
before_wine_cleanup() { [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null; }
fail() { wine_failed "$@"; }

start_wine_session "$wine_run" "$prefix" "$work"
start_tray "$work"
key='HKCU\Software\Koyomi'
run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# start [TODAY]: koyomi.exe in English with today fixed (default Sunday
# 2021-03-21), once it shows March 2021.
start() {
  icon_wid=
  start_koyomi_exe "$koyomi" "$messages" C.UTF-8 "March 2021" KOYOMI_TODAY="${1:-2021-03-21}"
  window_geometry
}
# ended: koyomi.exe has ended (within 30 s) with status 0.
ended() {
  for _ in $(seq 300); do kill -0 "$koyomi_pid" 2>/dev/null || break; sleep 0.1; done
  local status=0
  wait "$koyomi_pid" || status=$?
  [ "$status" -eq 0 ] || fail "koyomi.exe exited with status $status"
}
# menu_opens click|KEYS...: the window's context menu opened by a right
# click on the day names, or by the keys to the window given the focus.
menu_opens() {
  if [ "$1" = click ]; then
    xdotool mousemove "$((win_x + cal_left + 100))" "$((win_y + cal_top + names_top + 5))"
    xdotool click 3
  else
    # A click in the form's margin first makes it the active window, as a
    # user does: at a start with the icon, Wine's tray may hold the focus.
    xdotool mousemove "$((win_x + 3))" "$((win_y + 3))" click 1
    xdotool windowfocus --sync "$wid"
    xdotool key "$@"
  fi
  send wait-menu shown >/dev/null || fail "no menu after $*"
}
# choose HOW N: the window's menu opened (HOW: click or shift+F10), Down N
# times, Return (9: Show in Notification Area, 10: Start at Sign-in).
choose() {
  menu_opens "$1"
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
  send wait-menu none >/dev/null || fail "the menu stayed open after Return"
  sleep 0.5
}
# icon_menu KEYS...: the icon's menu opened by a right click on it (a shown
# X window of koyomi.exe's other than its form: window_messages.exe finds
# menus only beside a shown form), the keys pressed in it; it closes.
icon_menu() {
  local _ w menu=
  icon_click 3
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --class '^koyomi\.exe$' 2>/dev/null); do
      [ "$w" != "$wid" ] && { menu=$w; break 2; }
    done
    sleep 0.1
  done
  [ -n "$menu" ] || fail "no menu on a right click on the icon"
  xdotool key "$@"
  until_viewable "$menu" no || fail "the icon's menu stayed open after $*"
  sleep 0.5
}
icon_click() {
  xdotool mousemove "$((icon_x + icon_w / 2))" "$((icon_y + icon_h / 2))" click "$1"
  sleep 0.5
}
setting() { registry_value "$@"; }  # setting KEY NAME: "TYPE VALUE" or "missing"
shown() { send window | grep -q ' on-screen' && is_viewable "$wid"; }

stop
"$wine" reg delete "$key" /f >/dev/null 2>&1 || true
"$wine" reg delete "$run" /v Koyomi /f >/dev/null 2>&1 || true
read_calendar_geometry "$wine" "$geometry"

# ---- Show in Notification Area, by a right click on the window, on a
# holiday that falls on a Saturday (red: the holiday's colour wins).
start 2021-03-20
no_docked_icon 1 || fail "an icon in the tray before the option is on"
choose click 9
docked_icon 20 || fail "no icon docked in the tray after Show in Notification Area"
[ "$(setting "$key" ShowInNotificationArea)" = "REG_DWORD 0x1" ] ||
  fail "ShowInNotificationArea is $(setting "$key" ShowInNotificationArea)"
echo "ok: the icon docked in the tray as window $icon_wid (${icon_w}x$icon_h)"
import -window root "$work/holiday.png"
expect_tray_day "$work/holiday.png" FF0000 "Vernal Equinox Day, Saturday 2021-03-20"

# Its tooltip, read from the tray's own tooltip window: the date, the
# holiday and the almanac with the day's 六曜 (先負, Senbu).
xdotool mousemove "$((icon_x + icon_w / 2))" "$((icon_y + icon_h / 2))"
sleep 0.3
xdotool mousemove "$((icon_x + icon_w / 2 + 1))" "$((icon_y + icon_h / 2 + 1))"
tip="20 March 2021, Vernal Equinox Day (春分の日) · Vernal Equinox · lunar month 2, day 8 · Senbu · Hinoto-U"
send wait-tray-tip "$tip" >/dev/null || fail "the icon's tooltip is not '$tip'"
echo "ok: the icon's tooltip reads: $tip"
xdotool mousemove 500 500
sleep 0.5

# A taskbar that starts again (TaskbarCreated) finds the icon once: it is
# added again, or kept where the tray still holds it.
send taskbar-created >/dev/null
sleep 1
docked_icon 5 || fail "the icon went after TaskbarCreated"
[ "$(xwininfo -tree -id "$tray_panel" | grep -c '"explorer.exe"')" -eq 1 ] ||
  fail "after TaskbarCreated the tray holds: $(xwininfo -tree -id "$tray_panel")"
echo "ok: after TaskbarCreated the tray holds the icon once"

# A left click hides the window, another shows it again.
icon_click 1
until_viewable "$wid" no || fail "a click on the icon left the window shown"
icon_click 1
until_viewable "$wid" yes || fail "a second click on the icon did not show the window"
echo "ok: a left click on the icon hides the window, another shows it"

# Closing the window hides it; the program and its icon stay.
close_window "$wid" || fail "no close request sent to window $wid"
until_viewable "$wid" no || fail "closing the window did not hide it"
kill -0 "$koyomi_pid" 2>/dev/null || fail "closing the window ended the program"
docked_icon 2 || fail "the icon went with the window"
echo "ok: closing the window hides it, the icon stays"

# The icon's menu: Down Down (Show Rokuyō), Return; then Up (Quit), Return.
icon_menu Down Down Return
[ "$(setting "$key" ShowRokuyo)" = "REG_DWORD 0x1" ] || fail "ShowRokuyo is $(setting "$key" ShowRokuyo)"
is_viewable "$wid" && fail "choosing from the icon's menu showed the window"
echo "ok: the icon's menu chose Show Rokuyō"
icon_menu Up Return
ended
no_docked_icon 5 || fail "the icon stayed after Quit"
echo "ok: Quit from the icon's menu ends koyomi.exe with status 0, its icon gone"

# ---- Started again: the icon at once, on a Saturday blue; Shift+F10 turns
# it off, and the icon's menu turns it off while the window is hidden, which
# brings the window back.
start 2021-03-27
docked_icon 20 || fail "no icon at a start with the option on"
import -window root "$work/saturday.png"
expect_tray_day "$work/saturday.png" 0000FF "Saturday 2021-03-27"
choose shift+F10 9
no_docked_icon 5 || fail "the icon stayed after the option was turned off"
shown || fail "turning the icon off hid the window"
echo "ok: Shift+F10 turns the icon off, the window stays"
choose shift+F10 9
docked_icon 20 || fail "no icon after the option was turned on again"
close_window "$wid"
until_viewable "$wid" no || fail "closing the window did not hide it"
icon_menu Up Up Up Return
no_docked_icon 5 || fail "the icon stayed after its menu turned it off"
until_viewable "$wid" yes || fail "the hidden window did not come back with the icon's going"
echo "ok: the icon's menu turns it off, and the hidden window comes back"

# Without the icon, closing the window ends the program.
close_window "$wid"
ended
echo "ok: without the icon, closing the window ends koyomi.exe"

# ---- Start at Sign-in: the Run value is the quoted path of koyomi.exe,
# here one with spaces.
mkdir -p "$work/My Apps"
cp "$koyomi" "$work/My Apps/koyomi.exe"
koyomi="$work/My Apps/koyomi.exe"
start
choose click 10
exe=$("$wine" winepath -w "$koyomi" 2>/dev/null | tr -d '\r')
[ "$(setting "$run" Koyomi)" = "REG_SZ \"$exe\"" ] ||
  fail "the Run value is '$(setting "$run" Koyomi)', not REG_SZ \"$exe\""
[ "$(setting "$key" StartAtSignIn)" = "REG_DWORD 0x1" ] || fail "StartAtSignIn is not set"
echo "ok: Start at Sign-in writes Run\\Koyomi = \"$exe\""
choose shift+F10 10
[ "$(setting "$run" Koyomi)" = missing ] || fail "the Run value stayed: $(setting "$run" Koyomi)"
echo "ok: turning Start at Sign-in off removes the Run value"
close_window "$wid"
ended
if grep -q '^koyomi: ' "$work/koyomi.out"; then
  fail "koyomi.exe said: $(grep '^koyomi: ' "$work/koyomi.out")"
fi
