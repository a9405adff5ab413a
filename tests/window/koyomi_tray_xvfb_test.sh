#!/usr/bin/env bash
# Show in Notification Area and Start at Sign-in on the real koyomi, on a
# private Xvfb with a real XEmbed tray (trayer) and a session bus of its own
# (no StatusNotifier host: Qt docks its icon in the tray), driven as a user
# does: the context menu by a right click and by Shift+F10, arrows and
# Return; the icon by left and right clicks. The icon's pixels, the window's
# state, the settings and the autostart entry (desktop-file-validate, its
# Exec read back as the Desktop Entry rules read it) are checked, and the
# icon's tooltip read over AT-SPI.
# Usage: koyomi_tray_xvfb_test.sh PATH_TO_KOYOMI PATH_TO_CALENDAR_GEOMETRY
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
in_private_session_bus --own-home "$@"
koyomi=$1 geometry=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# Everything of the user's in the work folder; today a Sunday, English.
begin_xvfb_test
export KOYOMI_TODAY=2021-03-21
entry=$XDG_CONFIG_HOME/autostart/koyomi.desktop
start_xvfb "$work"
start_tray "$work"
# The accessibility bus before the program: the icon's tooltip is read there.
start_accessibility_bus "$work"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
read_calendar_geometry env QT_QPA_PLATFORM=offscreen "$geometry"

# start [PROGRAM]: koyomi (or PROGRAM) started, its window found (wid).
start() {
  local koyomi=${1:-$koyomi}
  icon_wid=  # X ids are handed out anew to each client
  start_koyomi
}

said() { grep '^koyomi: ' "$work/err" || true; }

# keys KEY...: pressed in the menu that shows, then it closes.
keys() {
  koyomi_popup || fail "no menu to press $* in"
  in_menu "$@"
  sleep 0.5
}

# icon_click BUTTON: a click on the docked icon.
icon_click() {
  xdotool mousemove "$((icon_x + icon_w / 2))" "$((icon_y + icon_h / 2))" click "$1"
  sleep 0.3
}

expect_setting() {
  grep -qx "$1" "$conf" || fail "no line $1 in the settings: $(cat "$conf" 2>&1)"
}

# ---- Show in Notification Area
start
no_docked_icon 1 || fail "an icon in the tray before the option is on"
# The menu's ninth item: Show in Notification Area.
choose click 9
docked_icon || fail "no icon docked in the tray after Show in Notification Area"
expect_setting ShowInNotificationArea=true
echo "ok: the icon docked in the tray as window $icon_wid (${icon_w}x$icon_h)"
import -window root "$work/sunday.png"
expect_tray_day "$work/sunday.png" FF0000 "Sunday 2021-03-21"

# Its tooltip while the pointer rests on it, read as a screen reader reads
# it: the date, the almanac with the day's 六曜 (仏滅 on lunar 2/9).
xdotool mousemove "$((icon_x + icon_w / 2))" "$((icon_y + icon_h / 2))"
koyomi_popup || fail "no tooltip on the icon"
tip="21 March 2021 · lunar month 2, day 9 · Butsumetsu · Tsuchinoe-Tatsu"
/usr/bin/python3 "$(dirname "$0")/koyomi_tray_tip.py" "$tip" || fail "the icon's tooltip is not '$tip'"
echo "ok: the icon's tooltip reads: $tip"
xdotool mousemove 300 300
sleep 0.5

# A left click hides the window, another shows it again.
icon_click 1
until_viewable "$wid" no || fail "a click on the icon left the window shown"
icon_click 1
until_viewable "$wid" yes || fail "a second click on the icon did not show the window"
echo "ok: a left click on the icon hides the window, another shows it"

# Closing the window hides it; the program and its icon stay.
close_window "$wid" || fail "no close request sent to window $wid"
until_viewable "$wid" no || fail "closing the window did not hide it"
kill -0 "$app_pid" 2>/dev/null || fail "closing the window ended the program"
docked_icon 2 || fail "the icon went with the window"
echo "ok: closing the window hides it, the icon stays"

# The icon's menu: a right click, then Down Down (Show Rokuyō) and Return.
icon_click 3
keys Down Down Return
expect_setting ShowRokuyo=true
is_viewable "$wid" && fail "choosing from the icon's menu showed the window"
echo "ok: the icon's menu chose Show Rokuyō"
# Up from the menu's end is Quit: the program ends, status 0, settings kept.
icon_click 3
keys Up Return
koyomi_ended
expect_setting ShowInNotificationArea=true
expect_setting ShowRokuyo=true
[ -z "$(said)" ] || fail "koyomi said: $(said)"
no_docked_icon 5 || fail "the icon stayed after Quit"
echo "ok: Quit from the icon's menu ends the program with status 0, its icon gone"

# ---- Started again: the icon shows at once; turned off, it goes.
start
docked_icon || fail "no icon at a start with the option on"
choose shift+F10 9
no_docked_icon 5 || fail "the icon stayed after the option was turned off"
expect_setting ShowInNotificationArea=false
is_viewable "$wid" || fail "turning the icon off hid the window"
echo "ok: Shift+F10 turns the icon off, the window stays"

# Turned off from the icon's own menu while the window is hidden: the
# window comes back (Up Up Up: Show in Notification Area).
choose shift+F10 9
docked_icon || fail "no icon after the option was turned on again"
close_window "$wid"
until_viewable "$wid" no || fail "closing the window did not hide it"
icon_click 3
keys Up Up Up Return
no_docked_icon 5 || fail "the icon stayed after its menu turned it off"
until_viewable "$wid" yes || fail "the hidden window did not come back with the icon's going"
echo "ok: the icon's menu turns it off, and the hidden window comes back"
# Without the icon, closing the window ends the program.
close_window "$wid"
koyomi_ended
echo "ok: without the icon, closing the window ends the program"

# A Saturday's icon is blue.
KOYOMI_TODAY=2021-03-27
start
choose shift+F10 9
docked_icon || fail "no icon on a Saturday"
import -window root "$work/saturday.png"
expect_tray_day "$work/saturday.png" 0000FF "Saturday 2021-03-27"
choose click 9
close_window "$wid"
koyomi_ended

# Without a tray the window is never hidden by a close: the program ends.
kill "$tray_pid"
wait "$tray_pid" 2>/dev/null || true
tray_pid=
start
choose shift+F10 9
expect_setting ShowInNotificationArea=true
close_window "$wid"
koyomi_ended
echo "ok: without a tray, closing the window ends the program though the option is on"

# ---- Start at Sign-in, from a folder whose name a shell or a desktop
# would read: spaces, quotes, %, $, a backquote and a backslash.
odd="$work/my apps/100% \$HOME \`id\` \"q\" 'a' b\\c"
mkdir -p "$odd"
cp "$koyomi" "$odd/koyomi"
# Exec read back as the Desktop Entry rules read it: the string's escapes,
# then one quoted argument's, then %%.
exec_path() {
  python3 - "$1" <<'PY'
import sys
line = next(l for l in open(sys.argv[1], encoding="utf-8") if l.startswith("Exec="))
value, out, i = line[5:].rstrip("\n"), "", 0
while i < len(value):
    if value[i] == "\\":
        out += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}[value[i + 1]]
        i += 2
    else:
        out += value[i]
        i += 1
assert out.startswith('"') and out.endswith('"'), out
arg, i, inner = "", 0, out[1:-1]
while i < len(inner):
    if inner[i] == "\\":
        assert inner[i + 1] in '"`$\\', inner
        arg += inner[i + 1]
        i += 2
    else:
        assert inner[i] not in '"`$', inner
        arg += inner[i]
        i += 1
print(arg.replace("%%", "%"), end="")
PY
}
start "$odd/koyomi"
choose click 10
[ -f "$entry" ] || fail "no autostart entry after Start at Sign-in"
expect_setting StartAtSignIn=true
desktop-file-validate "$entry" || fail "the autostart entry is not valid: $(cat "$entry")"
[ "$(exec_path "$entry")" = "$odd/koyomi" ] ||
  fail "the entry starts '$(exec_path "$entry")', not '$odd/koyomi': $(cat "$entry")"
echo "ok: the autostart entry is valid and starts $odd/koyomi as one argument"
choose shift+F10 10
[ -e "$entry" ] && fail "the autostart entry stayed after Start at Sign-in was turned off"
expect_setting StartAtSignIn=false
[ -z "$(said)" ] || fail "koyomi said: $(said)"
echo "ok: turning Start at Sign-in off removes the entry"

# A user's own koyomi.desktop is neither overwritten nor removed: turning
# the option on says so in one line.
printf '[Desktop Entry]\nType=Application\nName=My calendar\nExec=koyomi\n' >"$entry"
cp "$entry" "$work/own.desktop"
choose click 10
cmp -s "$entry" "$work/own.desktop" || fail "the user's own entry was changed: $(cat "$entry")"
[ "$(said | wc -l)" -eq 1 ] && said | grep -q "is not Koyomi's own" ||
  fail "said '$(said)' of the user's own entry"
choose shift+F10 10
cmp -s "$entry" "$work/own.desktop" || fail "the user's own entry was removed or changed"
echo "ok: a user's own entry is left as it is, with one line: $(said)"
rm "$entry"

# A folder that cannot be made (a file holds its name; even root cannot
# write there): one line, nothing crashes.
rmdir "$XDG_CONFIG_HOME/autostart"
touch "$XDG_CONFIG_HOME/autostart"
choose click 10
[ "$(said | grep -c 'could not be written')" -eq 1 ] || fail "said '$(said)' of an unwritable folder"
close_window "$wid"
koyomi_ended
echo "ok: an autostart folder that cannot be written is told in one line"
