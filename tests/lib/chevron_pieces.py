#!/usr/bin/env python3
"""How many pieces the ink of a paging button's chevron falls into.

Usage: chevron_pieces.py SHOT.png WIDTHxHEIGHT+X+Y
Reads the screenshot's area through ImageMagick and prints the number of
groups of dark pixels (each channel below 128) that touch one another,
sideways or corner to corner: 1 for a chevron drawn whole, more when it
breaks into stray pixels, 0 when none is drawn."""
import subprocess
import sys


def main() -> int:
    shot, area = sys.argv[1], sys.argv[2]
    text = subprocess.run(["convert", shot, "-crop", area, "+repage", "txt:-"],
                          check=True, capture_output=True, text=True).stdout
    dark = set()
    for line in text.splitlines()[1:]:
        place, _, rest = line.partition(":")
        x, y = (int(v) for v in place.split(","))
        colour = rest.split("#", 1)[1][:6]
        if all(int(colour[i:i + 2], 16) < 128 for i in (0, 2, 4)):
            dark.add((x, y))
    pieces, seen = 0, set()
    for start in dark:
        if start in seen:
            continue
        pieces += 1
        todo = [start]
        seen.add(start)
        while todo:
            x, y = todo.pop()
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    p = (x + dx, y + dy)
                    if p in dark and p not in seen:
                        seen.add(p)
                        todo.append(p)
    print(pieces)
    return 0


if __name__ == "__main__":
    sys.exit(main())
