#!/usr/bin/env bash
# The context menu of the real koyomi on a private Xvfb, driven as a user
# does: a right click, Shift+F10 and the Menu key, then arrows and Return.
# Each item's effect is checked in a screenshot (or in the window's state),
# then that the user's settings file keeps them across a restart (and the
# user's own lines through a change), and that a damaged, wrong, unwritable
# or unreadable settings file (a FIFO, a device, a huge file) gives the
# stored window at once and one line, is never rewritten and crashes
# nothing.
# Usage: koyomi_menu_xvfb_test.sh PATH_TO_KOYOMI PATH_TO_CALENDAR_GEOMETRY
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$1 geometry=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
# Everything of the user's in the work folder; today fixed, English words.
begin_xvfb_test
export KOYOMI_TODAY=2026-12-15
start_xvfb "$work"

# geometry [OPTION...]: where the calendar's parts lie with the menu's
# options (calendar_geometry), and with them the client area (client_w,
# client_h), row 0's week number (week_*) and, within a day cell, its
# number's and its 六曜's rows (number_top, number_h, rokuyo_top, rokuyo_h).
geometry() {
  local out line
  read_calendar_geometry env QT_QPA_PLATFORM=offscreen "$geometry" "$@"
  client_w=223 client_h=252
  out=$(QT_QPA_PLATFORM=offscreen "$geometry" "$@")
  while read -r -a line; do
    case ${line[0]} in
      client) client_w=${line[1]} client_h=${line[2]} ;;
      week) week_left=${line[1]} week_top=${line[2]} week_w=${line[3]} week_h=${line[4]} ;;
      number) number_top=${line[2]} number_h=${line[4]} ;;
      rokuyo) rokuyo_top=${line[2]} rokuyo_h=${line[4]} ;;
    esac
  done <<<"$out"
}

# start: koyomi started (start_koyomi), its standard error in $work/err,
# its lines to the user (said) in $work/said once it quits.
start() { start_koyomi; }

# quit: closed as a window manager's close button does; status 0.
quit() {
  close_koyomi
  said
}

# said: what koyomi told the user on standard error, into $work/said
# (without what a sanitizer adds at exit).
said() { grep '^koyomi: ' "$work/err" >"$work/said" || true; }

# always_on_top HOW: Always on Top chosen from the menu's end, three items up.
always_on_top() {
  open_menu "$1"
  in_menu Up Up Up Return
  settle_window
}

# shot NAME: the screen now, in $work/NAME.png.
shot() { import -display "$DISPLAY" -window root "$work/$1.png"; }

expect_client() {
  [ "$win_width" = "$client_w" ] && [ "$win_height" = "$client_h" ] ||
    fail "$1: client area ${win_width}x$win_height, not ${client_w}x$client_h"
}

expect_setting() {
  grep -qx "$1" "$conf" || fail "no line $1 in the settings: $(cat "$conf" 2>&1)"
}

# Sunday first: the grid of March 2021 (the form's month) begins on
# 28 February; Monday first, on Monday 1 March and ends on Sunday 11 April.
expect_sunday_first() {
  expect_ink "$1" "$2: Sunday 2021-02-28 first" 0 FF0000
  expect_ink "$1" "$2: Saturday 2021-03-20, a holiday" 20 FF0000
}
# expect_notice FILE WHAT: the notice's band (#FFF4CE) across the foot of
# the calendar in the screenshot FILE, with dark lines of text on it.
expect_notice() {
  local band ink
  band=$(convert "$1" -crop "$((cal_width - 2))x1+$((win_x + cal_left + 1))+$((win_y + cal_top + cal_height - 3))" \
    +repage -depth 8 txt:- | grep -c '#FFF4CE' || true)
  [ "$band" -ge "$((cal_width - 4))" ] || fail "$2: no notice across the calendar's foot ($band pixels)"
  ink=$(convert "$1" -crop "$((cal_width - 10))x40+$((win_x + cal_left + 5))+$((win_y + cal_top + cal_height - 44))" \
    +repage -colorspace gray -threshold 40% txt:- | grep -c '#000000\|black' || true)
  [ "$ink" -ge 30 ] || fail "$2: the notice holds no text ($ink pixels of ink)"
}

expect_monday_first() {
  expect_ink "$1" "$2: Monday 2021-03-01 first" 0 000000
  expect_ink "$1" "$2: Saturday 2021-03-06" 5 0000FF
  expect_ink "$1" "$2: Sunday 2021-03-07" 6 FF0000
  expect_ink "$1" "$2: Saturday 2021-03-20, a holiday" 19 FF0000
  expect_ink "$1" "$2: Sunday 2021-04-11 last" 41 FF0000
}

# Each of the six rows' week numbers (9 to 14) is drawn: ink that is not the
# column's white in each row's place.
expect_week_numbers() {
  local row ink
  for row in 0 1 2 3 4 5; do
    ink=$(convert "$1" -crop "${week_w}x$cell_height+$((win_x + cal_left + week_left))+$((win_y + cal_top + week_top + row * cell_height))" \
      +repage txt:- | grep -vc '#FFFFFF\|^#' || true)
    [ "$ink" -ge 8 ] || fail "$2: row $row's week number has $ink pixels of ink"
  done
  echo "ok: $2: a week number beside each row"
}

# The 六曜 under each number, apart: in cell OFFSET the rows with ink (any
# pixel not the cell's white) make two runs, the number's within its rows
# and the 六曜's within its own, at least one clear row between them; and
# both carry the day's COLOUR, whole pixels of it.
expect_rokuyo_apart() {
  local c runs
  read -r -a c <<<"$(cell_origin "$3")"
  runs=$(convert "$1" -crop "${cell_width}x$cell_height+${c[0]}+${c[1]}" +repage txt:- |
    awk -F'[,:]' '!/^#/ && !/#FFFFFF/ {print $2}' | sort -nu |
    awk 'NR == 1 {start = $1} NR > 1 && $1 > last + 1 {print start, last; start = $1}
         {last = $1} END {if (NR) print start, last}')
  [ "$(wc -l <<<"$runs")" -eq 2 ] || fail "$2: ink rows $(tr '\n' ' ' <<<"$runs"), not two runs"
  local n0 n1 r0 r1
  read -r n0 n1 r0 r1 <<<"$(tr '\n' ' ' <<<"$runs")"
  [ "$n0" -ge "$number_top" ] && [ "$n1" -lt "$((number_top + number_h))" ] ||
    fail "$2: the number's rows $n0..$n1 leave its $number_top+$number_h"
  [ "$r0" -ge "$rokuyo_top" ] && [ "$r1" -lt "$((rokuyo_top + rokuyo_h))" ] ||
    fail "$2: the 六曜's rows $r0..$r1 leave its $rokuyo_top+$rokuyo_h"
  local top bottom
  top=$(hue_pixels "$1" "${cell_width}x$((n1 + 1))+${c[0]}+${c[1]}" "$4")
  bottom=$(hue_pixels "$1" "${cell_width}x$((r1 - r0 + 1))+${c[0]}+$((c[1] + r0))" "$4")
  [ "$top" -ge 12 ] && [ "$bottom" -ge 4 ] ||
    fail "$2: $top pixels of #$4's hue in the number, $bottom in the 六曜"
  echo "ok: $2: number on rows $n0..$n1, 六曜 on rows $r0..$r1"
}

# hue_pixels SHOT CROP COLOUR: the pixels in the CROP (WxH+X+Y) of SHOT whose
# colour is plainly COLOUR's (FF0000, 0000FF or 000000), smoothed as small
# text is: red or blue well above the other two, or dark grey.
hue_pixels() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- | awk -v ink="$3" '
    !/^#/ && match($0, /\([0-9]+,[0-9]+,[0-9]+/) {
      split(substr($0, RSTART + 1, RLENGTH - 1), v, ",")
      r = v[1] + 0; g = v[2] + 0; b = v[3] + 0
      if (ink == "FF0000" && r > g + 64 && r > b + 64) n++
      else if (ink == "0000FF" && b > r + 64 && b > g + 64) n++
      else if (ink == "000000" && r < 112 && g < 112 && b < 112 && r - g < 16 && g - r < 16) n++
    }
    END { print n + 0 }'
}

expect_above() {
  xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "$1: not kept above: $(xprop -id "$wid" _NET_WM_STATE)"
  echo "ok: $1: _NET_WM_STATE_ABOVE"
}

# ---- No settings: the stored window, and nothing written by starting.
geometry
start
expect_client "no settings"
shot default
expect_sunday_first "$work/default.png" "no settings"
[ -e "$conf" ] && fail "starting wrote $conf"
convert "$work/default.png" -crop "${win_width}x$win_height+$win_x+$win_y" +repage "$work/default-window.png"

# ---- Each item, from the mouse and the keys.
choose click 4  # Week Starts on Monday
expect_client "Monday first"
shot monday
expect_monday_first "$work/monday.png" "Monday first"
expect_setting WeekStartsOnMonday=true

choose shift+F10 3  # Show Week Numbers
geometry --monday --week-numbers
expect_client "week numbers"
shot weeks
expect_week_numbers "$work/weeks.png" "week numbers"
expect_monday_first "$work/weeks.png" "week numbers"
expect_setting ShowWeekNumbers=true

choose Menu 2  # Show Rokuyō
geometry --monday --week-numbers --rokuyo
expect_client "六曜"
shot rokuyo
expect_monday_first "$work/rokuyo.png" "六曜"
expect_rokuyo_apart "$work/rokuyo.png" "Monday 2021-03-01" 0 000000
expect_rokuyo_apart "$work/rokuyo.png" "Saturday 2021-03-06" 5 0000FF
expect_rokuyo_apart "$work/rokuyo.png" "Sunday 2021-03-07" 6 FF0000
expect_setting ShowRokuyo=true

always_on_top click  # Always on Top
expect_above "always on top"
expect_client "always on top"
expect_setting AlwaysOnTop=true

cp "$conf" "$work/all.conf"
choose shift+F10 1  # Go to Today: December 2026, its Saturday 19th blue
shot today
expect_ink "$work/today.png" "Go to Today: Tuesday 2026-12-01" 1 000000
expect_ink "$work/today.png" "Go to Today: Saturday 2026-12-19" 19 0000FF
expect_ink "$work/today.png" "Go to Today: Sunday 2026-12-20" 20 FF0000
cmp -s "$conf" "$work/all.conf" || fail "Go to Today changed the settings"
quit
[ -s "$work/said" ] && fail "koyomi said: $(cat "$work/said")"

# ---- A restart keeps every setting (the month is the form's again).
start
expect_client "restarted"
expect_above "restarted"
shot restarted
expect_monday_first "$work/restarted.png" "restarted"
expect_week_numbers "$work/restarted.png" "restarted"
expect_rokuyo_apart "$work/restarted.png" "restarted: Sunday 2021-03-07" 6 FF0000
cmp -s "$conf" "$work/all.conf" || fail "starting changed the settings"

# Each turned off again: the settings say so, and a restart is the stored
# window in every pixel.
choose click 2
choose click 3
choose shift+F10 4
always_on_top Menu
for name in ShowRokuyo ShowWeekNumbers WeekStartsOnMonday AlwaysOnTop; do
  expect_setting "$name=false"
done
quit
geometry
start
expect_client "all off"
shot off
convert "$work/off.png" -crop "${win_width}x$win_height+$win_x+$win_y" +repage "$work/off-window.png"
differ=$(compare -metric AE "$work/default-window.png" "$work/off-window.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "all off: $differ pixels differ from the window with no settings"
echo "ok: all off: the window with no settings, pixel for pixel"

# ---- Open at Today's Month, by a click: stored; the next start is Go to
# Today's picture (December 2026, the focus marker on the 15th, nothing
# selected); by the keys it goes off again.
choose click 7
expect_setting OpenAtToday=true
choose shift+F10 1  # Go to Today, for its picture
shot gone
convert "$work/gone.png" -crop "${win_width}x$win_height+$win_x+$win_y" +repage "$work/gone-window.png"
quit
start
# The keyboard focus, which the menu left with the control: its marker shows.
xdotool windowfocus --sync "$wid"
sleep 0.3
shot opened
convert "$work/opened.png" -crop "${win_width}x$win_height+$win_x+$win_y" +repage "$work/opened-window.png"
differ=$(compare -metric AE "$work/gone-window.png" "$work/opened-window.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "Open at Today's Month: $differ pixels differ from Go to Today's picture"
expect_ink "$work/opened.png" "Open at Today's Month: Saturday 2026-12-19" 20 0000FF
choose shift+F10 7
expect_setting OpenAtToday=false
echo "ok: Open at Today's Month: stored, and the next start shows today as Go to Today does"
quit

# ---- Bad settings files: the stored window (or the sound settings), one
# line on standard error, the file as it was. A damaged file is never
# written; beside a wrong value a change is stored, the value kept.
# bad NAME CONTENT LINE [OPTION...]: CONTENT (printf's) as the file; LINE a
# part of the one line said; OPTION the options the sound settings give.
bad() {
  local name=$1 content=$2 line=$3
  shift 3
  printf "$content" >"$conf"
  cp "$conf" "$work/bad.conf"
  geometry "$@"
  start
  expect_client "$name"
  said
  [ "$(wc -l <"$work/said")" -eq 1 ] && grep -q "^koyomi: .*$line" "$work/said" ||
    fail "$name: said $(cat "$work/said")"
  cmp -s "$conf" "$work/bad.conf" || fail "$name: starting rewrote the file: $(cat "$conf")"
  choose click 8  # a change: Always on Top
  if [ $# -eq 0 ]; then
    cmp -s "$conf" "$work/bad.conf" || fail "$name: the file was rewritten: $(cat "$conf")"
  else
    for kept in ShowWeekNumbers=maybe ShowRokuyo=true AlwaysOnTop=true; do expect_setting "$kept"; done
  fi
  quit
  echo "ok: $name: $(cat "$work/said")"
}
bad "unterminated section" '[General\nShowRokuyo=true\n' "are damaged"
bad "binary garbage" '\x00\x01\xff\xfe garbage\n[General]\nShowRokuyo=true\n' "are damaged"
bad "a line of no setting" '[General]\nShowRokuyo=true\nShowWeekNumbers\n' "are damaged"
bad "a wrong value" '[General]\nShowWeekNumbers=maybe\nShowRokuyo=true\n' \
  "ShowWeekNumbers.*'maybe', not true or false" --rokuyo

# ---- The user's own lines: comments, unknown keys and other sections stay
# in their order through changes made with the menu.
printf '; my settings\n[General]\n# why\nShowRokuyo=false\nTheme=dark\n\n[Later]\nAlwaysOnTop=maybe\n' >"$conf"
geometry
start
choose click 2  # Show Rokuyō
always_on_top Menu      # Always on Top
quit
[ -s "$work/said" ] && fail "own lines: koyomi said: $(cat "$work/said")"
printf '; my settings\n[General]\n# why\nShowRokuyo=true\nTheme=dark\nAlwaysOnTop=true\n\n[Later]\nAlwaysOnTop=maybe\n' >"$work/kept.conf"
cmp -s "$conf" "$work/kept.conf" || fail "own lines: the settings became: $(cat "$conf")"
echo "ok: own lines: kept through two changes"

# ---- Settings that are no file to read: a FIFO (a read would wait for a
# writer), a link to /dev/zero (endless) and a sparse file of 1 GB. The
# window paints at once, says one line, and holds none of it in memory (a
# read of the big file would take its peak past 1 GiB). The timeout only
# catches a hang; the time is shown.
unreadable() {
  local name=$1 report begin ms rss
  begin=$(date +%s%N)
  report=$(KOYOMI_FIRST_PAINT_REPORT=1 timeout 20 "$koyomi" 2>"$work/err") ||
    fail "$name: no first paint: $(cat "$work/err")"
  ms=$((($(date +%s%N) - begin) / 1000000))
  [[ $report == first-paint* ]] || fail "$name: reported '$report'"
  rss=${report##*peak_rss_kib=}
  [ "$rss" -lt 524288 ] || fail "$name: peak memory $rss KiB"
  said
  [ "$(wc -l <"$work/said")" -eq 1 ] && grep -q "^koyomi: the settings in .* cannot be read" "$work/said" ||
    fail "$name: said $(cat "$work/said")"
  echo "ok: $name: painted after $ms ms, peak $rss KiB: $(cat "$work/said")"
}
rm -f "$conf"
mkfifo "$conf"
unreadable "a FIFO"
[ -p "$conf" ] || fail "a FIFO: it was replaced"
rm -f "$conf"
ln -s /dev/zero "$conf"
unreadable "a link to /dev/zero"
rm -f "$conf"
truncate -s 1G "$conf"
unreadable "a file of 1 GB"
[ "$(stat -c %s "$conf")" -eq 1073741824 ] || fail "a file of 1 GB: it was changed"
rm -f "$conf"

# A file koyomi cannot write (read-only, or, for root, which writes any
# file, a folder that is a file): the settings are read, a change says one
# line, and nothing crashes.
if [ "$(id -u)" -ne 0 ]; then
  printf '[General]\nShowRokuyo=true\n' >"$conf"
  chmod a-w "$conf"
  what="read-only"
else
  rm -rf "${conf%/*}"
  printf 'not a folder\n' >"${conf%/*}"
  what="folder is a file"
fi
geometry
start
said
[ -s "$work/said" ] && fail "$what: said at start: $(cat "$work/said")"
choose click 4  # Week Starts on Monday cannot be stored
# The line shows in the window too, on a pale band over the calendar's
# foot, until a click on it.
shot unsaved
expect_notice "$work/unsaved.png" "$what"
xdotool mousemove "$((win_x + cal_left + cal_width / 2))" "$((win_y + cal_top + cal_height - 6))" click 1
rest_pointer
shot unwritable
expect_monday_first "$work/unwritable.png" "$what"
quit
[ "$(wc -l <"$work/said")" -eq 1 ] || fail "$what: said $(cat "$work/said")"
echo "ok: $what: $(cat "$work/said")"
