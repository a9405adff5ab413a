#!/usr/bin/env python3
"""Start-up cost of koyomi.exe against an empty Win32 window, under Wine.

Runs koyomi.exe and empty_window.exe (one empty 223 x 252 window, the floor
of any Win32 window) in turns on a private Xvfb, in a Wine prefix of their
own, each with KOYOMI_FIRST_PAINT_REPORT=1: each program prints, at its first
WM_PAINT, the time since its process was created, its CPU time and its peak
working set, and quits. Prints every run, the medians and koyomi's ratios to
the floor; the target is 1.2 or less for first paint and peak memory. Exits
non-zero only when a program, Wine or the X server fails.

Usage (from the source tree, after building the windows preset):
    benchmarks/windows/startup_compare.py [--koyomi PATH] [--rounds 15]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from startup import in_turns, medians, start_xvfb, verdict  # noqa: E402

TARGET = 1.2
REPORT = re.compile(
    r"^first-paint wall_ms=([\d.]+) cpu_ms=([\d.]+) peak_ws_kib=(\d+)\s*$", re.M)
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"


def measure(program, env):
    """(first paint ms, cpu ms, peak KiB) that program reports, and the wall
    time of the whole wine64 command around it."""
    # Into a file, not a pipe: Wine's desktop process, which outlives the
    # program, would hold a pipe open.
    with tempfile.TemporaryFile("w+") as out:
        began = time.monotonic()
        run = subprocess.run([WINE, str(program)], env=env, stdout=out,
                             stderr=subprocess.STDOUT, timeout=120)
        outside = (time.monotonic() - began) * 1e3
        out.seek(0)
        text = out.read()
    found = REPORT.search(text)
    if run.returncode != 0 or not found:
        sys.exit(f"{program} gave no report (status {run.returncode}):\n{text}")
    return float(found.group(1)), float(found.group(2)), int(found.group(3)), outside


def main():
    root = Path(__file__).resolve().parents[2]
    build = root / "build" / "windows"
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--koyomi", type=Path, default=build / "window" / "koyomi.exe")
    parser.add_argument("--floor", type=Path,
                        default=build / "benchmarks" / "windows" / "empty_window.exe")
    parser.add_argument("--prefix", type=Path, default=build / "wine-prefix-startup",
                        help="the Wine prefix, made on first use (default %(default)s)")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--lang", default="ja_JP.UTF-8",
                        help="LANG for both programs (default %(default)s)")
    args = parser.parse_args()
    programs = {"koyomi": args.koyomi.resolve(), "floor": args.floor.resolve()}
    for name, path in programs.items():
        if not path.is_file():
            sys.exit(f"no {name} program at {path}; build the windows preset "
                     f"or give --{name}")

    # The tests' wrapper makes the prefix the same way as theirs (fonts too).
    subprocess.run([root / "tests" / "windows" / "wine_run.sh", str(args.prefix),
                    "cmd.exe", "/c", "exit"], check=True, stdin=subprocess.DEVNULL)

    xvfb, display = start_xvfb("1024x768x24")
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    env.update(DISPLAY=display, LANG=args.lang, WINEPREFIX=str(args.prefix),
               WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
               KOYOMI_FIRST_PAINT_REPORT="1")
    # One wineserver for the whole run, so no program pays for starting it.
    subprocess.run([WINESERVER, "-w"], env=env)  # the set-up's has ended
    subprocess.run([WINESERVER, "-p"], env=env, check=True)
    try:
        for program in programs.values():  # warm the caches and Wine's desktop
            measure(program, env)
        print(f"display {display}, LANG={args.lang}, {args.rounds} rounds in turns")
        print(f"{'round':>5} {'program':<7} {'paint ms':>9} {'cpu ms':>8} "
              f"{'peak KiB':>9} {'wine64 ms':>10}")
        runs = in_turns(programs, args.rounds, lambda program: measure(program, env),
                        lambda round_, name, f: f"{round_:>5} {name:<7} {f[0]:>9.1f} "
                                                f"{f[1]:>8.1f} {f[2]:>9} {f[3]:>10.1f}")
    finally:
        subprocess.run([WINESERVER, "-k"], env=env)
        xvfb.terminate()
        xvfb.wait()

    middle = medians(runs)
    print(f"\nmedians {'paint ms':>9} {'cpu ms':>8} {'peak KiB':>9} {'wine64 ms':>10}")
    for name, (paint, cpu, peak, outside) in middle.items():
        print(f"{name:<7} {paint:>9.1f} {cpu:>8.1f} {peak:>9.0f} {outside:>10.1f}")
    paint_ratio = middle["koyomi"][0] / middle["floor"][0]
    peak_ratio = middle["koyomi"][2] / middle["floor"][2]
    print(f"ratio koyomi/floor: first paint {paint_ratio:.3f} ({verdict(paint_ratio, TARGET)}), "
          f"peak memory {peak_ratio:.3f} ({verdict(peak_ratio, TARGET)}); target {TARGET}")


if __name__ == "__main__":
    main()
