#include "koyomi/observed_holidays.h"

#include "koyomi/national_holidays.h"

namespace koyomi {
namespace {

using std::chrono::year;

constexpr std::uint16_t kSunday = 1;
constexpr std::uint16_t kMonday = 2;

// A national holiday on a Sunday moves to the Monday from this day on.
constexpr TDate kMondaySubstituteStart = ToSerial(year{1973} / 4 / 12);
// A day between two national holidays is a holiday from this day on.
constexpr TDate kCitizensHolidayStart = ToSerial(year{1988} / 5 / 4);
// The substitute moves on to the first day that is no national holiday.
constexpr TDate kLaterSubstituteStart = ToSerial(year{2008} / 5 / 6);

bool IsNational(TDateTime Date) { return !NationalHolidayName(Date).empty(); }

// Neighbours are asked with IsNational, never with HolidayName itself: a
// substitute or citizens' holiday never makes another day a holiday.
std::u16string_view ObservedHolidayName(TDateTime Date) {
  const std::uint16_t Weekday = DayOfWeek(Date);

  // Up to three of the steps below ask about the day before; the first
  // asks, the others reuse its answer.
  enum class Answer : std::uint8_t { NotAsked, No, Yes };
  Answer DayBefore = Answer::NotAsked;
  auto IsNationalDayBefore = [&] {
    if (DayBefore == Answer::NotAsked)
      DayBefore = IsNational(Date - 1) ? Answer::Yes : Answer::No;
    return DayBefore == Answer::Yes;
  };

  if (Date >= kMondaySubstituteStart && Weekday == kMonday &&
      IsNationalDayBefore())
    return kSubstituteHolidayName;

  if (Date >= kCitizensHolidayStart && Weekday != kSunday &&
      IsNationalDayBefore() && IsNational(Date + 1))
    return kCitizensHolidayName;

  if (Date < kLaterSubstituteStart || Weekday == kSunday) return {};

  // Date is a substitute holiday when its week's Sunday and every day from
  // the Monday to the day before are national holidays. On a Monday the
  // Sunday is the day before.
  if (!(Weekday == kMonday ? IsNationalDayBefore()
                           : IsNational(Date - Weekday + 1)))
    return {};
  if (Weekday > kMonday && !IsNationalDayBefore()) return {};
  for (int Back = 2; Back <= Weekday - 2; ++Back)
    if (!IsNational(Date - Back)) return {};
  return kSubstituteHolidayName;
}

}  // namespace

std::u16string_view HolidayName(TDateTime Date) {
  const std::u16string_view National = NationalHolidayName(Date);
  return National.empty() ? ObservedHolidayName(Date) : National;
}

bool IsHoliday(TDateTime Date, std::u16string& Name) {
  Name.clear();
  const std::u16string_view Found = HolidayName(Date);
  if (Found.empty()) return false;  // most days: no copy at all
  Name = Found;
  return true;
}

std::string_view HolidayEnglishName(std::u16string_view Name) {
  if (Name == kSubstituteHolidayName) return "Substitute holiday";
  if (Name == kCitizensHolidayName) return "Citizens' holiday";
  return NationalHolidayEnglishName(Name);
}

}  // namespace koyomi
