"""Reads the running koyomi's accessibility tree over AT-SPI, as a screen
reader would, and checks what it is told about the calendar.

Run by koyomi_atspi_test.sh, which starts the program on a private X server
and accessibility bus; needs Debian's /usr/bin/python3 (pyatspi lives there).

  --probe       only that the tree can be read: the window "V1.0" and a
                focusable control in it (true of every build of the window)
  --language L  en or ja: the full checks, in the window's language, then
                the context menu's items and check marks while it is open,
                each taken by a reader's Press, and the week numbers' cells
                once it has shown them; last, Open at Today's Month chosen
  --opened-at-today L
                the window as Open at Today's Month starts it
"""

import argparse
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The start-up view: March 2021 with 30 March selected (the stored form's
# Date); today is fixed at 10 March by the shell script.
EXPECTED = {
    "en": {
        "caption": "March 2021",
        "previous": "Previous month",
        "next": "Next month",
        "holiday": "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)",
        "today": "Wednesday, 10 March 2021",
        "today_note": "Today",
        "selected": "Tuesday, 30 March 2021",
        "after_right": "Wednesday, 31 March 2021",
        "after_page": "Friday, 30 April 2021",
        "next_caption": "April 2021",
        "year_caption": "2021",
        "june": "June 2021",
        "other_month": "Sunday, 28 February 2021",
        "other_note": "Outside the shown month",
        "menu": ["Go to Today", "Show Rokuyō", "Show Week Numbers", "Week Starts on Monday",
                 "Zoom", "Follow the Desktop's Colours", "Open at Today's Month",
                 "Always on Top", "Show in Notification Area", "Start at Sign-in"],
        "week": "Week {}",
        "follow_screen": "Follow the Screen",
        "july": "July 2024",
        "july_today": "Monday, 15 July 2024, Marine Day (海の日)",
    },
    "ja": {
        "caption": "2021年3月",
        "previous": "前の月",
        "next": "次の月",
        "holiday": "2021年3月20日 土曜日 春分の日",
        "today": "2021年3月10日 水曜日",
        "today_note": "今日",
        "selected": "2021年3月30日 火曜日",
        "after_right": "2021年3月31日 水曜日",
        "after_page": "2021年4月30日 金曜日",
        "next_caption": "2021年4月",
        "year_caption": "2021年",
        "june": "2021年6月",
        "other_month": "2021年2月28日 日曜日",
        "other_note": "表示中の月の外",
        "menu": ["今日へ移動", "六曜を表示", "週番号を表示", "月曜始まり", "拡大",
                 "デスクトップの配色に合わせる", "起動時に今月を表示", "常に手前に表示",
                 "通知領域に表示", "サインイン時に起動"],
        "week": "第{}週",
        "follow_screen": "画面に合わせる",
        "july": "2024年7月",
        "july_today": "2024年7月15日 月曜日 海の日",
    },
}

# The grid of March 2021 starts on Sunday 28 February: 20 March is in row 3,
# column 7 (from 1), cell 20 of 42.
HOLIDAY_ROW, HOLIDAY_COLUMN = 2, 6
CELL_COUNT = 42
# The day cells of the window as painted (see koyomi_xvfb_test.sh).
CELL_WIDTH, CELL_HEIGHT = 29, 28

# What a screen reader follows the focus by.
FOCUS_EVENTS = ("object:state-changed:focused", "focus:", "object:active-descendant-changed")

# Roles the caption may take.
LABEL_ROLES = (pyatspi.ROLE_LABEL, pyatspi.ROLE_HEADING, pyatspi.ROLE_STATIC)

failures = []


def check(condition, message):
    print(("ok: " if condition else "FAIL: ") + message)
    if not condition:
        failures.append(message)
    return condition


def states(accessible):
    return set(accessible.getState().getStates())


def descendants(accessible, depth=0):
    """Every accessible under accessible, depth first; the tree is small."""
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if depth < 8:
            yield from descendants(child, depth + 1)


def dump(accessible, depth=0):
    try:
        names = sorted(pyatspi.stateToString(s) for s in states(accessible))
        print("  " * depth + f"{accessible.getRoleName()} {accessible.name!r} "
              f"{accessible.description!r} {names}")
    except Exception as error:  # a child gone mid-walk
        print("  " * depth + f"<gone: {error}>")
        return
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            dump(child, depth + 1)


def find_application(timeout):
    """koyomi's application object, once it has registered a window."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "koyomi" and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


# What a reader refreshes a name it holds by.
NAME_EVENTS = ("object:property-change:accessible-name",)


def wait_for_focus_events(key, timeout, until=None, renamed=None):
    """Sends key with xdotool and gathers the names of the accessibles that
    report gaining the focus within timeout seconds, or until one named until
    does. With a list for renamed, also the roles and new names of those that
    report a change of name (announced before the focus)."""
    gained = []
    loop = GLib.MainLoop()
    kinds = FOCUS_EVENTS + (NAME_EVENTS if renamed is not None else ())

    def on_event(event):
        if event.type.startswith("object:property-change:accessible-name"):
            renamed.append((event.source.getRole(), event.source.name))
            return
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        # A container may announce the child it moved to instead.
        source = (event.any_data if event.type.startswith("object:active-descendant-changed")
                  else event.source)
        try:
            gained.append(source.name)
        except Exception:
            gained.append(None)
        if until is not None and gained[-1] == until:
            loop.quit()

    pyatspi.Registry.registerEventListener(on_event, *kinds)

    def send():
        subprocess.run(["xdotool", "key", key], check=True)
        return False

    GLib.timeout_add(200, send)
    GLib.timeout_add(int(timeout * 1000), loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_event, *kinds)
    return gained


def probe(app):
    frames = [c for c in descendants(app) if c.name == "V1.0"]
    if not check(len(frames) == 1, 'one window named "V1.0"'):
        return
    controls = [c for c in descendants(frames[0])
                if pyatspi.STATE_FOCUSABLE in states(c)]
    check(len(controls) >= 1, "a focusable control in the window")
    for c in controls:
        print(f"  focusable: {c.getRoleName()} {c.name!r}")
    gained = wait_for_focus_events("Right", 1.5)
    print(f"  focus events after Right: {gained!r}")


def selection_names(accessible):
    """The names of what accessible's Selection interface reports selected,
    None without the interface."""
    try:
        selection = accessible.querySelection()
    except NotImplementedError:
        return None
    return [selection.getSelectedChild(i).name for i in range(selection.nSelectedChildren)]


def period_group(calendar):
    """The calendar's child that holds the shown period's cells."""
    groups = [calendar.getChildAtIndex(i) for i in range(calendar.childCount)]
    groups = [g for g in groups if g is not None and g.getRole() == pyatspi.ROLE_LAYERED_PANE]
    return groups[0] if len(groups) == 1 else None


def full(app, language):
    want = EXPECTED[language]
    calendars = [c for c in descendants(app)
                 if c.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_CALENDAR)]
    if not check(len(calendars) == 1, "one table (or calendar) for the control"):
        return
    calendar = calendars[0]
    # A calendar, not a table: Orca reads a table's whole row at each move.
    check(calendar.getRole() == pyatspi.ROLE_CALENDAR,
          f"the control's role is calendar: {calendar.getRoleName()!r}")
    group = period_group(calendar)
    if check(group is not None, "the cells are in one group, the shown period"):
        check(group.name == want["caption"], f"named after it: {group.name!r}")
        check(group.childCount == CELL_COUNT, f"holding the {CELL_COUNT} days: {group.childCount}")
    parts = list(descendants(calendar))
    cells = [c for c in parts if c.getRole() == pyatspi.ROLE_TABLE_CELL]
    buttons = [c for c in parts if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    labels = [c for c in parts if c.getRole() in LABEL_ROLES]
    by_name = {c.name: c for c in cells}

    check(len(cells) == CELL_COUNT, f"{CELL_COUNT} day cells (found {len(cells)})")
    check([c.name for c in labels] == [want["caption"]],
          f"the caption names the month: {[c.name for c in labels]!r}")
    check(sorted(b.name for b in buttons) == sorted([want["previous"], want["next"]]),
          f"the paging buttons: {[b.name for b in buttons]!r}")
    check(all(pyatspi.STATE_SENSITIVE in states(b) for b in buttons),
          "both paging buttons enabled in March 2021")

    holiday = by_name.get(want["holiday"])
    if check(holiday is not None, f"a cell named {want['holiday']!r}"):
        extents = holiday.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check((extents.width, extents.height) == (CELL_WIDTH, CELL_HEIGHT),
              f"its rectangle is a day cell's: {extents.width}x{extents.height}")
        centre = (extents.x + extents.width // 2, extents.y + extents.height // 2)
        hit = calendar.queryComponent().getAccessibleAtPoint(*centre, pyatspi.DESKTOP_COORDS)
        check(hit is not None and hit.name == want["holiday"],
              "hit testing its centre finds it")
        try:
            table = calendar.queryTable()
        except NotImplementedError:
            table = None
        if check(table is not None, "the control answers as a table"):
            check((table.nRows, table.nColumns) == (6, 7),
                  f"6 x 7 cells: {table.nRows} x {table.nColumns}")
            at = table.getAccessibleAt(HOLIDAY_ROW, HOLIDAY_COLUMN)
            check(at is not None and at.name == want["holiday"],
                  "row 3, column 7 is 20 March")

    today = by_name.get(want["today"])
    if check(today is not None, f"a cell named {want['today']!r}"):
        check(want["today_note"] in today.description,
              f"today's description says so: {today.description!r}")
    other = by_name.get(want["other_month"])
    if check(other is not None, f"a cell named {want['other_month']!r}"):
        check(want["other_note"] in other.description,
              f"a grey day's description says so: {other.description!r}")

    selected = [c.name for c in cells if pyatspi.STATE_SELECTED in states(c)]
    check(selected == [want["selected"]], f"only the start-up day is selected: {selected!r}")
    for name, accessible in (("table", calendar), ("group", group)):
        if accessible is not None:
            reported = selection_names(accessible)
            check(reported == [want["selected"]],
                  f"the {name}'s Selection interface reports it: {reported!r}")
    if group is not None:
        selection = group.querySelection()
        index = [group.getChildAtIndex(i).name for i in range(group.childCount)].index(
            want["selected"])
        check(selection.isChildSelected(index) and not selection.isChildSelected(index + 1),
              "and says which child is selected")
        # The rule of every face: a reader selects a day as a click selects
        # it, the focus marker going along, and may clear it.
        check(selection.selectChild(index + 1) and
              selection_names(group) == [want["after_right"]],
              "a reader selects a day through it, as a click does")
        check(selection.deselectChild(index + 1) and selection_names(group) == [],
              "and clears it")
        check(selection.selectChild(index) and selection_names(group) == [want["selected"]],
              "and selects the start-up day again")
        # The day whose selection cleared under the focus marker is a new
        # object, read anew: the cells are found again.
        cells = [c for c in descendants(calendar) if c.getRole() == pyatspi.ROLE_TABLE_CELL]
    focused = [c.name for c in cells if pyatspi.STATE_FOCUSED in states(c)]
    check(focused == [want["selected"]], f"the focus marker is on it: {focused!r}")
    check(all(pyatspi.STATE_SELECTABLE in states(c) and pyatspi.STATE_FOCUSABLE in states(c)
              for c in cells), "every day cell is selectable and focusable")

    gained = wait_for_focus_events("Right", 3.0, until=want["after_right"])
    check(want["after_right"] in gained,
          f"Right announces {want['after_right']!r}: focus events {gained!r}")
    focused = [c.name for c in cells if pyatspi.STATE_FOCUSED in states(c)]
    check(focused == [want["after_right"]], f"and the focus marker moved: {focused!r}")

    # Paging keeps the children but renames them: what a reader has cached
    # must follow (the caption's name, the selection now in another cell).
    renamed = []
    gained = wait_for_focus_events("Next", 3.0, until=want["after_page"], renamed=renamed)
    check(want["after_page"] in gained,
          f"Page Down announces {want['after_page']!r}: focus events {gained!r}")
    caption_renamed = [name for role, name in renamed if role in LABEL_ROLES]
    check(caption_renamed == [want["next_caption"]],
          f"and the caption's new name: {caption_renamed!r} ({len(renamed)} name changes)")
    check([c.name for c in labels] == [want["next_caption"]],
          f"the caption names the next month: {[c.name for c in labels]!r}")
    cells = [c for c in descendants(calendar) if c.getRole() == pyatspi.ROLE_TABLE_CELL]
    selected = [c.name for c in cells if pyatspi.STATE_SELECTED in states(c)]
    check(selected == [want["selected"]],
          f"the selected day, now a grey one, is still selected: {selected!r}")

    # The caption's action zooms out: the same table, now of 12 months in a
    # group of their own.
    caption = labels[0]
    action = caption.queryAction()
    if check(action.nActions == 1, "the caption has one action"):
        action.doAction(0)
        deadline = time.monotonic() + 3
        year = None
        while time.monotonic() < deadline:
            year = period_group(calendar)
            if year is not None and year.childCount == 12:
                break
            time.sleep(0.05)
        check(year is not None and year.childCount == 12 and year.name == want["year_caption"],
              f"the year view: a group {year.name if year else None!r} of "
              f"{year.childCount if year else 0} months")
        check(year is not None and selection_names(year) is None,
              "whose months are no selection's members")
        check(caption.name == want["year_caption"], f"the caption names the year: {caption.name!r}")
        table = calendar.queryTable()
        at = table.getAccessibleAt(1, 1)
        check((table.nRows, table.nColumns) == (3, 4) and at is not None
              and at.name == want["june"], "3 x 4 months, June in row 2, column 2")


MENU_ITEM_ROLES = (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                   pyatspi.ROLE_RADIO_MENU_ITEM)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def open_menu(timeout=3.0):
    """Shift+F10, then Down: the menu's items (separators left out) as a
    reader finds them, from the first item, which takes the focus; [] when
    none does."""
    key("shift+F10")
    time.sleep(0.3)
    found = []
    loop = GLib.MainLoop()

    def on_event(event):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        source = (event.any_data if event.type.startswith("object:active-descendant-changed")
                  else event.source)
        try:
            if source.getRole() in MENU_ITEM_ROLES:
                found.append(source)
                loop.quit()
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_event, *FOCUS_EVENTS)
    GLib.timeout_add(200, lambda: key("Down") and False)
    GLib.timeout_add(int(timeout * 1000), loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_event, *FOCUS_EVENTS)
    if not found:
        return []
    menu = found[0].parent
    return [c for c in (menu.getChildAtIndex(i) for i in range(menu.childCount))
            if c is not None and c.getRole() in MENU_ITEM_ROLES]


def choose(items, text):
    """From the open menu's first item down to the one named text, taken
    with Return; waits for the menu to close."""
    for _ in range([i.name for i in items].index(text)):
        key("Down")
    key("Return")
    time.sleep(0.5)


def showing(accessible):
    try:
        return pyatspi.STATE_SHOWING in states(accessible)
    except Exception:  # gone with the menu
        return False


def press(item, timeout=3.0):
    """The item's own action, Press, as voice control or a switch does it;
    then whether the menu it is in closed (its items no longer showing)."""
    action = item.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not check("Press" in names, f"{item.name!r} offers Press: {names!r}"):
        return False
    menu = item.parent
    check(action.doAction(names.index("Press")), f"Press on {item.name!r} is taken")
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline and (showing(menu) or showing(item)):
        time.sleep(0.05)
    return not showing(menu) and not showing(item)


def zoom_items(items):
    """Right on the Zoom item of the open menu: the submenu's items, once
    its first takes the focus."""
    for _ in range(4):  # Go to Today, then down to Zoom
        key("Down")
    time.sleep(0.2)
    zoom = items[4]
    key("Right")
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        # The item holds the submenu, which holds its items.
        menus = [zoom.getChildAtIndex(i) for i in range(zoom.childCount)]
        subs = [m.getChildAtIndex(i) for m in menus if m is not None
                for i in range(m.childCount)]
        subs = [c for c in subs if c is not None and c.getRole() in MENU_ITEM_ROLES]
        if subs and all(showing(c) for c in subs):
            return subs
        time.sleep(0.05)
    return []


def pressing_the_menu(language):
    """A reader's Press on a menu item does what a click does: the option
    changes and the whole menu closes, a submenu's item too."""
    want = EXPECTED[language]
    subs = zoom_items(open_menu())
    names = [s.name for s in subs]
    if not check(names == ["100 %", "125 %", "150 %", "200 %", want["follow_screen"]],
                 f"Right opens the Zoom submenu: {names!r}"):
        key("Escape")
        key("Escape")
        return
    checked = [pyatspi.STATE_CHECKED in states(s) for s in subs]
    check(checked == [True, False, False, False, False], f"100 % is checked: {checked!r}")
    check(press(subs[3]), "Press on 200 % closes the menu and its submenu")
    subs = zoom_items(open_menu())
    checked = [pyatspi.STATE_CHECKED in states(s) for s in subs]
    check(checked == [False, False, False, True, False],
          f"200 % is checked once pressed: {checked!r}")
    if subs:
        check(press(subs[0]), "Press on 100 % closes the menu")


def menu_and_week_numbers(app, language):
    """The context menu as a reader reads it while open: its items in order,
    the check items checked as set, each taken by a reader's Press as by a
    click; then the week-number column's cells, named as a reader hears
    them."""
    want = EXPECTED[language]
    items = open_menu()
    names = [i.name for i in items]
    if not check(names == want["menu"], f"Shift+F10 opens the menu: {names!r}"):
        return
    # Qt 6.4's bridge tells no item checkable; a check item tells its mark.
    checked = [pyatspi.STATE_CHECKED in states(i) for i in items]
    check(checked == [False] * 10, f"none checked at first: {checked!r}")
    check(press(items[2]), "Press on Show Week Numbers closes the menu")

    items = open_menu()
    checked = [pyatspi.STATE_CHECKED in states(i) for i in items]
    check(checked == [False, False, True] + [False] * 7,
          f"Show Week Numbers is checked once chosen: {checked!r}")
    choose(items, want["menu"][0])  # Go to Today: back to March 2021

    calendars = [c for c in descendants(app) if c.getRole() == pyatspi.ROLE_CALENDAR]
    group = period_group(calendars[0]) if len(calendars) == 1 else None
    if not check(group is not None and group.name == want["caption"],
                 f"Go to Today shows {want['caption']!r}: {group.name if group else None!r}"):
        return
    weeks = [c.name for c in descendants(group) if c.getRole() == pyatspi.ROLE_TABLE_ROW_HEADER]
    expected = [want["week"].format(n) for n in range(9, 15)]
    check(weeks == expected, f"the rows' week numbers are {expected[0]!r} to "
          f"{expected[-1]!r}: {weeks!r}")
    days = [c for c in descendants(group) if c.getRole() == pyatspi.ROLE_TABLE_CELL]
    check(len(days) == CELL_COUNT, f"beside the {CELL_COUNT} days: {len(days)}")
    pressing_the_menu(language)
    # Open at Today's Month, by the keys, for the next start to show.
    items = open_menu()
    if check([i.name for i in items] == want["menu"], "the menu opens again"):
        choose(items, want["menu"][6])


def opened_at_today(app, language):
    """With Open at Today's Month stored, the window starts on today's
    month (15 July 2024 here, a holiday), the focus marker on today, nothing
    selected."""
    want = EXPECTED[language]
    calendars = [c for c in descendants(app) if c.getRole() == pyatspi.ROLE_CALENDAR]
    group = period_group(calendars[0]) if len(calendars) == 1 else None
    if not check(group is not None and group.name == want["july"],
                 f"it opens on {want['july']!r}: {group.name if group else None!r}"):
        return
    cells = [c for c in descendants(group) if c.getRole() == pyatspi.ROLE_TABLE_CELL]
    focused = [c.name for c in cells if pyatspi.STATE_FOCUSED in states(c)]
    check(focused == [want["july_today"]], f"the focus marker on today: {focused!r}")
    selected = [c.name for c in cells if pyatspi.STATE_SELECTED in states(c)]
    check(selected == [] and selection_names(group) == [], f"nothing selected: {selected!r}")


def main():
    parser = argparse.ArgumentParser()
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--probe", action="store_true")
    mode.add_argument("--language", choices=sorted(EXPECTED))
    mode.add_argument("--opened-at-today", choices=sorted(EXPECTED))
    args = parser.parse_args()

    started = time.monotonic()
    app = find_application(timeout=15)
    if app is None:
        print("FAIL: koyomi did not appear on the accessibility bus")
        return 1
    print(f"time: tree reachable after {time.monotonic() - started:.2f} s")
    dump(app)
    read = time.monotonic()
    if args.probe:
        probe(app)
    elif args.opened_at_today:
        opened_at_today(app, args.opened_at_today)
    else:
        full(app, args.language)
        menu_and_week_numbers(app, args.language)
    print(f"time: checks took {time.monotonic() - read:.2f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
