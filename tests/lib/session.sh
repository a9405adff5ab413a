# What the end-to-end tests of both faces share, sourced by their scripts: a
# private X server and finding the window (scripts/session.sh, which the
# screenshots' script shares), a private session bus, an accessibility bus,
# a window manager's close request, a private locale, where the calendar's
# parts lie and what colour its day numbers are drawn in, and the Wine
# session koyomi.exe runs in. The sourcing script defines fail MESSAGE
# (report and exit non-zero); nothing here runs on being sourced.
koyomi_test_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$koyomi_test_lib/../../scripts/session.sh"

# in_private_session_bus [--own-home] ARGUMENTS...: runs the sourcing script
# again with ARGUMENTS under a session bus of its own (dbus-run-session),
# unless it already runs under one: nothing of the desktop the test runs on
# (its accessibility bus, a screen reader, its speech) can see or answer it.
# With --own-home everything of the user's lies under a work folder of the
# test's own, set before the bus starts so that what the bus starts on
# demand sees it too: the runtime directory and HOME, with XDG_CONFIG_HOME,
# XDG_CACHE_HOME and XDG_DATA_HOME in it; the run under the bus finds the
# folder in session_work. Call first.
in_private_session_bus() {
  local own_home=
  [ "${1:-}" = --own-home ] && { own_home=1; shift; }
  if [ -n "${KOYOMI_PRIVATE_SESSION_BUS:-}" ]; then
    session_work=$KOYOMI_PRIVATE_SESSION_BUS
    return 0
  fi
  local work=private
  if [ -n "$own_home" ]; then
    work=$(mktemp -d)
    chmod 700 "$work"
    export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
    mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
  fi
  KOYOMI_PRIVATE_SESSION_BUS=$work exec dbus-run-session -- "$0" "$@"
}

# start_accessibility_bus WORK: the AT-SPI bus launcher on the session bus,
# waited for until it owns its name (asking the bus for its address earlier
# has the session bus start a second launcher); its pid in bus_pid, its log
# in WORK/bus.log. Qt looks for the bus once, at start: start it first.
start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$1/bus.log" &
  bus_pid=$!
  local _
  for _ in $(seq 100); do
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && return 0
    sleep 0.05
  done
  fail "no accessibility bus: $(cat "$1/bus.log")"
}

# prepare_wine_prefix WINE_RUN PREFIX: the tests' Wine prefix, made by their
# wrapper WINE_RUN when missing (with its fonts and font links), and none of
# its Wine processes left: they run without a display, and a koyomi.exe
# started beside them would join their desktop and never reach the Xvfb.
prepare_wine_prefix() {
  local wineserver=${KOYOMI_WINESERVER:-/usr/lib/wine/wineserver}
  KOYOMI_WINE_GUI=0 "$1" "$2" cmd.exe /c exit
  WINEPREFIX=$2 "$wineserver" -k 2>/dev/null || true
  WINEPREFIX=$2 "$wineserver" -w
}

# window_geometry: the client area of window wid on the screen, in win_x,
# win_y (its top left), win_width and win_height.
window_geometry() {
  local info
  info=$(xwininfo -id "$wid")
  win_width=$(awk '/^  Width:/ {print $2}' <<<"$info")
  win_height=$(awk '/^  Height:/ {print $2}' <<<"$info")
  win_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  win_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
}

# close_window WID: asks the window to close as a window manager's close
# button does (WM_DELETE_WINDOW); non-zero when it does not take the request.
close_window() {
  /usr/bin/python3 "$koyomi_test_lib/wm_close.py" "$1"
}

# build_locale DIR LOCALE: LOCALE (such as ja_JP.UTF-8) built into DIR/LOCALE
# for LOCPATH=DIR: the C library has none but the ones generated on the
# machine, and the tests generate nothing outside their own folder.
build_locale() {
  local dir=$1 locale=$2
  mkdir -p "$dir"
  localedef -i "${locale%.UTF-8}" -f UTF-8 "$dir/$locale" 2>/dev/null ||
    [ -e "$dir/$locale/LC_CTYPE" ] ||
    fail "localedef could not build $locale (package locales)"
}

# read_calendar_geometry COMMAND...: where the main form's calendar lays out
# its parts, as COMMAND (the calendar_geometry program, or wine running it)
# prints them from the model: cal_left, cal_top, cal_width, cal_height (the
# control in the client area); grid_left, grid_top, cell_width, cell_height
# (the first day cell in the control); names_top, names_height (the day-name
# row); prev_x, prev_y, next_x, next_y (the paging buttons' centres);
# number_top, number_height, rokuyo_top, rokuyo_height (a cell's number and
# 六曜 lines, from the cell's top); weeks_left, weeks_width (the week-number
# column in the control). Options given to calendar_geometry (--rokuyo,
# --week-numbers, --monday) are laid out as the context menu sets them.
read_calendar_geometry() {
  local out line status=0 err
  err=$(mktemp)
  out=$("$@" 2>"$err") || status=$?
  out=${out//$'\r'/}
  if [ "$status" -ne 0 ]; then
    fail "asked '$*' for the calendar's layout: exit status $status," \
      "standard output '$out', standard error '$(tr -d '\r' <"$err")'"
  fi
  rm -f "$err"
  while read -r -a line; do
    case ${line[0]} in
      calendar) cal_left=${line[1]} cal_top=${line[2]} cal_width=${line[3]} cal_height=${line[4]} ;;
      cell) grid_left=${line[1]} grid_top=${line[2]} cell_width=${line[3]} cell_height=${line[4]} ;;
      day_names) names_top=${line[1]} names_height=${line[2]} ;;
      buttons) prev_x=${line[1]} prev_y=${line[2]} next_x=${line[3]} next_y=${line[4]} ;;
      number) number_top=${line[2]} number_height=${line[4]} ;;
      rokuyo) rokuyo_top=${line[2]} rokuyo_height=${line[4]} ;;
      weeks) weeks_left=${line[1]} weeks_width=${line[2]} ;;
    esac
  done <<<"$out"
  [ -n "${cell_height:-}" ] && [ -n "${next_y:-}" ] ||
    fail "asked '$*' for the calendar's layout: it said '$out'"
}

# cell_origin OFFSET: the screen position of the top left of the month
# view's cell OFFSET days after its first, for window wid at win_x, win_y.
cell_origin() {
  echo "$((win_x + cal_left + grid_left + $1 % 7 * cell_width))" \
    "$((win_y + cal_top + grid_top + $1 / 7 * cell_height))"
}

# cell_ink SHOT OFFSET COLOUR: the pixels of COLOUR (RRGGBB) in screenshot
# SHOT within the month view's cell OFFSET days after its first, for window
# wid at win_x, win_y.
cell_ink() {
  local c
  read -r -a c <<<"$(cell_origin "$2")"
  convert "$1" -crop "${cell_width}x$cell_height+${c[0]}+${c[1]}" +repage txt:- |
    grep -c "#$3" || true
}

# expect_ink SHOT WHAT OFFSET COLOUR: in screenshot SHOT the number of the
# cell OFFSET days on is drawn in COLOUR alone (a dozen pixels or more of it,
# none of the other inks: red, blue, black); prints "ok: WHAT #COLOUR".
# Exact colours, no tolerance: a pure ink shows only where a glyph covers a
# pixel whole, which any processor and font smoothing draw the same, and
# even a "1" covers more than a dozen. A number in the wrong ink leaves none
# of this one and some of another, a missing number none at all.
expect_ink() {
  local n other
  n=$(cell_ink "$1" "$3" "$4")
  [ "$n" -ge 12 ] || fail "$2: $n pixels of #$4"
  for other in FF0000 0000FF 000000; do
    [ "$other" = "$4" ] && continue
    n=$(cell_ink "$1" "$3" "$other")
    [ "$n" -eq 0 ] || fail "$2: $n stray pixels of #$other"
  done
  echo "ok: $2 #$4"
}

# cell_contrast SHOT OFFSET: how well the number of the cell OFFSET days on
# reads in screenshot SHOT, for window wid at win_x, win_y: its number line,
# 3 pixels in from the cell's sides (clear of a ring or a frame there), has
# the cell's background as its commonest colour and the number's ink as the
# next; prints "RATIO BACKGROUND INK", the WCAG contrast ratio to two places
# and both colours as RRGGBB.
cell_contrast() {
  local c
  read -r -a c <<<"$(cell_origin "$2")"
  convert "$1" -crop "$((cell_width - 6))x$((number_height - 6))+$((c[0] + 3))+$((c[1] + number_top + 3))" \
    +repage -depth 8 txt:- |
    awk 'function digit(h, i) { return index("0123456789ABCDEF", substr(h, i, 1)) - 1 }
         function byte(h, i) { return digit(h, i) * 16 + digit(h, i + 1) }
         function lin(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : exp(2.4 * log((v + 0.055) / 1.055)) }
         function lum(h) { return 0.2126 * lin(byte(h, 1)) + 0.7152 * lin(byte(h, 3)) + 0.0722 * lin(byte(h, 5)) }
         match($0, /#[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]/) { n[substr($0, RSTART + 1, 6)]++ }
         END {
           for (h in n) if (n[h] > n[bg]) bg = h
           for (h in n) if (h != bg && n[h] > n[ink]) ink = h
           if (ink == "") { print "0 " bg " none"; exit }
           a = lum(bg) + 0.05; b = lum(ink) + 0.05
           printf "%.2f %s %s\n", (a > b ? a / b : b / a), bg, ink
         }'
}

# expect_today_readable SHOT WHAT OFFSET [RING]: in screenshot SHOT today's
# cell OFFSET days on lies on #0078D7, its number reads there at 4.5:1 or
# more, and the day's colour RING (RRGGBB: a Sunday's red) still shows in
# the cell, a ring's worth of it; with no RING, neither red nor blue does.
expect_today_readable() {
  local shot=$1 what=$2 offset=$3 ring=${4:-} measured n colour
  read -r -a measured <<<"$(cell_contrast "$shot" "$offset")"
  [ "${measured[1]}" = 0078D7 ] || fail "$what: today's cell on #${measured[1]}, not #0078D7"
  awk -v r="${measured[0]}" 'BEGIN { exit !(r >= 4.5) }' ||
    fail "$what: today's number #${measured[2]} on #${measured[1]} reads at ${measured[0]}:1"
  if [ -n "$ring" ]; then
    n=$(cell_ink "$shot" "$offset" "$ring")
    [ "$n" -ge $((4 * cell_height)) ] || fail "$what: $n pixels of the day's #$ring"
  else
    for colour in FF0000 0000FF; do
      n=$(cell_ink "$shot" "$offset" "$colour")
      [ "$n" -eq 0 ] || fail "$what: $n stray pixels of #$colour"
    done
  fi
  echo "ok: $what: #${measured[2]} on #${measured[1]}, ${measured[0]}:1${ring:+, #$ring kept}"
}

# same_but_cell BEFORE AFTER OFFSET: the calendar control's pictures BEFORE
# and AFTER (cut to the control, cal_width x cal_height) are the same pixel
# for pixel outside the month view's cell OFFSET days on; prints how many
# pixels differ there, non-zero elsewhere.
same_but_cell() {
  local left=$((grid_left + $3 % 7 * cell_width)) top=$((grid_top + $3 / 7 * cell_height)) f
  local mask="rectangle $left,$top $((left + cell_width - 1)),$((top + cell_height - 1))"
  for f in "$1" "$2"; do convert "$f" -fill '#FF00FF' -draw "$mask" "$f.masked.png"; done
  f=$(compare -metric AE "$1.masked.png" "$2.masked.png" null: 2>&1 || true)
  rm -f "$1.masked.png" "$2.masked.png"
  echo "$f"
  [ "$f" = 0 ]
}

# begin_wine_test PREFIX_DIR: what each test of koyomi.exe under Wine starts
# with: wine and wineserver (KOYOMI_WINE and KOYOMI_WINESERVER name others),
# a work folder of its own (work), and at exit, after the test's own
# before_wine_cleanup when it defines one, the prefix's wineserver stopped,
# the X server (xvfb_pid) killed and the folder removed.
begin_wine_test() {
  wine_test_prefix=$1
  wine=${KOYOMI_WINE:-/usr/lib/wine/wine64}
  wineserver=${KOYOMI_WINESERVER:-/usr/lib/wine/wineserver}
  work=$(mktemp -d)
  xvfb_pid=
  trap end_wine_test EXIT
}
end_wine_test() {
  if declare -F before_wine_cleanup >/dev/null; then before_wine_cleanup || true; fi
  WINEPREFIX=$wine_test_prefix "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}

# wine_failed MESSAGE: a Wine test's failure, told with what koyomi.exe
# printed (the session's koyomi.out); exits non-zero. Tests define fail as it.
wine_failed() {
  echo "FAIL: $*" >&2
  [ -s "$work/koyomi.out" ] && sed 's/^/  koyomi: /' "$work/koyomi.out" >&2
  exit 1
}

# stop: every Wine process of the session's prefix ended, and waited for.
stop() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}

# send CASE...: window_messages.exe (the test's messages) run with CASE...,
# its lines (UTF-8 in and out) without their carriage returns.
send() { LANG=C.UTF-8 "$wine" "$messages" "$@" | tr -d '\r'; }

# registry_value KEY NAME: NAME's type and value under KEY in the prefix's
# registry ("REG_DWORD 0x1"), "missing" when it is not there.
registry_value() {
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v n="$2" '$1 == n {$1 = ""; sub(/^ /, ""); print; found = 1} END {if (!found) print "missing"}'
}

# start_wine_session WINE_RUN PREFIX WORK: what koyomi.exe runs in under the
# tests: the Wine prefix ready (prepare_wine_prefix), private Japanese and
# German locales in WORK/locale (Wine takes its locale from the host's C
# library),
# a private Xvfb of 1024 x 768 (xvfb_pid), the Wine settings exported and
# the host's locale overrides unset, so that LANG alone chooses. The caller
# ends the prefix's Wine processes and the Xvfb at its exit.
start_wine_session() {
  prepare_wine_prefix "$1" "$2"
  build_locale "$3/locale" ja_JP.UTF-8
  build_locale "$3/locale" de_DE.UTF-8
  start_xvfb "$3" 1024x768x24
  export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  unset LC_ALL LC_MESSAGES LC_CTYPE
  wine_work=$3
}

# start_koyomi_exe KOYOMI.exe WINDOW_MESSAGES.exe LANG CAPTION [VARIABLE=VALUE...]:
# koyomi.exe started in the Wine session under LANG with the variables
# given; returns once its window "V1.0" is shown (wid) and its calendar,
# asked as a screen reader asks, names CAPTION. Its pid is in koyomi_pid,
# its output in the session's folder, koyomi.out.
start_koyomi_exe() {
  local koyomi=$1 messages=$2 lang=$3 caption=$4
  shift 4
  env LANG="$lang" LOCPATH="$wine_work/locale" "$@" "${KOYOMI_WINE:-/usr/lib/wine/wine64}" \
    "$koyomi" >"$wine_work/koyomi.out" 2>&1 &
  koyomi_pid=$!
  find_window 60 || fail "no window titled V1.0: $(cat "$wine_work/koyomi.out")"
  LANG=C.UTF-8 "${KOYOMI_WINE:-/usr/lib/wine/wine64}" "$messages" wait-caption "$caption" \
    >/dev/null ||
    fail "the calendar never named $caption: $(cat "$wine_work/koyomi.out")"
}

# check_today_on_every_kind_of_day AWAY_X AWAY_Y: with the caller's start
# TODAY (the program with today fixed, its window found), shoot FILE (the
# screen in WORK/shot.png, the control cut from it into FILE) and stop, and
# the layout read (read_calendar_geometry): today on a Sunday, a Saturday,
# a holiday and a weekday of March 2021 reads at 4.5:1 with the day's colour
# kept, before and after a click selects it, and the start-up picture
# equals the one with today off the grid outside today's cell. The pointer
# rests at AWAY_X, AWAY_Y for the pictures, clear of the window.
check_today_on_every_kind_of_day() {
  local away_x=$1 away_y=$2 today offset ring what differ frame c
  # Today off the shown grid: every cell as the plain rules colour it.
  start 2021-07-09
  shoot "$work/plain.png"
  stop
  # The grid of March 2021 starts on Sunday 28 February (offset 0).
  while read -r today offset ring what; do
    [ "$ring" = none ] && ring=
    start "$today"
    shoot "$work/today.png"
    expect_today_readable "$work/shot.png" "$what $today" "$offset" "$ring"
    differ=$(same_but_cell "$work/plain.png" "$work/today.png" "$offset") ||
      fail "$what $today: $differ pixels differ outside today's cell"
    echo "ok: $what $today: the rest of the start-up picture unchanged"
    # A click selects today (its inner frame) and puts the focus marker on
    # it; the pointer goes away again, so the picture is the cell's own.
    read -r -a c <<<"$(cell_origin "$offset")"
    xdotool mousemove "$((c[0] + cell_width / 2))" "$((c[1] + cell_height / 2))" click 1
    xdotool mousemove "$away_x" "$away_y"
    shoot "$work/selected.png"
    # The selection's inner frame, 2 pixels in from the cell's left side.
    frame=$(convert "$work/shot.png" -format "%[hex:p{$((c[0] + 2)),$((c[1] + cell_height / 2))}]" info:)
    [ "$frame" = FFFFFF ] || fail "$what $today: no selection frame after a click (#$frame)"
    expect_today_readable "$work/shot.png" "$what $today, selected" "$offset" "$ring"
    stop
  done <<'CASES'
2021-03-21 21 FF0000 Sunday
2021-03-27 27 0000FF Saturday
2021-03-20 20 FF0000 Vernal Equinox Day, Saturday
2021-03-17 17 none Wednesday
CASES
}

# luminance_below RRGGBB LIMIT: whether the colour's relative luminance
# (WCAG's, 0 to 1) is below LIMIT.
luminance_below() {
  awk -v h="$1" -v limit="$2" '
    function digit(i) { return index("0123456789ABCDEF", substr(h, i, 1)) - 1 }
    function lin(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : exp(2.4 * log((v + 0.055) / 1.055)) }
    BEGIN {
      l = 0.2126 * lin(digit(1) * 16 + digit(2)) + 0.7152 * lin(digit(3) * 16 + digit(4))
      l += 0.0722 * lin(digit(5) * 16 + digit(6))
      exit !(l < limit)
    }'
}

# expect_dark_calendar SHOT WHAT: in screenshot SHOT of March 2021 with today
# Sunday the 21st (window wid at win_x, win_y; the layout read), the form's
# margin and the month's fills are dark, every kind of day's number reads at
# 4.5:1 on its fill (cell_contrast), Sundays and holidays in a red, Saturdays
# in a blue, and today lies on #0078D7 ringed in the dark set's red.
expect_dark_calendar() {
  local margin
  margin=$(convert "$1" -crop "1x1+$((win_x + 2))+$((win_y + win_height - 2))" -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -n1)
  luminance_below "${margin#\#}" 0.05 || fail "$2: the form's margin is $margin"
  local offset kind hue measured
  while read -r offset kind hue; do
    read -r -a measured <<<"$(cell_contrast "$1" "$offset")"
    awk -v r="${measured[0]}" 'BEGIN { exit !(r >= 4.5) }' ||
      fail "$2: $kind's number #${measured[2]} on #${measured[1]} reads at ${measured[0]}:1"
    if [ "$kind" = today ]; then
      [ "${measured[1]}" = 0078D7 ] || fail "$2: today on #${measured[1]}"
    else
      luminance_below "${measured[1]}" 0.05 || fail "$2: $kind's fill #${measured[1]} is not dark"
    fi
    case $hue in
      red) awk -v h="${measured[2]}" 'BEGIN { exit !(substr(h, 1, 2) == "FF" && substr(h, 3, 2) < "C0") }' ||
             fail "$2: $kind's #${measured[2]} is not red" ;;
      blue) awk -v h="${measured[2]}" 'BEGIN { exit !(substr(h, 5, 2) == "FF" && substr(h, 1, 2) < "C0") }' ||
              fail "$2: $kind's #${measured[2]} is not blue" ;;
    esac
    echo "ok: $2: $kind #${measured[2]} on #${measured[1]}, ${measured[0]}:1"
  done <<'CASES'
10 weekday -
7 Sunday red
6 Saturday blue
20 holiday red
33 other-month -
35 other-month-Sunday red
21 today -
CASES
  local ring
  ring=$(cell_ink "$1" 21 FF8080)
  [ "$ring" -ge $((4 * cell_height)) ] || fail "$2: today's red ring has $ring pixels"
}

# start_tray WORK: a real XEmbed system tray (trayer, a panel of 24 pixels
# at the screen's top right) on the test's X server, its pid in tray_pid;
# returns once it owns the tray's selection, its panel's X id in tray_panel.
start_tray() {
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
    --transparent false --tint 0x808080 >"$1/tray.log" 2>&1 &
  tray_pid=$!
  tray_panel=$(timeout 10 xdotool search --sync --name '^panel$' | head -n1)
  [ -n "$tray_panel" ] || fail "no tray: $(cat "$1/tray.log")"
}

# docked_icon [SECONDS]: the window docked in the tray (the innermost
# window of at least 16 x 16 in its panel) within SECONDS (default 10), in
# icon_wid, with its place on the screen (icon_x, icon_y, icon_w, icon_h);
# non-zero when none is.
docked_icon() {
  local _ info tries=$((${1:-10} * 10))
  icon_wid=
  for _ in $(seq "$((tries > 0 ? tries : 1))"); do
    icon_wid=$(xwininfo -tree -id "$tray_panel" 2>/dev/null |
      awk '/^ +0x[0-9a-f]+ .* [0-9]+x[0-9]+\+/ {
             if (match($0, /[0-9]+x[0-9]+\+/)) {
               split(substr($0, RSTART, RLENGTH - 1), s, "x")
               if (s[1] >= 16 && s[2] >= 16) id = $1
             }
           } END { print id }')
    [ -n "$icon_wid" ] && xwininfo -id "$icon_wid" 2>/dev/null | grep -q IsViewable && break
    icon_wid=
    sleep 0.1
  done
  [ -n "$icon_wid" ] || return 1
  info=$(xwininfo -id "$icon_wid")
  icon_w=$(awk '/^  Width:/ {print $2}' <<<"$info")
  icon_h=$(awk '/^  Height:/ {print $2}' <<<"$info")
  icon_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  icon_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
}

# no_docked_icon SECONDS: true once nothing is docked in the tray.
no_docked_icon() {
  local _
  for _ in $(seq "$(($1 * 10))"); do
    docked_icon 0 || return 0
    sleep 0.1
  done
  return 1
}

# expect_tray_day SHOT COLOUR WHAT: the docked icon (docked_icon) in SHOT
# shows a page of a calendar in COLOUR (such as FF0000), whatever room the
# tray leaves around it: a bar of it across the top (two or more rows of
# at least 12 of its pixels), a day's number in it below (12 or more of
# its pixels, its figures' smoothed edges within 30 % of it) on white; the
# icon cut out into SHOT.icon.png, eight times as large, to look at.
expect_tray_day() {
  local crop counts bar_rows ink white
  crop="${icon_w}x${icon_h}+${icon_x}+${icon_y}"
  convert "$1" -crop "$crop" +repage -filter point -resize 800% "$1.icon.png"
  # One line a row: the row, its pixels of COLOUR, its white ones.
  counts=$(convert "$1" -crop "$crop" +repage -depth 8 txt:- |
    awk -v r="$((16#${2:0:2}))" -v g="$((16#${2:2:2}))" -v b="$((16#${2:4:2}))" '
    function near(a, b) { return a - b < 77 && b - a < 77 }
    !/^#/ && match($0, /\([0-9]+,[0-9]+,[0-9]+/) {
      split(substr($0, RSTART + 1, RLENGTH - 1), v, ",")
      split($1, at, "[,:]")
      if (near(v[1], r) && near(v[2], g) && near(v[3], b)) hue[at[2]]++
      else if (v[1] >= 224 && v[2] >= 224 && v[3] >= 224) light[at[2]]++
      rows[at[2]] = 1
    }
    END { for (y in rows) print y, hue[y] + 0, light[y] + 0 }' | sort -n)
  bar_rows=$(awk '$2 >= 12 {n++} END {print n + 0}' <<<"$counts")
  ink=$(awk '$2 > 0 && $2 < 12 {n += $2} END {print n + 0}' <<<"$counts")
  white=$(awk '{n += $3} END {print n + 0}' <<<"$counts")
  [ "$bar_rows" -ge 2 ] || fail "$3: the icon has $bar_rows rows of a bar in #$2"
  [ "$ink" -ge 12 ] || fail "$3: the icon's number has $ink pixels of #$2"
  [ "$white" -ge 60 ] || fail "$3: the icon's page has $white white pixels"
  echo "ok: $3: the tray's icon shows a page in #$2 ($bar_rows rows of bar, $ink pixels of number)"
}

# is_viewable WID: whether window WID is on the screen (mapped, viewable).
is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# until_viewable WID yes|no: waits up to 5 s for WID to be shown or not.
until_viewable() {
  local _
  for _ in $(seq 50); do
    if is_viewable "$1"; then [ "$2" = yes ] && return 0
    else [ "$2" = no ] && return 0; fi
    sleep 0.1
  done
  return 1
}

# expect_zoomed SHOT WHAT: in WORK/SHOT.png, with the layout read scaled to
# 200 % (cal_*, the cells, the buttons): the client area of 446 x 504,
# Sunday 28 February red, Saturday 6 March blue, Saturday 20 March (a
# holiday) red and Wednesday 3 March black, at twice the size; each chevron
# one piece.
expect_zoomed() {
  [ "$win_width" = 446 ] && [ "$win_height" = 504 ] ||
    fail "$2: client area ${win_width}x$win_height, not 446x504"
  expect_ink "$work/$1.png" "$2: Sunday 2021-02-28" 0 FF0000
  expect_ink "$work/$1.png" "$2: Saturday 2021-03-06" 6 0000FF
  expect_ink "$work/$1.png" "$2: Wednesday 2021-03-03" 3 000000
  expect_ink "$work/$1.png" "$2: Saturday 2021-03-20, a holiday" 20 FF0000
  expect_whole_chevrons "$1" "$2" 2
}

# expect_whole_chevrons SHOT WHAT FACTOR: in WORK/SHOT.png the ink of each
# paging button, 16 pixels at 100 % about its centre, is one connected shape.
expect_whole_chevrons() {
  local x y n half=$((8 * $3))
  for button in "$prev_x $prev_y" "$next_x $next_y"; do
    read -r x y <<<"$button"
    n=$("$koyomi_test_lib/chevron_pieces.py" "$work/$1.png" \
      "$((2 * half))x$((2 * half))+$((win_x + cal_left + x - half))+$((win_y + cal_top + y - half))")
    [ "$n" = 1 ] || fail "$2: the chevron at $x,$y is in $n pieces"
  done
  echo "ok: $2: chevrons whole"
}

# ---- The Qt program under a private Xvfb, driven as a user drives it.

# begin_xvfb_test: a work folder of the test's own (work) holding the user's
# home (HOME, XDG_CONFIG_HOME; the settings file's path in conf), removed at
# exit (end_xvfb_test) with the programs started in it (app_pid, bus_pid,
# tray_pid, xvfb_pid); English words and the X11 face. The test exports
# KOYOMI_TODAY and starts the X server (start_xvfb "$work").
begin_xvfb_test() {
  work=$(mktemp -d)
  xvfb_pid= app_pid=
  trap end_xvfb_test EXIT
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
  export LANG=C.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
  conf=$XDG_CONFIG_HOME/koyomi/koyomi.conf
  mkdir -p "$HOME"
  if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"; fi
}
end_xvfb_test() {
  local pid
  for pid in "${app_pid:-}" "${bus_pid:-}" "${tray_pid:-}" "${xvfb_pid:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}

# start_koyomi [VARIABLE=VALUE...]: the program $koyomi started with the
# variables given, its standard output and error in $work/out and
# $work/err, its window found (wid, win_*), the pointer rested on it.
start_koyomi() {
  env "$@" "$koyomi" >"$work/out" 2>"$work/err" &
  app_pid=$!
  find_window || fail "no window: $(cat "$work/err")"
  window_geometry
  rest_pointer
}

# koyomi_ended: the program has ended (within 30 s) with status 0.
koyomi_ended() {
  local _ status=0
  for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "koyomi exited with status $status: $(cat "$work/err")"
}

# close_koyomi: its window closed as a window manager's close button does;
# the program ends with status 0.
close_koyomi() {
  find_window 5 || fail "the window is gone"
  close_window "$wid" || fail "no close request sent to window $wid"
  koyomi_ended
}

# rest_pointer: the pointer in the form's margin, on no part of the
# calendar (no hover frame, no tooltip), where it gives the window the keys.
rest_pointer() {
  xdotool mousemove "$((win_x + 3))" "$((win_y + 3))"
  sleep 0.3
}

# koyomi_popup: a shown window of the program's other than its own (wid)
# and its tray icon's (icon_wid): a menu, a tooltip; in popup within 5 s,
# else non-zero.
koyomi_popup() {
  local _ w
  for _ in $(seq 50); do
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
      [ "$w" != "$wid" ] && [ "$((w))" != "$((${icon_wid:-0}))" ] && { popup=$w; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# open_menu HOW: the context menu opened (HOW: click, a right click on the
# day names, the read layout's names_top; else the key HOW, after a click on
# the form's margin gives the window the keys as a user's first click does),
# its window in popup.
open_menu() {
  case $1 in
    click)
      xdotool mousemove "$((win_x + cal_left + 100))" "$((win_y + cal_top + names_top + 5))"
      xdotool click 3 ;;
    *) rest_pointer; xdotool click 1; sleep 0.2; xdotool key "$1" ;;
  esac
  koyomi_popup || fail "no menu after $1"
}

# in_menu KEY...: the keys pressed in the shown popup, which then closes.
in_menu() {
  local _
  xdotool key "$@"
  for _ in $(seq 50); do is_viewable "$popup" || break; sleep 0.1; done
}

# settle_window: the window found again once the menu has done its work, its
# place read (win_*), the pointer rested.
settle_window() {
  find_window 5 || fail "no window after the menu"
  window_geometry
  rest_pointer
  sleep 0.5
}

# choose HOW DOWNS: the menu opened (open_menu HOW), Down pressed DOWNS
# times, then Return; the window settled.
choose() {
  local downs=() _
  open_menu "$1"
  for _ in $(seq "$2"); do downs+=(Down); done
  in_menu "${downs[@]}" Return
  settle_window
}
