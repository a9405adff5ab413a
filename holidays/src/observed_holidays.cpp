#include "holidays/observed_holidays.h"

#include "holidays/national_holidays.h"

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

  if (Date >= kMondaySubstituteStart && Weekday == kMonday &&
      IsNational(Date - 1))
    return kSubstituteHolidayName;

  if (Date >= kCitizensHolidayStart && Weekday != kSunday &&
      IsNational(Date - 1) && IsNational(Date + 1))
    return kCitizensHolidayName;

  if (Date < kLaterSubstituteStart || Weekday == kSunday) return {};

  // Date is a substitute holiday when its week's Sunday and every day from
  // the Monday to the day before are national holidays.
  if (!IsNational(Date - Weekday + 1)) return {};
  for (int Back = 1; Back <= Weekday - 2; ++Back)  // none on a Monday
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
  Name = HolidayName(Date);
  return !Name.empty();
}

std::string_view HolidayEnglishName(std::u16string_view Name) {
  if (Name == kSubstituteHolidayName) return "Substitute holiday";
  if (Name == kCitizensHolidayName) return "Citizens' holiday";
  return NationalHolidayEnglishName(Name);
}

}  // namespace koyomi
