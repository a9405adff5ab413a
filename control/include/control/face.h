// What a face gives the calendar core besides its input: a canvas the core
// draws on, and the locale's words with a measure of text. The core's own
// defaults stand in for the words and the measure where a face has none.
#pragma once

#include <array>
#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "calendar/names.h"
#include "control/graphics.h"

namespace koyomi {

enum class TTextAlign { Left, Center };  // both centred vertically

// What a face draws with. Paint calls these in drawing order; later calls
// draw over earlier ones. Colours are fixed colours, never system ones. A
// face draws rectangles, text and single pixels; the frames and chevrons
// are made of those here, once, so that every face draws them alike.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  virtual void FillRect(const TRect& Rect, TColor Color) = 0;
  // Text on one line within Rect, clipped to it.
  virtual void DrawText(const TRect& Rect, std::string_view Text, const TFont& Font,
                        TColor Color, TTextAlign Align) = 0;
  // Single pixels, each one drawn in Color.
  virtual void DrawPixels(std::span<const TPoint> Pixels, TColor Color) = 0;
  // An outline Width pixels thick just inside Rect; Dotted draws every other
  // pixel of a one-pixel outline, counted from the top left.
  virtual void DrawFrame(const TRect& Rect, TColor Color, int Width, bool Dotted);
  // A paging button's chevron centred in Rect, pointing up (back) or down
  // (forward): 11 pixels wide and 5 high, its stroke 2 pixels thick.
  virtual void DrawChevron(const TRect& Rect, bool Up, TColor Color);
};

// Canvas as seen through Scale: what is drawn on it in the control's pixels
// reaches Target in device pixels, each rectangle's edges rounded (see
// TScale), fonts at the scaled size, frames and dots of whole device pixels,
// so that the picture at 200 % is the one at 100 % drawn twice as large.
class TScaledCanvas final : public TCanvas {
 public:
  TScaledCanvas(TCanvas& Target, const TScale& Scale) : m_Target(Target), m_Scale(Scale) {}
  void FillRect(const TRect& Rect, TColor Color) override;
  void DrawText(const TRect& Rect, std::string_view Text, const TFont& Font, TColor Color,
                TTextAlign Align) override;
  // Each pixel a block of device pixels.
  void DrawPixels(std::span<const TPoint> Pixels, TColor Color) override;
  void DrawFrame(const TRect& Rect, TColor Color, int Width, bool Dotted) override;

 private:
  TCanvas& m_Target;
  const TScale& m_Scale;
};

// A desktop locale's names as its toolkit gives them; the core builds the
// captions and the spoken days from them (TCalendarText). Days count from
// Sunday.
struct TLocaleNames {
  // The locale's language, its ISO 639 code: "de", "ja", "ko"; "C" or empty
  // for the toolkit's neutral locale (English).
  std::string Language;
  std::array<std::string, 12> Months;       // "März", as in a date
  std::array<std::string, 12> ShortMonths;  // "März", "Mär."
  std::array<std::string, 7> Days;          // "Sonntag"
  std::array<std::string, 7> ShortDays;     // "So."
  std::array<std::string, 7> NarrowDays;    // "S"
  // The locale's long date in the toolkits' common pattern letters: d, dd
  // the day; ddd, dddd the day's short and full name; M, MM the month;
  // MMM, MMMM its short and full name; y... the year; text in single quotes,
  // '' a quote. "dddd, d. MMMM yyyy".
  std::string LongDate;
};

// Captions and a spoken day from Names, in ASCII digits as the control draws
// its cells, the year never padded. Japanese and Chinese put the year first
// with its counter ("2021年3月"), Korean too ("2021년 3월"); the rest write
// the month's full name, a space and the year ("März 2021").
std::string LocaleMonthCaption(const TLocaleNames& Names, std::chrono::year_month Month);
std::string LocaleYearCaption(const TLocaleNames& Names, int Year);
std::string LocaleLongDate(const TLocaleNames& Names, std::chrono::year_month_day Day);

// The locale's words for the calendar and the width of a text in a font,
// from the face. The defaults (TCalendarText's own) are the locale's names
// where the face gives them (Names), else English or Japanese tables, and a
// measure of 0.6 of the font's pixels per character.
class TCalendarText {
 public:
  virtual ~TCalendarText() = default;
  // "March 2021", "2021年3月"; years below 1000 without leading zeros.
  virtual std::string MonthCaption(std::chrono::year_month Month) const;
  // "2021", "2021年".
  virtual std::string YearCaption(int Year) const;
  // "Sun", "日".
  virtual std::string ShortDayName(std::chrono::weekday Weekday) const;
  // The narrowest form, for columns too narrow for the short one: "S", "日".
  virtual std::string NarrowDayName(std::chrono::weekday Weekday) const;
  // Month 1 ... 12: "Mar", "3月".
  virtual std::string ShortMonthName(unsigned Month) const;
  // A day as a screen reader hears it, without its holiday: "Saturday, 20
  // March 2021", "2021年3月20日 土曜日" by default. Day lies in the years 1
  // to 9999.
  virtual std::string SpokenDay(TDaySerial Day) const;
  // Whether the words are Japanese.
  virtual bool IsJapanese() const;
  // Whether the words are the core's own, English or Japanese (the default),
  // which readers then hear throughout. False for a locale of any other
  // language: readers hear names built from its words above instead.
  virtual bool IsCoreLanguage() const;
  // The core's names that come nearest these words: Japanese or, for any
  // other language, English.
  TLanguage Language() const { return IsJapanese() ? TLanguage::Japanese : TLanguage::English; }
  // Pixels Text takes on a line in a font of Pixels character height.
  virtual int TextWidth(const TFont& Font, int Pixels, std::string_view Text) const;

  void SetJapanese(bool Japanese) { m_Japanese = Japanese; }

 protected:
  // The locale's names the words are built from; none (the default): the
  // core's tables.
  virtual const TLocaleNames* Names() const { return nullptr; }

 private:
  bool m_Japanese = false;
};

}  // namespace koyomi
