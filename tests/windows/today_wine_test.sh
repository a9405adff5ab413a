#!/usr/bin/env bash
# Today's cell in koyomi.exe under Wine on a private Xvfb, with KOYOMI_TODAY
# on a Sunday, a Saturday, a holiday and a weekday of March 2021: its number
# reads at 4.5:1 on the today colour in a screenshot, also once today is
# clicked and so selected, the day's red or blue still shows in the cell,
# and with no settings the start-up picture is the one with today off the
# grid, pixel for pixel, outside today's cell.
# Usage: today_wine_test.sh KOYOMI.exe WINE_RUN.sh PREFIX_DIR WINDOW_MESSAGES.exe
#          CALENDAR_GEOMETRY.exe
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$(realpath "$1") wine_run=$2 prefix=$3 messages=$(realpath "$4")
geometry=$(realpath "$5")
begin_wine_test "$prefix"
fail() { echo "FAIL: $*" >&2; exit 1; }

start_wine_session "$wine_run" "$prefix" "$work"
read_calendar_geometry "$wine" "$geometry"
# No settings: the start-up window is the default one.
"$wine" reg delete 'HKCU\Software\Koyomi' /f >/dev/null 2>&1 || true

# start TODAY: koyomi.exe with today fixed, its window found (wid, win_x, win_y).
start() {
  start_koyomi_exe "$koyomi" "$messages" C.UTF-8 "March 2021" KOYOMI_TODAY="$1"
  window_geometry
}
shoot() {  # shoot FILE: the screen after the paint has landed, and the control cut from it
  sleep 0.5
  import -display "$DISPLAY" -window root "$work/shot.png"
  convert "$work/shot.png" -crop "${cal_width}x$cal_height+$((win_x + cal_left))+$((win_y + cal_top))" \
    +repage "$1"
}

stop  # a Wine left in the prefix would show windows on its own, older display
check_today_on_every_kind_of_day 1000 700
