#include "koyomi/date_routines.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "koyomi/detail/text.h"

namespace koyomi {
namespace {

using std::chrono::days;
using std::chrono::year_month_day;

static_assert(ToDaySerial(std::chrono::year{2021} / 3 / 30) == 44285);

// std::chrono::year stops at 32767. The Gregorian calendar repeats every
// 400 years (146097 days), so later years are decoded 40000 years earlier.
constexpr int kShiftYears = 40000;
constexpr std::int32_t kShiftDays = 100 * 146097;
constexpr std::int32_t kLastChronoSerial =
    ToDaySerial(std::chrono::year{32767} / 12 / 31);
// 31 December 65535, the last day whose year fits in 16 bits.
constexpr std::int32_t kLastDecodableSerial =
    ToDaySerial(std::chrono::year{65535 - kShiftYears} / 12 / 31) + kShiftDays;

// Below this magnitude a double truncates to a 64-bit integer without
// overflow.
constexpr double kInt64Limit = 0x1p63;

[[noreturn]] void ThrowNoDate(TDateTime Date) {
  throw DateConversionError("date serial " + std::to_string(Date) +
                            " names no date");
}

}  // namespace

DateConversionError::~DateConversionError() = default;

std::string FormatIsoDate(int Year, int Month, int Day) {
  // A month and a day as a std::chrono date holds them, so that both forms
  // agree.
  const auto CheckField = [](const char* Name, int Value) {
    if (Value < 0 || Value > 255)
      throw DateConversionError(std::string(Name) + " " + std::to_string(Value) +
                                " lies outside 0 to 255");
  };
  CheckField("month", Month);
  CheckField("day", Day);
  // The years the library takes, and the end of a range that runs to their
  // last day.
  const bool EndOfDays = Year == kLastYear + 1 && Month == 1 && Day == 1;
  if ((Year < kFirstYear || Year > kLastYear) && !EndOfDays)
    throw DateConversionError(detail::IsoDateText(Year, Month, Day) +
                              " lies outside the years 1 to 9999");
  return detail::IsoDateText(Year, Month, Day);
}

TDate EncodeDate(std::uint16_t Year, std::uint16_t Month, std::uint16_t Day) {
  const year_month_day Ymd{std::chrono::year{Year},
                           std::chrono::month{Month}, std::chrono::day{Day}};
  if (Year < 1 || Year > 9999 || Month > 12 || Day > 31 || !Ymd.ok())
    throw DateConversionError(detail::IsoDateText(Year, Month, Day) + " is not a valid date");
  return ToDaySerial(Ymd);
}

std::string FormatIsoDate(year_month_day Date) {
  return FormatIsoDate(int{Date.year()},
                       static_cast<int>(unsigned{Date.month()}),
                       static_cast<int>(unsigned{Date.day()}));
}

TDaySerial CheckedDaySerial(year_month_day Date) {
  if (!IsValidDate(Date))
    throw DateConversionError(detail::IsoDateText(Date) + " is not a valid date");
  return ToDaySerial(Date);
}

year_month_day ParseIsoDate(std::string_view Text) {
  const std::optional<year_month_day> Date = detail::ReadIsoDateForm(Text);
  if (!Date)
    throw DateConversionError(detail::Quote(Text, '"') +
                              " is not a date of the form YYYY-MM-DD");
  CheckedDaySerial(*Date);  // "2026-02-30 is not a valid date"
  return *Date;
}

void DecodeDate(TDateTime Date, std::uint16_t& Year, std::uint16_t& Month,
                std::uint16_t& Day) {
  if (!std::isfinite(Date)) ThrowNoDate(Date);
  const double Whole = std::trunc(Date);
  if (Whole < kFirstDay) {
    Year = Month = Day = 0;
    return;
  }
  if (Whole > kLastDecodableSerial)
    throw DateConversionError("date serial " + std::to_string(Date) +
                              " lies after 65535-12-31");

  auto Serial = static_cast<std::int32_t>(Whole);  // [-693593, 23215710]
  int YearOffset = 0;
  if (Serial > kLastChronoSerial) {
    Serial -= kShiftDays;
    YearOffset = kShiftYears;
  }
  const year_month_day Ymd{kSerialEpoch + days{Serial}};
  Year = static_cast<std::uint16_t>(int{Ymd.year()} + YearOffset);
  Month = static_cast<std::uint16_t>(unsigned{Ymd.month()});
  Day = static_cast<std::uint16_t>(unsigned{Ymd.day()});
}

std::uint16_t DayOfWeek(TDateTime Date) {
  // Weekdays repeat every 7 days, so any finite serial reduces exactly to
  // an offset of (-7, 7) days from the epoch. The integer conversion
  // truncates like trunc and the remainder takes the dividend's sign like
  // fmod, at a tenth of fmod's cost; fmod is left for the huge serials.
  int Offset;
  if (std::fabs(Date) < kInt64Limit)
    Offset = static_cast<int>(static_cast<std::int64_t>(Date) % 7);
  else if (std::isfinite(Date))
    Offset = static_cast<int>(std::fmod(std::trunc(Date), 7.0));
  else
    ThrowNoDate(Date);
  return static_cast<std::uint16_t>(kSunday + WeekdayOf(Offset).c_encoding());
}

}  // namespace koyomi
