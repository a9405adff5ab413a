#!/usr/bin/env python3
"""Start-up cost of koyomi against the floor of any Qt calendar window.

Starts a private Xvfb, then runs koyomi and calendar_floor (one
QCalendarWidget) in turns, several rounds, each with KOYOMI_FIRST_PAINT_REPORT
set: each program prints its CPU time and peak resident memory when its window
is first painted, and quits. Prints every run, the medians and koyomi's ratios
to the floor; the target is 1.15 or less for both. Exits non-zero only when a
program or the X server fails.

Usage (from the source tree, after building the default preset):
    benchmarks/window/startup_benchmark.py [--rounds 15] [--lang ja_JP.UTF-8]
"""
import argparse
import os
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
from startup import in_turns, medians, start_xvfb, verdict  # noqa: E402

TARGET = 1.15
REPORT = re.compile(r"^first-paint cpu_ms=([\d.]+) peak_rss_kib=(\d+)$", re.M)


def measure(program, env):
    """(cpu_ms, peak_kib) that program reports at its first paint."""
    run = subprocess.run([program], env=env, capture_output=True, text=True, timeout=60)
    found = REPORT.search(run.stdout)
    if run.returncode != 0 or not found:
        sys.exit(f"{program} gave no report (status {run.returncode}):\n"
                 f"{run.stdout}{run.stderr}")
    return float(found.group(1)), int(found.group(2))


def main():
    root = Path(__file__).resolve().parents[2]
    build = root / "build" / "default"
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--koyomi", default=build / "window" / "koyomi")
    parser.add_argument("--floor", default=build / "benchmarks" / "calendar_floor")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--lang", default="ja_JP.UTF-8",
                        help="LANG for both programs (default %(default)s)")
    args = parser.parse_args()
    programs = {"koyomi": str(args.koyomi), "floor": str(args.floor)}

    xvfb, display = start_xvfb()
    try:
        env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "QT_"))}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", LANG=args.lang,
                   KOYOMI_FIRST_PAINT_REPORT="1")
        for program in programs.values():  # warm the page and font caches
            measure(program, env)
        print(f"display {display}, LANG={args.lang}, {args.rounds} rounds in turns")
        print(f"{'round':>5} {'program':<8} {'cpu ms':>8} {'peak KiB':>9}")
        runs = in_turns(programs, args.rounds, lambda program: measure(program, env),
                        lambda round_, name, f: f"{round_:>5} {name:<8} {f[0]:>8.1f} {f[1]:>9}",
                        pause=0.2)
    finally:
        xvfb.terminate()
        xvfb.wait()

    middle = medians(runs)
    print("\nmedians      cpu ms   peak KiB")
    for name, (cpu, peak) in middle.items():
        print(f"{name:<8} {cpu:>10.1f} {peak:>10.0f}")
    cpu_ratio = middle["koyomi"][0] / middle["floor"][0]
    peak_ratio = middle["koyomi"][1] / middle["floor"][1]
    print(f"ratio koyomi/floor: cpu {cpu_ratio:.3f} ({verdict(cpu_ratio, TARGET)}), "
          f"peak memory {peak_ratio:.3f} ({verdict(peak_ratio, TARGET)}); target {TARGET}")


if __name__ == "__main__":
    main()
