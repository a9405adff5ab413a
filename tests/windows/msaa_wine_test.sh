#!/usr/bin/env bash
# Reads koyomi.exe the way a Windows screen reader does, under Wine on a
# private Xvfb: msaa_client.exe, another process, asks AccessibleObjectFromWindow
# for the calendar control and lists its children, then presses Right, Enter
# and Home and zooms out by the caption's default action, listening to the
# WinEvents. Today is fixed at 2021-03-10, the selection is the form's
# 30 March. Then the names again under a Japanese locale.
# Usage: msaa_wine_test.sh KOYOMI.exe MSAA_CLIENT.exe WINE_RUN.sh PREFIX_DIR
#          WINDOW_MESSAGES.exe
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$(realpath "$1") client=$(realpath "$2") wine_run=$3 prefix=$4 messages=$(realpath "$5")
begin_wine_test "$prefix"
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/out" ] && sed 's/^/  client: /' "$work/out" >&2
  exit 1
}

start_wine_session "$wine_run" "$prefix" "$work"

# run LANG CAPTION STEPS...: koyomi.exe under LANG until its calendar names
# CAPTION, then the client with STEPS, its lines in $work/out.
run() {
  local lang=$1 caption=$2
  shift 2
  start_koyomi_exe "$koyomi" "$messages" "$lang" "$caption" KOYOMI_TODAY=2021-03-10
  timeout 60 "$wine" "$client" "$@" >"$work/out" 2>"$work/client.err" ||
    fail "msaa_client: $(cat "$work/client.err")"
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}

run C.UTF-8 "March 2021" right enter home zoom
has() {  # has LINE: the client printed exactly LINE
  grep -qxF "$1" "$work/out" || fail "the client never said: $1"
}
# What a reader hears, in the core's English: the table and its 45 children
# (the caption, the buttons, 42 days from Sunday 28 February), child id =
# slot + 1 (28 February is slot 3). The control has the keyboard focus, so
# the marker's cell is focused.
has 'control table focused,focusable name="March 2021"'
has "parent the control's window"
has 'children 45'
has 'child 1 statictext - name="March 2021" description="Activate to show the whole year"'
has 'child 2 pushbutton - name="Previous month" description=""'
has 'child 3 pushbutton - name="Next month" description=""'
has 'child 4 cell selectable,focusable name="Sunday, 28 February 2021" description="Outside the shown month, lunar month 1, day 17, Taian, Hinoto-Hitsuji"'
has 'child 14 cell selectable,focusable name="Wednesday, 10 March 2021" description="Today, lunar month 1, day 27, Senbu, Hinoto-Mi, Fujoju, Mi"'
has 'child 24 cell selectable,focusable name="Saturday, 20 March 2021, Vernal Equinox Day (春分の日)" description="Vernal Equinox, lunar month 2, day 8, Senbu, Hinoto-U"'
has 'child 34 cell selected,focused,selectable,focusable name="Tuesday, 30 March 2021" description="Selected, lunar month 2, day 18, Sensho, Hinoto-Ushi, Fujoju"'
has 'child 45 cell selectable,focusable name="Saturday, 10 April 2021" description="Outside the shown month, lunar month 2, day 29, Shakko, Tsuchinoe-Ne, Ichiryu Manbai"'
[ "$(grep -c '^child ' "$work/out")" = 45 ] || fail "not 45 child lines"
# 20 March, a Saturday in the last column: its 29 x 28 cell in the
# control's rectangle, found again at its centre; no cell to its right.
has 'location 24 29 28 inside'
has 'hittest 24 24'
has 'navigate 24 left=23 right=none up=17 down=31 previous=23 next=25'
has 'navigate 0 first=1 last=45'
# Before any step the focus marker and the selection are on 30 March.
[ "$(grep -m1 '^focus ' "$work/out")" = 'focus 34 name="Tuesday, 30 March 2021"' ] ||
  fail "focus before the key"
[ "$(grep -m1 '^selection ' "$work/out")" = 'selection 34 name="Tuesday, 30 March 2021"' ] ||
  fail "selection before the key"

step() {  # step NAME: the client's lines for that step, as one string
  sed -n "/^step $1\$/,/^step /p" "$work/out" | sed '1d;/^step /d'
}
# Right: the focus event for 31 March, and nothing else; the selection
# stays.
expected_right='event focus 35 name="Wednesday, 31 March 2021"
focus 35 name="Wednesday, 31 March 2021"
selection 34 name="Tuesday, 30 March 2021"'
[ "$(step right)" = "$expected_right" ] || fail "after Right: $(step right)"
# Enter selects the focused 31 March: the descriptions ("Selected") move,
# 30 March is no longer selected, then 31 March is (its state change is
# what a reader speaks for the focused cell).
expected_enter='event descriptionchange 34 name="Tuesday, 30 March 2021"
event descriptionchange 35 name="Wednesday, 31 March 2021"
event statechange 34 name="Tuesday, 30 March 2021"
event selectionremove 34 name="Tuesday, 30 March 2021"
event statechange 35 name="Wednesday, 31 March 2021"
event selection 35 name="Wednesday, 31 March 2021"
focus 35 name="Wednesday, 31 March 2021"
selection 35 name="Wednesday, 31 March 2021"'
[ "$(step enter)" = "$expected_enter" ] || fail "after Enter: $(step enter)"
# Home: the first of the month.
[ "$(step home | head -n1)" = 'event focus 5 name="Monday, 1 March 2021"' ] ||
  fail "after Home: $(step home)"
# The caption's default action shows the year: a new set of 15 children
# (reorder first), the control renamed and focused (the new period is
# heard), then the focus on March; no day selected in view.
zoom=$(step zoom)
[ "$(head -n1 <<<"$zoom")" = 'event reorder 0 name="2021"' ] || fail "zoom: no reorder first"
for line in 'event namechange 2 name="Previous year"' 'event namechange 0 name="2021"' \
  'event focus 0 name="2021"' 'event focus 6 name="March 2021"' \
  'children 15' 'focus 6 name="March 2021"' 'selection none'; do
  grep -qxF "$line" <<<"$zoom" || fail "zoom: never said $line"
done
[ "$(grep '^event focus' <<<"$zoom")" = 'event focus 0 name="2021"
event focus 6 name="March 2021"' ] || fail "zoom: the period's focus not before March's"
echo "ok: the calendar read through MSAA from another process, in English"

# Under a Japanese locale a reader hears the core's Japanese names.
run ja_JP.UTF-8 "2021年3月"
has 'control table focused,focusable name="2021年3月"'
has 'child 2 pushbutton - name="前の月" description=""'
has 'child 14 cell selectable,focusable name="2021年3月10日 水曜日" description="今日、旧1月27日、先負、丁巳、不成就日、巳の日"'
has 'child 24 cell selectable,focusable name="2021年3月20日 土曜日 春分の日" description="春分、旧2月8日、先負、丁卯"'
echo "ok: the same in Japanese"

# Under a German locale the names are built from the locale's own words,
# the same as the Qt face's under that locale (koyomi_atspi_de).
run de_DE.UTF-8 "März 2021"
has 'control table focused,focusable name="März 2021"'
has 'child 2 pushbutton - name="↑ Februar 2021" description=""'
has 'child 24 cell selectable,focusable name="Samstag, 20. März 2021, Vernal Equinox Day (春分の日)" description="Vernal Equinox, lunar month 2, day 8, Senbu, Hinoto-U"'
echo "ok: a German locale's words"
