// The control's tooltips and the words of a day, which its tooltip shows and
// a screen reader hears: built here once, so that the tip, the reader's
// name and description of a day and the notification icon's tip say the
// same things. Also what a face is asked to show: where a tip goes, how long
// it stays and in which font.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/names.h"
#include "control/calendar_model.h"

namespace koyomi {

// A day's holiday names, UTF-8; Japanese empty when the day is no holiday.
// English may be empty for a holiday without an English name.
struct THolidayNames {
  std::string Japanese;
  std::string English;
};

// The holiday names of a day of the years 1 to 9999. The core lies below the
// holiday rules, so the form supplies them.
using THolidayLookup = std::function<THolidayNames(TDaySerial Day)>;

// A day's words, for its tooltip or for a screen reader: both name its
// holiday and its almanac alike. Tip is the tooltip, the date without the
// weekday, the holiday and the almanac apart by " · "; Name what a reader
// hears the day called ("Saturday, 20 March 2021, Vernal Equinox Day
// (春分の日)"; in a language the core has no words for, the locale's spoken
// date with the holiday), and Almanac the almanac alone, as a reader's
// description ends. Only what For asks is filled in.
struct TDayWords {
  std::string Tip;
  std::string Name;
  std::string Almanac;
};
enum class TDayWordsFor {
  Tooltip,  // Tip
  Reader,   // Name and Almanac
};

// Day must lie in the years 1 to 9999. For a reader, Separator parts the
// almanac, and SpokenDate, when given, replaces the core's spoken date.
TDayWords DayWords(TDaySerial Day, TLanguage Language, const THolidayNames& Holiday,
                   TDayWordsFor For, std::string_view Separator = {},
                   const std::optional<std::string>& SpokenDate = std::nullopt);

// A day's spoken name: "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)",
// "2021年3月20日 土曜日 春分の日". Day must lie in the years 1 to 9999.
std::string DayName(TDaySerial Day, TLanguage Language, const THolidayNames& Holiday = {});

// A day's tooltip: its date without the weekday, its holiday and its
// almanac (calendar/almanac_text.h): "2026年3月20日 春分の日 · 春分 · 旧2月2日 ·
// 先負"; "20 March 2026, Vernal Equinox Day (春分の日) · Vernal Equinox ·
// lunar month 2, day 2 · Senbu". Day must lie in the years 1 to 9999.
std::string DayTip(TDaySerial Day, TLanguage Language, const THolidayNames& Holiday = {});

// The caption's tooltip: the era years of the shown period's first and last
// days, "令和3年", or "平成31年 – 令和元年" where an era begins within it;
// "Reiwa 3". Empty where neither day has one (before 1873).
std::string EraTip(const TCalendarModel& Model, TLanguage Language);

// A tooltip as a face is asked to show it. At and Area are the face's
// device pixels: it names what lies in Area (a day's cell, the caption)
// from just below it, so that it hides no day of the row, and lives while
// the pointer stays in Area. A move out of it, a press or release, the
// wheel, a key or a change of the keyboard focus hides it; the view paging
// another day under the pointer names that day instead; no timer takes it
// away. It is drawn in Font, the calendar's day names at the calendar's
// zoom in the face's own pixels: every face draws it alike, and the day
// names' font has the Japanese glyphs a desktop's tooltip font may lack.
struct TTip {
  std::string Text;
  TPoint At;
  TRect Area;
  TFont Font;
  bool operator==(const TTip&) const = default;
};

// The tip for Text naming Rect (the model's pixels) of Model, drawn at
// Scale (the model's pixels to the face's device pixels) on a face whose own
// pixels are PixelRatio device pixels.
TTip TipFor(std::string Text, const TRect& Rect, const TCalendarModel& Model,
            const TScale& Scale, double PixelRatio = 1);

}  // namespace koyomi
