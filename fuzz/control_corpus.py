#!/usr/bin/env python3
"""Writes control_fuzzer's seed corpus: short sequences of what a user and a
screen reader do with the calendar, in the harness's input form (see
control_fuzzer.cpp). The control starts as the window has it: 209 x 236,
March 2021, 30 March selected, today 7 March 2021.

Run from anywhere: python3 fuzz/control_corpus.py. The regression-* seeds
are inputs that once failed, in their shortest form; other files in the
folder are left alone.
"""
import datetime
import pathlib
import struct

# Operations, in the harness's order.
(DOWN, MOVE, UP, LEAVE, REPEAT, WHEEL, KEY, SIZE, DATE, TODAY, LANGUAGE, READER_ACTION,
 CLICK_CELL, DISPLAY_MODE, ZOOM_OUT, PAGE_PREVIOUS, PAGE_NEXT, FIRST_DAY, WEEKS, MIN_YEAR,
 MAX_YEAR, SELECTION_MODE, SHOW_DAY_NAMES, HAS_FOCUS, SHOWN_MONTH, TODAY_CHANGED,
 READER_HIT_TEST, ZOOM_IN, ACTIVATE, FOCUS_CELL, SELECT_CELL) = range(31)
(LEFT, RIGHT, KEY_UP, KEY_DOWN, PAGE_UP, PAGE_DOWN, ENTER, SPACE, HOME, END, CTRL_UP,
 CTRL_DOWN) = range(12)
# Parts for ACTIVATE.
NONE, PART_CAPTION, PREVIOUS, NEXT, CELL = range(5)

# Day arguments.
BEFORE_YEAR_1, FIRST_DAY_, LAST_DAY, AFTER_9999 = 0, 1, 2, 3


def day_2021(month, day):
    """The day argument of a day of 2021 up to mid-August."""
    return 9 + (datetime.date(2021, month, day) - datetime.date(2020, 12, 31)).days


def coordinate(value):
    if 0 <= value < 240:
        return bytes([value])
    return bytes([243]) + struct.pack('<i', value)


def small(value):
    return bytes([value + 8])


def point(x, y):
    return coordinate(x) + coordinate(y)


def click(x, y):
    return bytes([DOWN]) + point(x, y) + bytes([UP])


def key(k):
    return bytes([KEY, k])


# The window's layout at 209 x 236: the buttons' centres, the caption, the
# centre of month cell (column, row) and of year or decade cell (column, row).
NEXT_BUTTON = (193, 20)
PREVIOUS_BUTTON = (169, 20)
CAPTION = (60, 20)


def month_cell(column, row):
    return (3 + 29 * column + 14, 64 + 28 * row + 14)


def year_cell(column, row):
    return (52 * column + 26, 40 + 65 * row + 32)


NOTCH_AWAY, NOTCH_TOWARDS = 135, 105

SEEDS = {
    'start-and-paint': bytes([TODAY_CHANGED]),
    'page-with-the-buttons': click(*NEXT_BUTTON) + click(*NEXT_BUTTON) + click(*PREVIOUS_BUTTON),
    'hold-a-paging-button': bytes([DOWN]) + point(*NEXT_BUTTON) + bytes([REPEAT, REPEAT, UP]),
    'wheel-notches-and-halves': bytes([WHEEL, NOTCH_AWAY, WHEEL, NOTCH_TOWARDS, WHEEL, 120 + 8,
                                       WHEEL, 120 + 7]),
    'zoom-out-and-back-in': click(*CAPTION) + click(*CAPTION) + click(*year_cell(1, 1)) +
    click(*year_cell(3, 0)),
    'select-clear-and-other-month': click(*month_cell(6, 2)) + click(*month_cell(6, 2)) +
    click(*month_cell(0, 0)),
    'keys-move-and-page': bytes([HAS_FOCUS, 1]) + key(RIGHT) + key(KEY_DOWN) + key(LEFT) +
    key(KEY_UP) + key(PAGE_DOWN) + key(PAGE_UP) + key(ENTER) + key(SPACE),
    'hover-a-holiday-then-page': bytes([MOVE]) + point(*month_cell(6, 2)) + key(PAGE_DOWN) +
    bytes([LEAVE]),
    'japanese-and-back': bytes([LANGUAGE, 1]) + key(PAGE_DOWN) + click(*CAPTION) +
    bytes([LANGUAGE, 0]),
    'first-month-of-year-1': bytes([DATE, FIRST_DAY_]) + key(PAGE_UP) + key(LEFT) +
    click(*CAPTION) + click(*CAPTION) + key(PAGE_UP),
    'last-month-of-9999': bytes([DATE, LAST_DAY]) + key(PAGE_DOWN) + key(RIGHT) +
    click(*CAPTION) + click(*CAPTION) + key(PAGE_DOWN),
    'dates-it-cannot-show': bytes([DATE, BEFORE_YEAR_1, DATE, AFTER_9999, DATE, 4, DATE, 5]),
    'reader-presses-caption-button-cell': bytes([READER_ACTION]) + small(2) +
    bytes([READER_ACTION]) + small(0) + bytes([READER_ACTION]) + small(5) +
    bytes([READER_HIT_TEST]) + point(*month_cell(2, 3)),
    'window-sizes': bytes([SIZE]) + point(223, 252) + bytes([SIZE]) + point(0, 0) +
    bytes([SIZE]) + point(20, 20) + bytes([SIZE]) + point(209, 236),
    'today-moves-at-midnight': bytes([TODAY_CHANGED, TODAY, day_2021(3, 8), TODAY_CHANGED]),
    'monday-first-four-weeks': bytes([FIRST_DAY, 1, WEEKS]) + small(4) + key(PAGE_DOWN),
    'home-end-and-zoom-keys': bytes([HAS_FOCUS, 1]) + key(HOME) + key(END) + key(CTRL_UP) +
    key(HOME) + key(CTRL_UP) + key(END) + key(CTRL_DOWN) + key(CTRL_DOWN) + key(CTRL_DOWN),
    'activate-each-part': bytes([ACTIVATE, NEXT]) + small(-1) + bytes([ACTIVATE, CELL]) +
    small(20) + bytes([ACTIVATE, PART_CAPTION]) + small(-1) + bytes([ZOOM_IN]),
    'reader-focuses-and-selects-cells': bytes([FOCUS_CELL]) + small(20) + bytes([SELECT_CELL, 1]) +
    small(41) + bytes([SELECT_CELL, 0]) + small(12) + bytes([ZOOM_OUT, FOCUS_CELL]) + small(5),
    # Inputs that once failed, in their shortest form.
    'regression-wheel-delta-int-min': bytes([WHEEL, 240, WHEEL, 240]),
    'regression-hover-after-day-names-hidden': bytes([MOVE]) + point(191, 147) +
    bytes([SHOW_DAY_NAMES, 0]),
    'regression-press-without-move': click(*month_cell(6, 2)),
    'regression-smaller-than-the-header': bytes([SIZE]) + point(20, 10) + bytes([SIZE]) +
    point(0, 0),
    'year-limits': bytes([MIN_YEAR]) + struct.pack('<i', 2020) + bytes([MAX_YEAR]) +
    struct.pack('<i', 2022) + click(*CAPTION) + click(*CAPTION) + key(PAGE_DOWN),
}


def main():
    folder = pathlib.Path(__file__).resolve().parent / 'corpus' / 'control_fuzzer'
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)


if __name__ == '__main__':
    main()
