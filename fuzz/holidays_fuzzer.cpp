// Arbitrary date serials and calendar fields through every public function
// of the holiday rules, serials and std::chrono dates alike. Nothing may
// crash or trip a sanitizer, and the only exception allowed out is
// DateConversionError: anything else escapes the harness and libFuzzer
// reports it.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "koyomi/holidays.h"

namespace koyomi {
namespace {

// One record of the input; a short last record is padded with zeros.
struct Record {
  double Date;  // any bit pattern: NaN, infinities, subnormals, huge values
  std::uint16_t Year, Month, Day, OtherYear;
  std::uint8_t Occurrence, Weekday;
};
constexpr std::size_t kRecordSize = 8 + 4 * 2 + 2;

Record ReadRecord(const std::uint8_t* Data, std::size_t Size) {
  std::uint8_t Bytes[kRecordSize] = {};
  std::memcpy(Bytes, Data, Size < kRecordSize ? Size : kRecordSize);
  Record R;
  std::memcpy(&R.Date, Bytes, 8);
  std::memcpy(&R.Year, Bytes + 8, 2);
  std::memcpy(&R.Month, Bytes + 10, 2);
  std::memcpy(&R.Day, Bytes + 12, 2);
  std::memcpy(&R.OtherYear, Bytes + 14, 2);
  R.Occurrence = Bytes[16];
  R.Weekday = Bytes[17];
  return R;
}

// A broken promise of the library's interface: stop as a crash would.
void Require(bool Holds) {
  if (!Holds) std::abort();
}

// Runs Call; DateConversionError, and only it, is an allowed answer.
template <typename F>
void Allowing(F Call) {
  try {
    Call();
  } catch (const DateConversionError&) {
  }
}

void FuzzSerial(TDateTime Date) {
  Allowing([&] {
    std::uint16_t Year = 1, Month = 1, Day = 1;
    DecodeDate(Date, Year, Month, Day);
    Require(Month <= 12 && Day <= 31 && (Month == 0) == (Day == 0));
  });
  Allowing([&] {
    const std::uint16_t Weekday = DayOfWeek(Date);
    Require(Weekday >= kSunday && Weekday <= kSaturday);
  });
  Allowing([&] {
    std::u16string Name = u"not cleared";
    const bool National = IsNationalHoliday(Date, Name);
    Require(National == !Name.empty());
    Require(Name == NationalHolidayName(Date));
  });
  Allowing([&] {
    std::u16string Name = u"not cleared";
    const bool Holiday = IsHoliday(Date, Name);
    Require(Holiday == !Name.empty());
    Require(Name == HolidayName(Date));
    Require(Name.empty() || !HolidayEnglishName(Name).empty());
    Require(!ToUtf8(Name).empty() == Holiday);
  });
}

void FuzzFields(const Record& R) {
  Allowing([&] {
    const TDate Date = EncodeDate(R.Year, R.Month, R.Day);
    std::uint16_t Year = 0, Month = 0, Day = 0;
    DecodeDate(Date, Year, Month, Day);
    Require(Year == R.Year && Month == R.Month && Day == R.Day);
  });
  Allowing([&] {
    const TDate Date =
        NthWeekdayOfMonth(R.Year, R.Month, R.Occurrence, R.Weekday);
    // Outside Occurrence >= 1 and Weekday kSunday..kSaturday any day may come back.
    if (R.Occurrence >= 1 && R.Weekday >= kSunday && R.Weekday <= kSaturday)
      Require(DayOfWeek(Date) == R.Weekday);
  });
  Allowing([&] { VernalEquinoxDay(R.Year); });
  Allowing([&] { AutumnalEquinoxDay(R.Year); });
  Require(CountLeapYears(R.Year, R.OtherYear) >= 0);
  Require(FormatIsoDate(R.Year, R.Month, R.Day).size() >= 10);
}

// Any calendar fields as a std::chrono date, valid or not, through the
// std::chrono functions and a business calendar. A valid date answers as
// its serial does; moves and counts agree with each other.
void FuzzChrono(const Record& R) {
  using namespace std::chrono;
  const year_month_day Date{year{static_cast<std::int16_t>(R.Year)},
                            month{R.Month % 256u}, day{R.Day % 256u}};
  const int N = static_cast<std::int16_t>(R.OtherYear);
  Allowing([&] {
    const std::u16string_view Name = HolidayName(Date);
    Require(Name == HolidayName(EncodeDate(
                        static_cast<std::uint16_t>(int{Date.year()}),
                        static_cast<std::uint16_t>(unsigned{Date.month()}),
                        static_cast<std::uint16_t>(unsigned{Date.day()}))));
    const std::optional<THoliday> On = HolidayOn(Date);
    Require(IsHoliday(Date) == !Name.empty() &&
            On.has_value() == !Name.empty());
    Require(!On || (On->Name == Name && On->NameUtf8 == ToUtf8(Name)));
  });
  Allowing([&] {
    const year_month_day To{sys_days{Date} + days{R.Occurrence * 4}};
    const std::vector<THoliday> List = HolidaysBetween(Date, To);
    for (std::size_t I = 0; I < List.size(); ++I)
      Require(List[I].Date >= Date && List[I].Date < To &&
              (I == 0 || List[I - 1].Date < List[I].Date) &&
              IsHoliday(List[I].Date));
  });
  Allowing([&] {
    TBusinessCalendar Calendar;
    Calendar.Close(Date);
    Calendar.Open(year_month_day{sys_days{Date} + days{R.Weekday % 8}});
    const year_month_day Moved = Calendar.AddBusinessDays(Date, N);
    Require(Calendar.IsBusinessDay(Moved));
    if (N > 0)
      Require(Calendar.BusinessDaysBetween(
                  year_month_day{sys_days{Date} + days{1}},
                  year_month_day{sys_days{Moved} + days{1}}) == N);
  });
}

}  // namespace
}  // namespace koyomi

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data,
                                      std::size_t Size) {
  for (std::size_t At = 0; At < Size; At += koyomi::kRecordSize) {
    const koyomi::Record R = koyomi::ReadRecord(Data + At, Size - At);
    koyomi::FuzzSerial(R.Date);
    koyomi::FuzzFields(R);
    koyomi::FuzzChrono(R);
  }
  return 0;
}
