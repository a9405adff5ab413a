"""Presses keys in the running koyomi with Orca listening and checks what
reached speech after each, as a listener hears it.

Run by koyomi_orca_test.sh, which starts the program (today fixed at
10 March 2021, 30 March selected), Orca with its default settings and a
speech-dispatcher that appends each utterance to a file.

  --language L       en or ja: the checks, in the window's language
  --explore KEY...   only press the keys and print what was spoken
"""

import argparse
import subprocess
import sys
import time

# Each step: the key (xdotool's name, None for the window gaining the
# focus) and the utterances Orca sends to speech after it, in order, less
# its echo of the key. Orca's own words are "not selected" and the role
# names of where am I (KP_Enter); "Selected" / "選択中" and the day's
# almanac (its lunisolar date and 六曜) are the day's description.
EN = "en"
JA = "ja"


def said(en, ja):
    return {EN: [en] if en else [], JA: [ja] if ja else []}


# From Go to Today down the whole context menu and into Zoom, as Orca 43
# says each item with Qt 6.4: the name, and "checked" after it for a
# checked item (Qt's bridge tells no item checkable, so Orca says nothing
# of an unchecked one), in Orca's English words in both languages.
MENU_WALK = [
    ("Down", said("Show Rokuyō", "六曜を表示")),
    ("Down", said("Show Week Numbers", "週番号を表示")),
    ("Down", said("Week Starts on Monday", "月曜始まり")),
    ("Down", said("Zoom", "拡大")),
    ("Right", said("100 % checked", "100 % checked")),
    ("Down", said("125 %", "125 %")),
    ("Down", said("150 %", "150 %")),
    ("Down", said("200 %", "200 %")),
    ("Down", said("Follow the Screen", "画面に合わせる")),
    ("Escape", said(None, None)),
    ("Down", said("Follow the Desktop's Colours", "デスクトップの配色に合わせる")),
    ("Down", said("Open at Today's Month", "起動時に今月を表示")),
    ("Down", said("Always on Top", "常に手前に表示")),
    ("Down", said("Show in Notification Area", "通知領域に表示")),
    ("Down", said("Start at Sign-in", "サインイン時に起動")),
    ("Down", said("Go to Today", "今日へ移動")),
]
# A check item chosen is said checked at the next opening; each choice
# gives the focus back to the calendar, which says its day again.
TODAY_AGAIN = {EN: ["March 2021", "Wednesday, 10 March 2021", "not selected", "Today, lunar month 1, day 27, Senbu, Hinoto-Mi, Fujoju, Mi"],
               JA: ["2021年3月", "2021年3月10日 水曜日", "not selected", "今日、旧1月27日、先負、丁巳、不成就日、巳の日"]}
CHECK_ITEM = [
    ("shift+F10", said(None, None)),
    ("Down", said("Go to Today", "今日へ移動")),
    ("Down", said("Show Rokuyō", "六曜を表示")),
    ("Return", TODAY_AGAIN),
    ("shift+F10", said(None, None)),
    ("Down", said("Go to Today", "今日へ移動")),
    ("Down", said("Show Rokuyō checked", "六曜を表示 checked")),
    ("Return", TODAY_AGAIN),
]
STEPS = [
    # The window gains the focus: the month, then the focused day.
    (None, {EN: ["V1.0", "March 2021", "Tuesday, 30 March 2021", "Selected, lunar month 2, day 18, Sensho, Hinoto-Ushi, Fujoju"],
            JA: ["V1.0", "2021年3月", "2021年3月30日 火曜日", "選択中、旧2月18日、先勝、丁丑、不成就日"]}),
    # An arrow key says the day alone, not its week.
    ("Right", {EN: ["Wednesday, 31 March 2021", "not selected", "lunar month 2, day 19, Tomobiki, Tsuchinoe-Tora, Tensha, Ichiryu Manbai, Sanrinbo, Tora"],
               JA: ["2021年3月31日 水曜日", "not selected", "旧2月19日、友引、戊寅、天赦日、一粒万倍日、三隣亡、寅の日"]}),
    # Crossing into another month says the month first.
    ("Down", {EN: ["April 2021", "Wednesday, 7 April 2021", "not selected", "lunar month 2, day 26, Senbu, Kinoto-Tori, Fujoju"],
              JA: ["2021年4月", "2021年4月7日 水曜日", "not selected", "旧2月26日、先負、乙酉、不成就日"]}),
    ("Up", {EN: ["March 2021", "Wednesday, 31 March 2021", "not selected", "lunar month 2, day 19, Tomobiki, Tsuchinoe-Tora, Tensha, Ichiryu Manbai, Sanrinbo, Tora"],
            JA: ["2021年3月", "2021年3月31日 水曜日", "not selected", "旧2月19日、友引、戊寅、天赦日、一粒万倍日、三隣亡、寅の日"]}),
    ("Left", {EN: ["Tuesday, 30 March 2021", "Selected, lunar month 2, day 18, Sensho, Hinoto-Ushi, Fujoju"],
              JA: ["2021年3月30日 火曜日", "選択中、旧2月18日、先勝、丁丑、不成就日"]}),
    ("Next", {EN: ["April 2021", "Friday, 30 April 2021", "not selected", "lunar month 3, day 19, Senbu, Tsuchinoe-Saru"],
              JA: ["2021年4月", "2021年4月30日 金曜日", "not selected", "旧3月19日、先負、戊申"]}),
    # Return and Space select the focused day or clear it, and say so.
    ("Return", {EN: ["Friday, 30 April 2021", "Selected, lunar month 3, day 19, Senbu, Tsuchinoe-Saru"],
                JA: ["2021年4月30日 金曜日", "選択中、旧3月19日、先負、戊申"]}),
    ("Left", {EN: ["Thursday, 29 April 2021, Shōwa Day (昭和の日)", "not selected", "lunar month 3, day 18, Tomobiki, Hinoto-Hitsuji"],
              JA: ["2021年4月29日 木曜日 昭和の日", "not selected", "旧3月18日、友引、丁未"]}),
    ("space", {EN: ["Thursday, 29 April 2021, Shōwa Day (昭和の日)", "Selected, lunar month 3, day 18, Tomobiki, Hinoto-Hitsuji"],
               JA: ["2021年4月29日 木曜日 昭和の日", "選択中、旧3月18日、友引、丁未"]}),
    # The day selected before is no longer.
    ("Right", {EN: ["Friday, 30 April 2021", "not selected", "lunar month 3, day 19, Senbu, Tsuchinoe-Saru"],
               JA: ["2021年4月30日 金曜日", "not selected", "旧3月19日、先負、戊申"]}),
    ("Home", {EN: ["Thursday, 1 April 2021", "not selected", "lunar month 2, day 20, Senbu, Tsuchinoto-U"],
              JA: ["2021年4月1日 木曜日", "not selected", "旧2月20日、先負、己卯"]}),
    ("End", {EN: ["Friday, 30 April 2021", "not selected", "lunar month 3, day 19, Senbu, Tsuchinoe-Saru"],
             JA: ["2021年4月30日 金曜日", "not selected", "旧3月19日、先負、戊申"]}),
    ("Left", {EN: ["Thursday, 29 April 2021, Shōwa Day (昭和の日)", "Selected, lunar month 3, day 18, Tomobiki, Hinoto-Hitsuji"],
              JA: ["2021年4月29日 木曜日 昭和の日", "選択中、旧3月18日、友引、丁未"]}),
    # Where am I: the day with its month, and its state.
    ("KP_Enter", {EN: ["layered pane", "table cell", "Thursday, 29 April 2021, Shōwa Day (昭和の日)", "Selected, lunar month 3, day 18, Tomobiki, Hinoto-Hitsuji"],
                  JA: ["階層ペイン", "表のセル", "2021年4月29日 木曜日 昭和の日", "選択中、旧3月18日、友引、丁未"]}),
    ("Return", {EN: ["Thursday, 29 April 2021, Shōwa Day (昭和の日)", "not selected", "lunar month 3, day 18, Tomobiki, Hinoto-Hitsuji"],
                JA: ["2021年4月29日 木曜日 昭和の日", "not selected", "旧3月18日、友引、丁未"]}),
    # Zooming says the new period, then the focused month or year.
    ("ctrl+Up", {EN: ["2021", "April 2021"], JA: ["2021年", "2021年4月"]}),
    ("ctrl+Up", {EN: ["2020 – 2029", "2021", "Today"], JA: ["2020 – 2029", "2021年", "今日"]}),
    ("Right", {EN: ["2022"], JA: ["2022年"]}),
    ("ctrl+Down", {EN: ["2022", "April 2022"], JA: ["2022年", "2022年4月"]}),
    ("ctrl+Down", {EN: ["April 2022", "Friday, 29 April 2022, Shōwa Day (昭和の日)", "not selected", "lunar month 3, day 29, Sensho, Mizunoe-Ne, Ichiryu Manbai"],
                   JA: ["2022年4月", "2022年4月29日 金曜日 昭和の日", "not selected", "旧3月29日、先勝、壬子、一粒万倍日"]}),
    ("Prior", {EN: ["March 2022", "Tuesday, 29 March 2022", "not selected", "lunar month 2, day 27, Butsumetsu, Kanoto-Mi, Mi"],
               JA: ["2022年3月", "2022年3月29日 火曜日", "not selected", "旧2月27日、仏滅、辛巳、巳の日"]}),
    # The context menu opens without a word; Down says its first item, and
    # each item after it, over the separators; Right opens Zoom and says its
    # checked radio item with its state, Escape goes back to Zoom without a
    # word; past the last item the menu starts again. Go to Today says
    # today's month and day.
    ("shift+F10", {EN: [], JA: []}),
    ("Down", {EN: ["Go to Today"], JA: ["今日へ移動"]}),
] + MENU_WALK + [
    ("Return", {EN: ["March 2021", "Wednesday, 10 March 2021", "not selected", "Today, lunar month 1, day 27, Senbu, Hinoto-Mi, Fujoju, Mi"],
                JA: ["2021年3月", "2021年3月10日 水曜日", "not selected", "今日、旧1月27日、先負、丁巳、不成就日、巳の日"]}),
] + CHECK_ITEM

READY = "Screen reader on."

# Qt hands every key to the reader first and waits 100 ms for its answer;
# without one in time (a machine busy with other work) it says this on
# standard error and gives the key to the window as well. For a key Orca
# keeps for itself (where am I, KP_Enter) the window then acts on it too,
# as Enter, and selects or clears the day while Orca reads it. Such a step
# is taken again, after the key that undoes what the window did.
QT_KEY_TIMEOUT = "QSpiApplication::keyEventError"
ORCA_KEEPS = {"KP_Enter": "Return"}
ATTEMPTS = 3


class Speech:
    """The utterances appended to the capture file ("LANGUAGE<tab>TEXT"),
    read as they come."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return [line.rstrip("\n").split("\t", 1) for line in f]

    def start_after_ready(self):
        """What was said since Orca said it was ready."""
        lines = self.lines()
        texts = [text for _, text in lines]
        self.seen = len(texts) - texts[::-1].index(READY) if READY in texts else 0

    @staticmethod
    def heard(pairs):
        """The texts without Orca's echo of the keys ("page down "), without
        the full stop Orca ends a phrase with."""
        # The capture's shell quoting leaves an apostrophe as '\''.
        return [text.strip().removesuffix(".").replace("'\\''", "'")
                for _, text in pairs if not text.endswith(" ")]

    def collect(self, count, limit=10.0, quiet=0.8):
        """Waits until count utterances (less echoes) came or limit seconds
        passed, then quiet seconds more for any that follow; returns them
        with their languages."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            if len(self.heard(self.lines()[self.seen:])) >= count:
                break
            time.sleep(0.1)
        time.sleep(quiet)
        fresh = self.lines()[self.seen:]
        self.seen += len(fresh)
        return fresh


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window", required=True)
    parser.add_argument("--spoken", required=True)
    parser.add_argument("--language", choices=[EN, JA], default=EN)
    parser.add_argument("--explore", nargs="*")
    parser.add_argument("--log", help="koyomi's standard error, for Qt's key timeouts")
    args = parser.parse_args()

    speech = Speech(args.spoken)
    speech.start_after_ready()
    subprocess.run(["xdotool", "windowactivate", "--sync", args.window], check=True)
    if args.explore is not None:
        print("start:", [text for _, text in speech.collect(99, limit=3)])
        for name in args.explore:
            key(name)
            print(f"{name}:", [text for _, text in speech.collect(99, limit=2)])
        return 0

    def key_timeouts():
        if not args.log:
            return 0
        with open(args.log, encoding="utf-8", errors="replace") as f:
            return f.read().count(QT_KEY_TIMEOUT)

    failures = 0
    for name, expected in STEPS:
        want = expected[args.language]
        for attempt in range(1, ATTEMPTS + 1):
            timeouts = key_timeouts()
            if name:
                key(name)
            pairs = speech.collect(len(want))
            got = Speech.heard(pairs)
            # Japanese reaches speech tagged as Japanese, so a Japanese voice
            # reads it.
            languages = sorted({language for language, text in pairs if not text.endswith(" ")})
            ok = got == want and languages == ([args.language] if want else [])
            leaked = name in ORCA_KEEPS and key_timeouts() > timeouts
            if ok or not leaked or attempt == ATTEMPTS:
                break
            print(f"again: {name}: {got!r}; Qt gave the key to koyomi too (Orca answered late)")
            key(ORCA_KEEPS[name])
            speech.collect(99, limit=2)
        print(("ok: " if ok else "FAIL: ") + f"{name or 'focus'}: {got!r}"
              + ("" if ok else f", wanted {want!r} in {args.language!r} (heard in {languages!r})"))
        failures += not ok
    print(f"{len(STEPS) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
