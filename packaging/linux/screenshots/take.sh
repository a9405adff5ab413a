#!/usr/bin/env bash
# Takes the screenshots the AppStream metadata names, koyomi-en.png and
# koyomi-ja.png, from the real program on a private Xvfb: the window's
# client area at start-up, today fixed at 10 March 2021 so its mark shows;
# and koyomi-options-en.png: the window at 150 % with 六曜, following a dark
# desktop, its context menu open.
# Usage: take.sh PATH_TO_KOYOMI [OUT_DIR]   (OUT_DIR: this folder)
set -euo pipefail
. "$(dirname "$0")/../../../scripts/session.sh"
fail() { echo "$*" >&2; exit 1; }
koyomi=$1
out=${2:-$(dirname "$0")}
work=$(mktemp -d)
# The window as stored, whatever the user has set through its menu.
export XDG_CONFIG_HOME=$work/config
xvfb_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" 1024x768x24

for lang in en:C.UTF-8 ja:ja_JP.UTF-8; do
  LANG=${lang#*:} LC_ALL= KOYOMI_TODAY=2021-03-10 QT_QPA_PLATFORM=xcb "$koyomi" \
    >"$work/koyomi.log" 2>&1 &
  app_pid=$!
  find_window || fail "no window titled V1.0: $(cat "$work/koyomi.log")"
  sleep 1  # the first paint
  import -display "$DISPLAY" -window "$wid" "$work/shot.png"
  # No time or other chunks that would change the file on every run.
  convert "$work/shot.png" -strip "PNG24:$out/koyomi-${lang%%:*}.png"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
done
mkdir -p "$XDG_CONFIG_HOME/koyomi"
printf '[General]\nShowRokuyo=true\nZoom=150\nFollowDesktopColours=true\n' \
  >"$XDG_CONFIG_HOME/koyomi/koyomi.conf"
LANG=C.UTF-8 LC_ALL= KOYOMI_TODAY=2021-03-10 QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 \
  GTK_THEME=Adwaita:dark NO_AT_BRIDGE=1 "$koyomi" >"$work/koyomi.log" 2>&1 &
app_pid=$!
find_window || fail "no window titled V1.0: $(cat "$work/koyomi.log")"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
# A right click on the day names: the menu opens beside them, clear of the
# days.
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + 90))"
sleep 0.3
xdotool click 3
sleep 1
import -display "$DISPLAY" -window root "$work/shot.png"
# The window and the menu beside it, down to the menu's foot.
convert "$work/shot.png" -crop "$((WIDTH + 300))x$((HEIGHT + 40))+$X+$Y" +repage -trim +repage \
  -strip "PNG24:$out/koyomi-options-en.png"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
identify "$out"/koyomi-en.png "$out"/koyomi-ja.png "$out"/koyomi-options-en.png
