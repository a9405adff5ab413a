// Arbitrary date serials and calendar fields through every public function
// of the holiday rules, serials and std::chrono dates alike; the records of
// one input also build one business calendar, checked against a day-by-day
// record of its own, and the whole input is a text for ParseIsoDate.
// Nothing may crash or trip a sanitizer, and the only exception allowed out
// is DateConversionError: anything else escapes the harness and libFuzzer
// reports it.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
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
  Allowing([&] {
    Require(FormatIsoDate(R.Year, R.Month, R.Day).size() >= 10 && R.Year >= 1 &&
            R.Year <= 10000);
  });
}

// A log line: one line, the holiday's date and name first.
void CheckPrinted(const THoliday& Holiday) {
  std::ostringstream Out;
  Out << Holiday;
  const std::string Line = Out.str();
  Require(Line.rfind(FormatIsoDate(Holiday.Date) + ' ' + std::string(Holiday.NameUtf8), 0) == 0 &&
          Line.find('\n') == std::string::npos);
}

// The holidays either side of any fields: each is a holiday, the next one
// is its own previous one, and none lies between the two of a day that is
// no holiday itself.
void FuzzNavigation(std::chrono::year_month_day Date) {
  using namespace std::chrono;
  Allowing([&] {
    const std::optional<THoliday> Next = NextHoliday(Date);
    const std::optional<THoliday> Previous = PreviousHoliday(Date);
    for (const std::optional<THoliday>& Found : {Next, Previous})
      if (Found) {
        Require(HolidayOn(Found->Date) == Found);
        CheckPrinted(*Found);
      }
    Require(!Next || (Next->Date >= Date && PreviousHoliday(Next->Date) == Next));
    Require(!Previous || (Previous->Date <= Date && NextHoliday(Previous->Date) == Previous));
    Require(Next.has_value() || Date > PreviousHoliday(year{kLastYear} / 12 / 31)->Date);
    Require(Previous.has_value() || Date < year{1948} / 1 / 1);
    if (Previous && Previous->Date < Date && Previous->Date < year{kLastYear} / 12 / 31)
      Require(NextHoliday(year_month_day{sys_days{Previous->Date} + days{1}}) == Next);
  });
}

// Any bytes: a date of the form that round-trips, or one short line.
void FuzzText(std::string_view Text) {
  try {
    const std::chrono::year_month_day Date = ParseIsoDate(Text);
    Require(IsValidDate(Date) && FormatIsoDate(Date) == Text);
  } catch (const DateConversionError& E) {
    const std::string_view Message = E.what();
    Require(Message.size() <= 100);
    for (const char C : Message)
      Require(static_cast<unsigned char>(C) >= 0x20 && C != 0x7F);
  }
}

// One business calendar through the records of an input. Each record may
// set the weekly closures, closes or opens a day or a range of its own near
// the first record's day, and may ask about the days there, so that several
// calls wait to be settled together. Every answer must agree with the
// record kept here of the last call that covered each day, and the
// adjustments with each other.
class TCalendarCheck {
 public:
  explicit TCalendarCheck(const Record& First)
      : m_Anchor(Clamped(ToDaySerial(std::chrono::year{1 + First.Year % kLastYear} / 1 / 1) +
                         First.Day % 512)),
        m_Banks((First.Occurrence & 0x80) != 0),
        m_Calendar(m_Banks ? TBusinessCalendar::Banks() : TBusinessCalendar()) {
    m_Own.fill(kNotOwn);
  }

  void Step(const Record& R) {
    if ((R.Weekday & 0x80) != 0) SetWeekdays(R.Weekday);
    const bool Open = (R.Occurrence & 1) != 0;
    // A day, or a range of up to 80 days (or none, when To <= From) that
    // starts within [-96, 224) of the anchor: all inside the window. Days
    // outside the years raise, and are not recorded.
    const TDaySerial From = m_Anchor + R.Month % 320 - 96;
    const TDaySerial To = (R.Occurrence & 2) != 0 ? From + 1 : From + R.Day % 96 - 16;
    Allowing([&] {
      if (To == From + 1)
        Open ? m_Calendar.Open(ToYmd(From)) : m_Calendar.Close(ToYmd(From));
      else
        Open ? m_Calendar.Open(ToYmd(From), ToYmd(To)) : m_Calendar.Close(ToYmd(From), ToYmd(To));
      for (TDaySerial Day = From; Day < To; ++Day) m_Own[Index(Day)] = Open ? 1 : 0;
    });
    // A copy settles what is noted; it must answer as the original.
    if ((R.Occurrence & 4) != 0) m_Calendar = TBusinessCalendar(m_Calendar);
    if ((R.Occurrence & 8) != 0) {
      CheckEveryDay();
      CheckAdjustments(m_Anchor + R.OtherYear % 160 - 16, R.Occurrence >> 4);
    }
  }

  void CheckEveryDay() const {
    for (TDaySerial Day = m_Anchor - kBefore; Day < m_Anchor - kBefore + TDaySerial{kWindow}; ++Day)
      if (InRange(Day)) Require(m_Calendar.IsBusinessDay(ToYmd(Day)) == ExpectedOpen(Day));
  }

 private:
  // The days recorded and checked: [anchor - kBefore, anchor - kBefore + kWindow).
  static constexpr TDaySerial kBefore = 128;
  static constexpr std::size_t kWindow = 448;
  static constexpr std::int8_t kNotOwn = -1;

  static TDaySerial Clamped(TDaySerial Day) {
    return Day < kFirstDay ? kFirstDay : Day > kLastDay ? kLastDay : Day;
  }
  std::size_t Index(TDaySerial Day) const {
    return static_cast<std::size_t>(Day - (m_Anchor - kBefore));
  }

  void SetWeekdays(std::uint8_t Bits) {
    using std::chrono::weekday;
    // Seven slots; a day left out repeats the first day chosen.
    unsigned First = 0;
    while (First < 7 && (Bits >> First & 1) == 0) ++First;
    if (First == 7) {
      m_Calendar.SetClosedWeekdays({});
    } else {
      const auto Slot = [&](unsigned Day) { return weekday{(Bits >> Day & 1) != 0 ? Day : First}; };
      m_Calendar.SetClosedWeekdays(
          {Slot(0), Slot(1), Slot(2), Slot(3), Slot(4), Slot(5), Slot(6)});
    }
    m_ClosedWeekdays = Bits & 0x7F;
  }

  bool ExpectedOpen(TDaySerial Day) const {
    const std::int8_t Own = m_Own[Index(Day)];
    if (Own != kNotOwn) return Own == 1;
    const std::chrono::year_month_day Date = ToYmd(Day);
    const unsigned Month{Date.month()}, DayOfMonth{Date.day()};
    const bool YearEnd = (Month == 12 && DayOfMonth == 31) || (Month == 1 && DayOfMonth <= 3);
    return (m_ClosedWeekdays >> WeekdayOf(Day).c_encoding() & 1) == 0 && !IsHoliday(Date) &&
           !(m_Banks && YearEnd);
  }

  // Following and Preceding land on open days with none between; the
  // modified ones are whichever of them stays in the month.
  void CheckAdjustments(TDaySerial Day, unsigned Stray) const {
    using namespace std::chrono;
    using C = TBusinessDayConvention;
    if (!InRange(Day)) return;
    const year_month_day Date = ToYmd(Day);
    const auto Adjusted = [&](C Convention) -> std::optional<year_month_day> {
      try {
        return m_Calendar.Adjust(Date, Convention);
      } catch (const DateConversionError&) {
        return std::nullopt;
      }
    };
    Require(Adjusted(C::Unadjusted) == Date);
    const std::optional<year_month_day> Following = Adjusted(C::Following);
    const std::optional<year_month_day> Preceding = Adjusted(C::Preceding);
    const bool Open = m_Calendar.IsBusinessDay(Date);
    if (Following) {
      Require(m_Calendar.IsBusinessDay(*Following) && *Following >= Date &&
              (*Following == Date) == Open && *Following == m_Calendar.NextBusinessDay(Date) &&
              m_Calendar.BusinessDaysBetween(Date, *Following) == 0);
    }
    if (Preceding) {
      const year_month_day After{sys_days{*Preceding} + days{1}};
      Require(m_Calendar.IsBusinessDay(*Preceding) && *Preceding <= Date &&
              (*Preceding == Date) == Open &&
              *Preceding == m_Calendar.PreviousBusinessDay(Date) &&
              (*Preceding == Date || m_Calendar.BusinessDaysBetween(After, Date) == 0));
    }
    const auto InMonth = [&](const std::optional<year_month_day>& Found) {
      return Found && Found->year() / Found->month() == Date.year() / Date.month();
    };
    Require(Adjusted(C::ModifiedFollowing) == (InMonth(Following) ? Following : Preceding));
    Require(Adjusted(C::ModifiedPreceding) == (InMonth(Preceding) ? Preceding : Following));
    // A value outside the enumeration: the day itself when open, or an error.
    const std::optional<year_month_day> Other = Adjusted(static_cast<C>(5 + Stray));
    Require(Other ? Open && *Other == Date : !Open);
  }

  TDaySerial m_Anchor;
  bool m_Banks;
  TBusinessCalendar m_Calendar;
  std::uint8_t m_ClosedWeekdays = 1u << 0 | 1u << 6;
  // For each day of the window: kNotOwn, or 1 (open) or 0 (closed), as the
  // last call covering it said.
  std::array<std::int8_t, kWindow> m_Own;
};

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
  FuzzNavigation(Date);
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
  koyomi::FuzzText({reinterpret_cast<const char*>(Data), Size});
  if (Size == 0) return 0;
  koyomi::TCalendarCheck Calendar(koyomi::ReadRecord(Data, Size));
  for (std::size_t At = 0; At < Size; At += koyomi::kRecordSize) {
    const koyomi::Record R = koyomi::ReadRecord(Data + At, Size - At);
    koyomi::FuzzSerial(R.Date);
    koyomi::FuzzFields(R);
    koyomi::FuzzChrono(R);
    Calendar.Step(R);
  }
  Calendar.CheckEveryDay();
  return 0;
}
