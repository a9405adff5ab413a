// Every day off in Japan: the named national holidays, the substitute
// holiday after a national holiday on a Sunday, and the citizens' holiday
// between two national holidays.
#pragma once

#include <string>
#include <string_view>

#include "koyomi/date_routines.h"
#include "koyomi/export.h"

namespace koyomi {

inline constexpr std::u16string_view kSubstituteHolidayName = u"振替休日";
inline constexpr std::u16string_view kCitizensHolidayName = u"国民の休日";

// True, with Name set, when Date is a holiday of any kind; false with Name
// empty otherwise (Name is cleared first). A national holiday keeps its own
// name even where it would also be a substitute or citizens' holiday.
// Defined for the years 1 to 9999; raises DateConversionError for NaN,
// infinities and, past 9999, where a holiday on a computed date is asked.
// Costs at most nine national-holiday look-ups, the same for every year.
KOYOMI_HOLIDAYS_API bool IsHoliday(TDateTime Date, std::u16string& Name);

// The same answer as a view of a static name, empty when Date is no holiday.
KOYOMI_HOLIDAYS_API std::u16string_view HolidayName(TDateTime Date);

// The English name of any name IsHoliday gives ("振替休日" gives
// "Substitute holiday"); empty for a name that is not one.
KOYOMI_HOLIDAYS_API std::string_view HolidayEnglishName(
    std::u16string_view Name) noexcept;

}  // namespace koyomi
