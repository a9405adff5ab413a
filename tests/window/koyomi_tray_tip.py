"""Waits (10 s at most) until the running koyomi shows a tooltip that reads
TEXT, read over AT-SPI as a screen reader reads it; prints "tooltip TEXT",
or what it saw instead and exits 1.

Run by koyomi_tray_xvfb_test.sh while the pointer rests on the icon in the
notification area; needs Debian's /usr/bin/python3 (pyatspi lives there).
Usage: koyomi_tray_tip.py TEXT
"""

import sys
import time

import pyatspi


def names(accessible, depth=0):
    """The role and name of accessible and of its descendants, a few deep."""
    if accessible is None or depth > 4:
        return
    yield accessible.getRoleName(), accessible.name
    for child in accessible:
        yield from names(child, depth + 1)


def main():
    wanted = sys.argv[1]
    seen = set()
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "koyomi":
                continue
            for role, name in names(app):
                seen.add((role, name))
                if name == wanted:
                    print("tooltip", name)
                    return 0
        time.sleep(0.2)
    print("no tooltip reads", repr(wanted), "; seen:", sorted(seen), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
