#!/usr/bin/env bash
# The calendar's context menu in koyomi.exe under Wine on a private Xvfb,
# driven as a user drives it: the right button and the Menu key open it at
# the pointer, Shift+F10 at the focused cell; a click, or the arrows and
# Return, choose. Each option is checked where it shows: Monday first and
# the week numbers as a screen reader reads the grid (msaa_client.exe), the
# 六曜 under each number in a screenshot, Always on Top as the window's
# WS_EX_TOPMOST, Go to Today as the month shown and the focus marker
# (KOYOMI_TODAY=2026-12-15). Then the settings under
# HKEY_CURRENT_USER\Software\Koyomi: each survives a restart, and a value of
# the wrong type gives its default and one line on standard error, the
# other settings kept.
# Usage: menu_wine_test.sh KOYOMI.exe WINE_RUN.sh PREFIX_DIR WINDOW_MESSAGES.exe
#          CALENDAR_GEOMETRY.exe MSAA_CLIENT.exe
#
# The prefix is this test's own: the settings written here never reach the
# other tests' windows.
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
koyomi=$(realpath "$1") wine_run=$2 prefix=$3 messages=$(realpath "$4")
geometry=$(realpath "$5") client=$(realpath "$6")
begin_wine_test "$prefix"
fail() { wine_failed "$@"; }

# KOYOMI_KEEP_SHOTS=DIR keeps the screenshots to look at.
before_wine_cleanup() { [ -z "${KOYOMI_KEEP_SHOTS:-}" ] || cp "$work"/*.png "$KOYOMI_KEEP_SHOTS"/; }
start_wine_session "$wine_run" "$prefix" "$work"
key='HKCU\Software\Koyomi'

# start: koyomi.exe in English with today fixed, once it shows March 2021
# (the form's date); x, y, w, h its client area.
start() {
  start_koyomi_exe "$koyomi" "$messages" C.UTF-8 "March 2021" KOYOMI_TODAY=2026-12-15
  window_geometry
  x=$win_x y=$win_y w=$win_width h=$win_height
}
# reader: what msaa_client.exe hears of the calendar, in $work/reader.
reader() {
  timeout 60 "$wine" "$client" "$@" >"$work/reader" 2>"$work/reader.err" ||
    fail "msaa_client: $(cat "$work/reader.err")"
}
hears() {  # hears ID NAME: the reader's last listing names child ID so
  grep -q "^child $1 [^\"]*name=\"$2\"" "$work/reader" || {
    sed 's/^/  reader: /' "$work/reader" >&2
    fail "the reader never heard child $1 named $2"
  }
}
# The options as laid out, from the model (cells, the 六曜 line, the column).
layout() { read_calendar_geometry "$wine" "$geometry" "$@"; }
shoot() { sleep 0.5; import -display "$DISPLAY" -window root "$work/shot.png"; }
cell() { win_x=$x win_y=$y cell_origin "$1"; }
# menu_opens click|KEYS...: after a right click or the keys (to the
# window, given the input focus as a window manager gives it), a menu is
# open; its top left on the screen in mx, my, its size in mw, mh.
menu_opens() {
  if [ "$1" = click ]; then
    xdotool click 3
  else
    xdotool windowfocus --sync "$wid"
    xdotool key "$@"
  fi
  send wait-menu shown >/dev/null || fail "no menu after $*"
  read -r _ _ mx my mw mh <<<"$(send menu)"
}
# choose N: Shift+F10, then Down N times and Return: the Nth item (1 Go to
# Today, 2 Show Rokuyō, 3 Show Week Numbers, 4 Week Starts on Monday, 5
# Zoom, 6 Follow the Desktop's Colours, 7 Open at Today's Month, 8 Always on
# Top; the arrows pass over separators).
choose() {
  menu_opens shift+F10
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  send wait-menu none >/dev/null || fail "the menu stayed open after Return"
  sleep 0.3
}
# ink_runs GAP: rows of ink, one a line, as runs "TOP BOTTOM"; rows closer
# than GAP are one run (a descender's tip, cut from its letter by smoothing).
ink_runs() {
  awk -v gap="$1" 'NR == 1 || $1 > last + gap {if (NR > 1) print top, last; top = $1} {last = $1}
                   END {if (NR) print top, last}'
}
setting() { registry_value "$key" "$1"; }  # setting NAME: "TYPE VALUE" or "missing"

# ---- No settings: the window as stored. The right button opens the menu
# where the pointer is; Escape closes it and nothing changes.
stop
"$wine" reg delete "$key" /f >/dev/null 2>&1 || true
layout
start
[ "${w}x$h" = 223x252 ] || fail "with no settings the client area is ${w}x$h"
read -r -a c <<<"$(cell 10)"
xdotool mousemove "$((c[0] + 5))" "$((c[1] + 5))"
menu_opens click
[ "$mx $my" = "$((c[0] + 5)) $((c[1] + 5))" ] || fail "the menu opened at $mx $my, not at the pointer"
xdotool key Escape
send wait-menu none >/dev/null || fail "Escape left the menu open"
menu_opens Menu
xdotool key Escape
send wait-menu none >/dev/null || fail "Escape left the menu open"
[ "$(setting WeekStartsOnMonday)" = missing ] || fail "a closed menu wrote a setting"
echo "ok: the right button and the Menu key open the menu, Escape closes it"

# ---- Week Starts on Monday, chosen by the mouse: the fourth of the menu's
# ten lines of text (the separators' light grey is no ink here).
xdotool mousemove "$((c[0] + 5))" "$((c[1] + 5))"
menu_opens click
shoot
# (Inside the menu's frame, which would join every line.)
lines=$(convert "$work/shot.png" -crop "$((mw - 8))x$((mh - 8))+$((mx + 4))+$((my + 4))" +repage \
  -colorspace gray -threshold 50% -negate -scale "1x$((mh - 8))!" -threshold 1% txt:- |
  awk -F'[,:]' '/#FFFFFF|white/ {print $2}' | ink_runs 3)
[ "$(wc -l <<<"$lines")" = 10 ] || fail "the menu shows $(wc -l <<<"$lines") lines of text, not 10"
read -r top bottom <<<"$(sed -n 4p <<<"$lines")"
xdotool mousemove "$((mx + mw / 2))" "$((my + 4 + (top + bottom) / 2))" click 1
send wait-menu none >/dev/null || fail "a click on Week Starts on Monday left the menu open"
xdotool mousemove 1000 700
reader
hears 4 "Monday, 1 March 2021"
hears 45 "Sunday, 11 April 2021"
[ "$(setting WeekStartsOnMonday)" = "REG_DWORD 0x1" ] ||
  fail "WeekStartsOnMonday stored as $(setting WeekStartsOnMonday)"
echo "ok: Week Starts on Monday by a click: March 2021 from Monday 1 March to Sunday 11 April"

# ---- Shift+F10 opens the menu at the focused cell, 30 March (the form's
# date): its left, under it. Show Rokuyō: the window grows by the 六曜
# lines; each shown day's number and 六曜 carry ink, one above the other.
layout --monday
read -r -a c <<<"$(cell 29)"
menu_opens shift+F10
[ "$mx $my" = "${c[0]} $((c[1] + cell_height))" ] ||
  fail "Shift+F10 opened the menu at $mx $my, not under the focused 30 March"
xdotool key Escape
send wait-menu none >/dev/null || fail "Escape left the menu open"
choose 2
layout --monday --rokuyo
window_geometry
x=$win_x y=$win_y
[ "$win_width" = 223 ] && [ "$win_height" -gt 252 ] &&
  [ "$win_height" = "$((252 + cal_height - 236))" ] ||
  fail "with the 六曜 the client area is ${win_width}x$win_height"
h=$win_height
shoot
# Rows of ink in a cell, as runs "TOP BOTTOM" from the cell's top: anything
# darker than the light grey of the other months' cells.
ink_rows() {
  local c
  read -r -a c <<<"$(cell "$1")"
  convert "$work/shot.png" -crop "$((cell_width - 6))x$((cell_height - 6))+$((c[0] + 3))+$((c[1] + 1))" \
    +repage -colorspace gray -threshold 60% -negate -scale "1x$((cell_height - 6))!" \
    -threshold 1% txt:- |
    awk -F'[,:]' '/#FFFFFF|white/ {print $2 + 1}' | ink_runs 1
}
# rokuyo_inks OFFSET: the pixels of the cell's 六曜 line drawn in red,
# blue and black ink, smoothed onto white as the small text is: "R B K".
rokuyo_inks() {
  local c
  read -r -a c <<<"$(cell "$1")"
  convert "$work/shot.png" -crop "${cell_width}x$rokuyo_height+${c[0]}+$((c[1] + rokuyo_top))" \
    +repage -depth 8 txt:- |
    awk -F'[()]' 'NR > 1 {split($2, v, ",")
      if (v[1] == 255 && v[2] == v[3] && v[2] < 160) r++
      else if (v[3] == 255 && v[1] == v[2] && v[1] < 160) b++
      else if (v[1] == v[2] && v[2] == v[3] && v[1] < 160) k++}
      END {print r + 0, b + 0, k + 0}'
}
# Monday 1 March (black), Saturday 6 March (blue), Saturday 20 March (a
# holiday, red), Sunday 28 March (red), Wednesday 31 March (black): number
# and 六曜 apart, the 六曜 in the day's colour alone.
for day in 0:K 5:B 19:R 27:R 30:K; do
  offset=${day%:*} colour=${day#*:}
  read -r r b k <<<"$(rokuyo_inks "$offset")"
  case $colour in
    R) [ "$r" -ge 5 ] && [ "$b" = 0 ] && [ "$k" = 0 ] ;;
    B) [ "$b" -ge 5 ] && [ "$r" = 0 ] && [ "$k" = 0 ] ;;
    K) [ "$k" -ge 5 ] && [ "$r" = 0 ] && [ "$b" = 0 ] ;;
  esac || fail "cell $offset: the 六曜's ink is $r red, $b blue, $k black pixels, not $colour alone"
  runs=$(ink_rows "$offset")
  [ "$(wc -l <<<"$runs")" = 2 ] || fail "cell $offset: ink in $(wc -l <<<"$runs") bands, not 2: $runs"
  read -r n_top n_bottom <<<"$(sed -n 1p <<<"$runs")"
  read -r r_top r_bottom <<<"$(sed -n 2p <<<"$runs")"
  [ "$n_top" -ge "$number_top" ] && [ "$n_bottom" -lt "$((number_top + number_height))" ] ||
    fail "cell $offset: the number's ink $n_top-$n_bottom leaves its line"
  [ "$r_top" -ge "$rokuyo_top" ] && [ "$r_bottom" -lt "$((rokuyo_top + rokuyo_height))" ] ||
    fail "cell $offset: the 六曜's ink $r_top-$r_bottom leaves its line"
  [ "$n_bottom" -lt "$r_top" ] || fail "cell $offset: number and 六曜 overlap"
done
[ "$(setting ShowRokuyo)" = "REG_DWORD 0x1" ] || fail "ShowRokuyo stored as $(setting ShowRokuyo)"
echo "ok: Show Rokuyō by Shift+F10: the window grows, the 六曜 under each number"

# ---- Show Week Numbers: the window grows by the column; a reader hears
# weeks 9 to 14 as the rows' headers; each is drawn.
choose 3
layout --monday --rokuyo --week-numbers
window_geometry
x=$win_x y=$win_y
[ "$win_width" = "$((223 + cal_width - 209))" ] && [ "$win_width" -gt 223 ] &&
  [ "$win_height" = "$h" ] || fail "with week numbers the client area is ${win_width}x$win_height"
w=$win_width
reader
for row in 0 1 2 3 4 5; do
  grep -qxF "child $((46 + row)) rowheader - name=\"Week $((9 + row))\" description=\"\"" \
    "$work/reader" || fail "the reader never heard row $row's header Week $((9 + row))"
done
shoot
for row in 0 1 2 3 4 5; do
  ink=$(convert "$work/shot.png" \
    -crop "${weeks_width}x$cell_height+$((x + cal_left + weeks_left))+$((y + cal_top + grid_top + row * cell_height))" \
    +repage -colorspace gray -threshold 80% txt:- | grep -c '#000000\|black' || true)
  [ "$ink" -ge 10 ] || fail "row $row: no week number drawn ($ink pixels)"
done
[ "$(setting ShowWeekNumbers)" = "REG_DWORD 0x1" ] ||
  fail "ShowWeekNumbers stored as $(setting ShowWeekNumbers)"
echo "ok: Show Week Numbers: Week 9 to Week 14 beside the rows"

# ---- Always on Top: the window's flag, on and stored; also once the
# tooltip, a popup the window owns, has been shown.
[ "$(send topmost)" = "topmost no" ] || fail "on top before it was asked"
read -r -a c <<<"$(cell 19)"
xdotool mousemove "$((c[0] + cell_width / 2))" "$((c[1] + cell_height / 2))"
for _ in $(seq 50); do
  [ "$(send tooltip | cut -d' ' -f2)" = shown ] && break
  sleep 0.1
done
[ "$(send tooltip | cut -d' ' -f2)" = shown ] || fail "no tooltip over 20 March"
xdotool mousemove 1000 700
choose 8
[ "$(send topmost)" = "topmost yes" ] || fail "Always on Top left the window among the others"
[ "$(setting AlwaysOnTop)" = "REG_DWORD 0x1" ] || fail "AlwaysOnTop stored as $(setting AlwaysOnTop)"
echo "ok: Always on Top sets WS_EX_TOPMOST"
shoot
convert "$work/shot.png" -crop "${w}x$h+$x+$y" +repage "$work/set.png"

# ---- Go to Today: December 2026, the focus marker on the 15th, nothing
# selected there.
choose 1
send wait-caption "December 2026" >/dev/null || fail "Go to Today did not show December 2026"
reader
grep -q '^focus [0-9]* name="Tuesday, 15 December 2026"$' "$work/reader" ||
  fail "Go to Today left the focus on $(grep -m1 '^focus' "$work/reader")"
grep -q 'selected.*name="Tuesday, 15 December 2026"' "$work/reader" && fail "Go to Today selected"
echo "ok: Go to Today shows December 2026 with the focus on the 15th"
xdotool mousemove 1000 700
shoot
convert "$work/shot.png" -crop "${w}x$h+$x+$y" +repage "$work/today.png"

# ---- A restart: every setting as it was left, the same picture.
stop
start
[ "${w}x$h" = "$(identify -format '%wx%h' "$work/set.png")" ] ||
  fail "after a restart the client area is ${w}x$h"
[ "$(send topmost)" = "topmost yes" ] || fail "Always on Top lost by a restart"
xdotool mousemove 1000 700
shoot
convert "$work/shot.png" -crop "${w}x$h+$x+$y" +repage "$work/again.png"
differ=$(compare -metric AE "$work/set.png" "$work/again.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "after a restart $differ pixels of the window differ"
# Turned off again, the option is stored as off.
choose 8
[ "$(send topmost)" = "topmost no" ] || fail "Always on Top not turned off"
[ "$(setting AlwaysOnTop)" = "REG_DWORD 0x0" ] || fail "AlwaysOnTop stored as $(setting AlwaysOnTop)"
echo "ok: every setting survives a restart"

# ---- The tooltip and the menu: a day's tooltip hides as the menu opens
# over it; with the menu open, a rest on a day shows none.
read -r -a c <<<"$(cell 19)"
xdotool mousemove "$((c[0] + cell_width / 2))" "$((c[1] + cell_height / 2))"
for _ in $(seq 50); do
  [ "$(send tooltip | cut -d' ' -f2)" = shown ] && break
  sleep 0.1
done
read -r shown tx ty tw th <<<"$(send tooltip | cut -d' ' -f2-)"
[ "$shown" = shown ] || fail "no tooltip over 20 March"
menu_opens shift+F10
sleep 1
[ "$(send tooltip | cut -d' ' -f2)" = hidden ] || fail "the tooltip stayed up under the menu"
shoot
cp "$work/shot.png" "$work/menu-over-tip.png"
# Where the tooltip was within the window, outside the menu: the
# calendar's own picture, as without a menu (set.png), not the tooltip's.
l=$((tx > x ? tx : x)) r=$((tx + tw < x + w ? tx + tw : x + w))
t=$((ty > y ? ty : y)) b=$((ty + th < y + h ? ty + th : y + h))
if [ "$r" -gt "$l" ] && [ "$b" -gt "$t" ] &&
   { [ "$r" -le "$mx" ] || [ "$l" -ge "$((mx + mw))" ] || [ "$b" -le "$my" ] || [ "$t" -ge "$((my + mh))" ]; }; then
  convert "$work/shot.png" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$work/tip-place.png"
  convert "$work/set.png" -crop "$((r - l))x$((b - t))+$((l - x))+$((t - y))" +repage "$work/tip-was.png"
  differ=$(compare -metric AE "$work/tip-place.png" "$work/tip-was.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "the tooltip's place shows $differ pixels other than the calendar's"
else
  fail "the tooltip ($tx $ty ${tw}x$th) lay under the menu ($mx $my ${mw}x$mh) or outside the window"
fi
xdotool mousemove "$((c[0] + cell_width / 2 + 3))" "$((c[1] + cell_height / 2 + 2))"
sleep 2
[ "$(send tooltip | cut -d' ' -f2)" = hidden ] || fail "a tooltip came up under the open menu"
xdotool key Escape
send wait-menu none >/dev/null || fail "Escape left the menu open"
xdotool mousemove 1000 700
echo "ok: the day's tooltip hides when the menu opens, and none shows under it"

# ---- The menu as MSAA gives it to a reader: the system's own object for
# its "#32768" window (the menu is the system's; koyomi answers nothing for
# it). Where that object holds the items (Windows' menu proxy), the default
# action on Show Week Numbers does what a click does: the menu closes and
# the column goes. Wine 8 gives only a plain client object, no items, and
# E_NOTIMPL for the action: then that is all there is to check.
menu_opens shift+F10
timeout 60 "$wine" "$client" menu >"$work/menu-reader" 2>"$work/reader.err" ||
  fail "msaa_client menu: $(cat "$work/reader.err")"
grep -qx 'menu hr=0x00000000' "$work/menu-reader" || fail "no MSAA object for the menu: $(cat "$work/menu-reader")"
item=$(sed -n 's/^item \([0-9]*\) .* name="Show Week Numbers.*"$/\1/p' "$work/menu-reader")
if [ -n "$item" ]; then
  timeout 60 "$wine" "$client" menu default "$item" >"$work/menu-reader" 2>"$work/reader.err" ||
    fail "msaa_client menu default: $(cat "$work/reader.err")"
  grep -qx "default $item hr=0x00000000" "$work/menu-reader" ||
    fail "the default action on Show Week Numbers failed: $(cat "$work/menu-reader")"
  send wait-menu none >/dev/null || fail "the default action left the menu open"
  [ "$(setting ShowWeekNumbers)" = "REG_DWORD 0x0" ] || fail "the default action left ShowWeekNumbers $(setting ShowWeekNumbers)"
  choose 3
  echo "ok: MSAA's default action on a menu item chooses it and closes the menu"
else
  grep -qx 'children 0' "$work/menu-reader" || fail "menu items without names: $(cat "$work/menu-reader")"
  xdotool key Escape
  send wait-menu none >/dev/null || fail "Escape left the menu open"
  echo "ok: the menu's MSAA object is the system's; it holds no items here: $(tr '\n' ' ' <"$work/menu-reader")"
fi

# ---- Open at Today's Month, by Shift+F10, Down and Return: stored, and a
# restart shows today's month (December 2026) with the focus marker on
# today and nothing selected; by a click it goes off again.
choose 7
[ "$(setting OpenAtToday)" = "REG_DWORD 0x1" ] || fail "OpenAtToday stored as $(setting OpenAtToday)"
stop
start_koyomi_exe "$koyomi" "$messages" C.UTF-8 "December 2026" KOYOMI_TODAY=2026-12-15
window_geometry
x=$win_x y=$win_y w=$win_width h=$win_height
reader
grep -q '^focus [0-9]* name="Tuesday, 15 December 2026"$' "$work/reader" ||
  fail "Open at Today's Month left the focus on $(grep -m1 '^focus' "$work/reader")"
grep -qx 'selection none' "$work/reader" || fail "Open at Today's Month selected $(grep -m1 '^selection' "$work/reader")"
xdotool mousemove 1000 700
shoot
# The picture Go to Today gave: today's month, the marker on today, no
# selection.
convert "$work/shot.png" -crop "${w}x$h+$x+$y" +repage "$work/opened.png"
differ=$(compare -metric AE "$work/today.png" "$work/opened.png" null: 2>&1 || true)
[ "$differ" = 0 ] || fail "Open at Today's Month: $differ pixels differ from Go to Today's picture"
read -r -a c <<<"$(cell 15)"
xdotool mousemove "$((c[0] + 5))" "$((c[1] + 5))"
menu_opens click
shoot
lines=$(convert "$work/shot.png" -crop "$((mw - 8))x$((mh - 8))+$((mx + 4))+$((my + 4))" +repage \
  -colorspace gray -threshold 50% -negate -scale "1x$((mh - 8))!" -threshold 1% txt:- |
  awk -F'[,:]' '/#FFFFFF|white/ {print $2}' | ink_runs 3)
read -r top bottom <<<"$(sed -n 7p <<<"$lines")"
xdotool mousemove "$((mx + mw / 2))" "$((my + 4 + (top + bottom) / 2))" click 1
send wait-menu none >/dev/null || fail "a click on Open at Today's Month left the menu open"
xdotool mousemove 1000 700
[ "$(setting OpenAtToday)" = "REG_DWORD 0x0" ] || fail "OpenAtToday stored as $(setting OpenAtToday) after a click"
echo "ok: Open at Today's Month: stored, and a restart opens on today with nothing selected"

# ---- A value of the wrong type: its default, one line, the others kept
# and the value left as it was.
stop
"$wine" reg add "$key" /v ShowWeekNumbers /t REG_SZ /d maybe /f >/dev/null 2>&1 ||
  fail "could not store the wrong value"
start
layout --monday --rokuyo
[ "${w}x$h" = "223x$((252 + cal_height - 236))" ] ||
  fail "with ShowWeekNumbers=\"maybe\" the client area is ${w}x$h"
reader
hears 4 "Monday, 1 March 2021"
expected='koyomi: the setting ShowWeekNumbers in '\''HKEY_CURRENT_USER\Software\Koyomi'\'' is '\''maybe'\'', not true or false; it stays off'
[ "$(tr -d '\r' <"$work/koyomi.out")" = "$expected" ] ||
  fail "standard error was not the one line: $(cat "$work/koyomi.out")"
[ "$(setting ShowWeekNumbers)" = "REG_SZ maybe" ] || fail "the wrong value was overwritten"
echo "ok: a value of the wrong type gives its default and one line, the others kept"
# The same line in the window, where a user of a program started from the
# Start menu sees it: a pale band (#FFF4CE) over the calendar's foot, with
# text; a click on it dismisses it, the days under it left unselected.
notice_pixels() {
  convert "$work/shot.png" -crop "$((cal_width - 2))x1+$((x + cal_left + 1))+$((y + cal_top + cal_height - 3))" \
    +repage -depth 8 txt:- | grep -c '#FFF4CE' || true
}
xdotool mousemove 1000 700
shoot
cp "$work/shot.png" "$work/notice.png"
[ "$(notice_pixels)" -ge "$((cal_width - 4))" ] || fail "no notice in the window ($(notice_pixels) pixels)"
ink=$(convert "$work/shot.png" -crop "$((cal_width - 10))x40+$((x + cal_left + 5))+$((y + cal_top + cal_height - 44))" \
  +repage -colorspace gray -threshold 40% txt:- | grep -c '#000000\|black' || true)
[ "$ink" -ge 30 ] || fail "the notice holds no text ($ink pixels of ink)"
xdotool mousemove "$((x + cal_left + cal_width / 2))" "$((y + cal_top + cal_height - 6))" click 1
xdotool mousemove 1000 700
shoot
[ "$(notice_pixels)" = 0 ] || fail "a click on the notice left it shown"
reader
grep -qx 'selection none' "$work/reader" && fail "the click on the notice cleared the selection"
grep -q '^selection [0-9]* name="Tuesday, 30 March 2021"$' "$work/reader" ||
  fail "the click on the notice selected $(grep -m1 '^selection' "$work/reader")"
# Mended: no notice at the next start.
stop
"$wine" reg add "$key" /v ShowWeekNumbers /t REG_DWORD /d 0 /f >/dev/null 2>&1 ||
  fail "could not mend the value"
start
xdotool mousemove 1000 700
shoot
cp "$work/shot.png" "$work/mended.png"
[ "$(notice_pixels)" = 0 ] || fail "the notice came again with the value mended"
[ -s "$work/koyomi.out" ] && fail "with the value mended koyomi said: $(cat "$work/koyomi.out")"
echo "ok: the wrong value's line shows in the window until a click, and not once mended"
stop
