#!/usr/bin/env bash
# Starts the real koyomi on a private Xvfb display, finds its window, takes a
# screenshot and checks the colours of day numbers in it; then closes it as a
# window manager does and checks that the program ends with status 0.
# Usage: koyomi_xvfb_test.sh PATH_TO_KOYOMI PATH_TO_CALENDAR_GEOMETRY
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$1 geometry=$2
work=$(mktemp -d)
# The user's own window settings (its context menu's) stay out of the test.
export XDG_CONFIG_HOME=$work/config
xvfb_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_xvfb "$work"
# Where the cells lie, from the model: the same build, offscreen.
read_calendar_geometry env QT_QPA_PLATFORM=offscreen "$geometry"

# libxkbcommon-x11 hands strndup a length past its buffer's end, which is
# valid (strndup stops at the NUL) but trips AddressSanitizer's strict string
# checks; the later setting wins.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
LANG=ja_JP.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb "$koyomi" >"$work/koyomi.log" 2>&1 &
app_pid=$!

find_window || fail "no window titled V1.0: $(cat "$work/koyomi.log")"
window_geometry
[ "$win_width" = 223 ] && [ "$win_height" = 252 ] ||
  fail "client area ${win_width}x$win_height, not 223x252"

# Let the first paint land, then look.
sleep 1
import -display "$DISPLAY" -window root "$work/shot.png"
kill -0 "$app_pid" 2>/dev/null || fail "koyomi exited: $(cat "$work/koyomi.log")"

# The grid of March 2021 starts on Sunday 28 February.
expect_ink "$work/shot.png" "Sunday 2021-03-28" 28 FF0000
expect_ink "$work/shot.png" "Saturday 2021-03-27" 27 0000FF
expect_ink "$work/shot.png" "Wednesday 2021-03-31" 31 000000
expect_ink "$work/shot.png" "Vernal Equinox Day, Saturday 2021-03-20" 20 FF0000
expect_ink "$work/shot.png" "previous month's Sunday 2021-02-28" 0 FF0000
expect_ink "$work/shot.png" "next month's Saturday 2021-04-10" 41 0000FF

# Close the window as a window manager's close button does, so the program
# leaves through its normal exit path, where LeakSanitizer looks under the
# sanitize preset; a leak report or any other failure there is a non-zero
# status. A slow sanitized exit gets 30 s.
close_window "$wid" || fail "no close request sent to window $wid"
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "koyomi still running 30 s after the close request"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "koyomi exited with status $status after closing: $(cat "$work/koyomi.log")"
echo "ok: closed by the window manager's request, status 0"
