#!/usr/bin/env bash
# Takes the screenshots the AppStream metadata names, koyomi-en.png and
# koyomi-ja.png, from the real program on a private Xvfb: the window's
# client area at start-up, today fixed at 10 March 2021 so its mark shows.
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

start_xvfb "$work"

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
identify "$out"/koyomi-en.png "$out"/koyomi-ja.png
