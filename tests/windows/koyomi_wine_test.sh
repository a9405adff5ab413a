#!/usr/bin/env bash
# Starts koyomi.exe under Wine on a private Xvfb and looks at it: the window
# "V1.0" with a 223 x 252 client area, the colours of March 2021's day
# numbers in a screenshot, paging by the wheel, the keys and the header's
# buttons, selecting a day and clearing it by clicks, the holiday
# tooltip (its glyphs, that it goes when the pointer leaves its cell and when
# paging takes its day away), the keyboard focus kept across minimising,
# the messages of careless programs (window_messages.exe), the same picture
# at 144 dpi (the form is not Scaled), and the Japanese caption under a
# Japanese locale.
# Usage: koyomi_wine_test.sh KOYOMI.exe WINE_RUN.sh PREFIX_DIR WINDOW_MESSAGES.exe
#          CALENDAR_GEOMETRY.exe
#
# What the screen cannot tell reliably (the caption's text, the tooltip's, the
# density) window_messages.exe asks of the running program, as a screen
# reader or any other program may ask.
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$(realpath "$1") wine_run=$2 prefix=$3 messages=$(realpath "$4")
geometry=$(realpath "$5")
begin_wine_test "$prefix"
dpi_set=
before_wine_cleanup() {
  [ -n "$dpi_set" ] && set_dpi default
}
fail() { echo "FAIL: $*" >&2; exit 1; }

# The prefix (with its "Segoe UI" replacement, so Japanese text has
# glyphs), a Japanese locale, Xvfb.
start_wine_session "$wine_run" "$prefix" "$work"
# Where the cells lie, from the model of the same build.
read_calendar_geometry "$wine" "$geometry"

wait_caption() {  # wait_caption TEXT: until the calendar names TEXT, at most 10 s
  send wait-caption "$1" >/dev/null || fail "the calendar never showed $1"
}

# start LANG CAPTION: koyomi.exe under that locale, once it shows CAPTION;
# sets wid, x, y (the client area's top left on the screen).
start() {
  start_koyomi_exe "$koyomi" "$messages" "$1" "$2"
  locate
  [ "$win_width" = 223 ] && [ "$win_height" = 252 ] ||
    fail "client area ${win_width}x$win_height, not 223x252"
}
locate() {  # x, y again, after the window may have moved
  window_geometry
  x=$win_x y=$win_y
}

shoot() { sleep 0.5; import -display "$DISPLAY" -window root "$work/shot.png"; }
control() {  # control FILE: the calendar control, cut from the last screenshot
  convert "$work/shot.png" -crop "${cal_width}x$cal_height+$((x + cal_left))+$((y + cal_top))" \
    +repage "$1"
}

set_dpi() {  # set_dpi N|default: the desktop's density for programs started next
  if [ "$1" = default ]; then
    "$wine" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
  else
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
      >/dev/null 2>&1 || fail "could not set LogPixels"
  fi
}

cell() { win_x=$x win_y=$y cell_origin "$1"; }
count() {  # count OFFSET COLOUR: pixels of COLOUR in the cell OFFSET days on
  win_x=$x win_y=$y cell_ink "$work/shot.png" "$1" "$2"
}
expect() {  # expect WHAT OFFSET COLOUR: the cell's number is drawn in COLOUR only
  win_x=$x win_y=$y expect_ink "$work/shot.png" "$@"
}

# ---- English: colours, paging, tooltip
stop  # a Wine left in the prefix would show windows on its own, older display
start C.UTF-8 "March 2021"
shoot
control "$work/at96.png"
# The grid of March 2021 starts on Sunday 28 February (offset 0).
expect "Vernal Equinox Day, Saturday 2021-03-20" 20 FF0000
expect "Saturday 2021-03-27" 27 0000FF
expect "Sunday 2021-03-28" 28 FF0000
expect "Wednesday 2021-03-31" 31 000000
expect "previous month's Sunday 2021-02-28" 0 FF0000
expect "next month's Saturday 2021-04-10" 41 0000FF

# The wheel over the header: one notch towards the user is the next month,
# where offset 20 is Saturday 17 April; one notch away comes back.
xdotool mousemove "$((x + 60))" "$((y + 20))"
xdotool click 5
wait_caption "April 2021"
shoot
expect "after the wheel, Saturday 2021-04-17" 20 0000FF
xdotool click 4
wait_caption "March 2021"
xdotool key Next
wait_caption "April 2021"
xdotool key Prior
wait_caption "March 2021"
shoot
expect "back in March, 2021-03-20" 20 FF0000
echo "ok: paging by the wheel and by Page Down / Page Up"

# Clicks: the header's buttons page; a day is selected (its 2-pixel frame in
# the today colour, #0078D7, leaves 30 March), and a second click clears it.
xdotool mousemove "$((x + cal_left + next_x))" "$((y + cal_top + next_y))" click 1
wait_caption "April 2021"
xdotool mousemove "$((x + cal_left + prev_x))" "$((y + cal_top + prev_y))" click 1
wait_caption "March 2021"
read -r -a at <<<"$(cell 31)"
xdotool mousemove "$((at[0] + cell_width / 2))" "$((at[1] + cell_height / 2))" click 1
xdotool mousemove 1000 700
shoot
[ "$(count 31 0078D7)" -ge 100 ] || fail "31 March not framed as selected after a click"
[ "$(count 30 0078D7)" -eq 0 ] || fail "30 March still framed after selecting 31 March"
xdotool mousemove "$((at[0] + cell_width / 2))" "$((at[1] + cell_height / 2))" click 1
xdotool mousemove 1000 700
shoot
[ "$(count 31 0078D7)" -eq 0 ] || fail "a second click left 31 March selected"
echo "ok: paging buttons, selecting 31 March and clearing it"

# The pointer on 20 March: the form's hint in the tooltip, in English too.
read -r -a at <<<"$(cell 20)"
xdotool mousemove "$((at[0] + cell_width / 2))" "$((at[1] + cell_height / 2))"
tip="20 March 2021, Vernal Equinox Day (春分の日) · Vernal Equinox · lunar month 2, day 8 · Senbu · Hinoto-U"
send wait-tooltip "$tip" >/dev/null || fail "no tooltip over 2021-03-20 saying: $tip"
echo "ok: tooltip over 2021-03-20"

# Its glyphs, not the empty boxes of a font without Japanese: four boxes
# in a row (春分の日) would be four like pictures of ink side by side,
# which no run of the tip's Latin letters is.
read -r shown tx ty tw th <<<"$(send tooltip | cut -d' ' -f2-)"
[ "$shown" = shown ] || fail "no tooltip window shown over 2021-03-20"
shoot
# (Inside its border, which would join every column.)
convert "$work/shot.png" -crop "$((tw - 4))x$((th - 4))+$((tx + 2))+$((ty + 2))" +repage \
  -colorspace gray \
  -threshold 50% "$work/tip.png"
# Columns holding ink, then runs of such columns, the wide ones (a box, a
# glyph of the Japanese font, a wide Latin letter).
runs=$(convert "$work/tip.png" txt:- | awk -F'[,:]' '/#000000|black/ {ink[$1] = 1}
  END {for (c = 0; c <= '"$tw"'; c++) {
         if ((c in ink) && !open) {start = c; open = 1}
         if (!(c in ink) && open) {if (c - start >= 6) print start, c - start; open = 0}
       }}')
[ "$(wc -l <<<"$runs")" -ge 4 ] || fail "the tooltip shows fewer than four wide pictures of ink"
alike=$(while read -r left width; do
  convert "$work/tip.png" -crop "${width}x${th}+$left+0" +repage -trim +repage -format '%#\n' info: 2>/dev/null
done <<<"$runs" | awk '$0 == last {n++} $0 != last {n = 1} {last = $0; if (n > most) most = n}
                       END {print most}')
[ "$alike" -lt 4 ] || fail "the tooltip shows $alike like pictures in a row: boxes"
echo "ok: the tooltip draws the holiday's Japanese glyphs"

# It lives while the pointer stays in 20 March's cell: a move within the
# cell keeps it, one out of it, onto the day names above the grid (still on
# the calendar), hides it. Then back on 20 March for the paging below.
xdotool mousemove "$((at[0] + cell_width / 2 + 3))" "$((at[1] + cell_height / 2 + 3))"
sleep 0.3
[ "$(send tooltip | cut -d' ' -f2)" = shown ] || fail "the tooltip went on a move within 20 March's cell"
xdotool mousemove "$((at[0] + cell_width / 2))" "$((y + cal_top + names_top + names_height / 2))"
for _ in $(seq 50); do [ "$(send tooltip | cut -d' ' -f2)" = hidden ] && break; sleep 0.1; done
[ "$(send tooltip | cut -d' ' -f2)" = hidden ] || fail "the tooltip stayed when the pointer left 20 March's cell"
xdotool mousemove "$((at[0] + cell_width / 2))" "$((at[1] + cell_height / 2))"
send wait-tooltip "$tip" >/dev/null || fail "no tooltip over 2021-03-20 again"
echo "ok: the tooltip lives while the pointer stays in 20 March's cell"

# Paging under the resting pointer: the cell now holds 17 April, so 20
# March's tooltip goes (hidden, or telling of the new day).
xdotool key Next
wait_caption "April 2021"
sleep 0.3
[ "$(send tooltip | cut -d' ' -f2)" = hidden ] || [[ $(send tooltip-text) != *"20 March"* ]] ||
  fail "the tooltip outlived 20 March"
xdotool key Prior
wait_caption "March 2021"
echo "ok: 20 March's tooltip goes when paging takes its day away"
xdotool mousemove 1000 700

# Minimised and restored, the calendar keeps the keyboard focus.
[ "$(send focus)" = "focus calendar" ] || fail "the calendar lost the focus across minimising"
# (No window manager gives the restored window the X input focus here.)
xdotool windowfocus --sync "$wid"
xdotool key Next
wait_caption "April 2021"
xdotool key Prior
wait_caption "March 2021"
echo "ok: the keyboard focus kept across minimising"

# Careless messages: WM_DPICHANGED without a rectangle or with one off every
# screen, WM_SIZE with a false size. The window stays, on a screen, its
# client 223 x 252, and the control the same picture.
shoot
control "$work/before.png"
for case in dpi-null dpi-far dpi-huge size-0 size-1 flood; do
  answer=$(send "$case" window)
  [ "$answer" = "window alive on-screen 223x252" ] || fail "after $case: $answer"
done
locate
shoot
control "$work/after.png"
differ=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "after the careless messages $differ pixels of the control differ"
echo "ok: careless WM_DPICHANGED and WM_SIZE leave the window whole"
stop

# ---- 144 dpi: the form is not Scaled, so the control is the same picture,
# pixel for pixel, as at 96 dpi.
xdotool mousemove 1000 700
dpi_set=1
set_dpi 144
start C.UTF-8 "March 2021"
[ "$(send dpi)" = "dpi 144" ] || fail "the window was not shown at 144 dpi: $(send dpi)"
shoot
control "$work/at144.png"
differ=$(compare -metric AE "$work/at96.png" "$work/at144.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "at 144 dpi $differ pixels of the control differ from 96 dpi"
echo "ok: nothing scaled at 144 dpi"
stop
set_dpi default
dpi_set=

# ---- Japanese: the caption in the locale's form, drawn with glyphs
start ja_JP.UTF-8 "2021年3月"
shoot
# The caption's ink: "2021年3月" at 20 pixels is well over 100 dark pixels.
ink=$(convert "$work/shot.png" -crop "120x32+$((x + 12))+$((y + 12))" +repage \
  -threshold 50% txt:- | grep -c "#000000" || true)
[ "$ink" -ge 100 ] || fail "Japanese caption: $ink dark pixels"
# Glyphs, not the empty boxes of a font without them: the seven day names
# (日 月 火 水 木 金 土, in the 24-pixel row above the grid) all look different.
names=$(for column in 0 1 2 3 4 5 6; do
  convert "$work/shot.png" \
    -crop "${cell_width}x$names_height+$((x + cal_left + grid_left + column * cell_width))+$((y + cal_top + names_top))" \
    +repage \
    -format '%#\n' info:
done | sort -u | wc -l)
[ "$names" -eq 7 ] || fail "Japanese day names: only $names different pictures of 7"
expect "Japanese, Vernal Equinox Day 2021-03-20" 20 FF0000
echo "ok: Japanese caption 2021年3月 and day names"
stop
