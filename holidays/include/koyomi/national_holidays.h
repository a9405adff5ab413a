// The named national holidays of Japan from 1948 on, one-off ceremonial days
// and the 2020 and 2021 moves included. Substitute and citizens' holidays
// are not named here; see observed_holidays.h.
#pragma once

#include <string>
#include <string_view>

#include "koyomi/date_routines.h"
#include "koyomi/export.h"

namespace koyomi {

// True, with Name set to the holiday's Japanese name, when Date is a named
// national holiday; false with Name empty otherwise (Name is cleared first).
// A time of day in Date still matches the holidays on a fixed day of the
// month, never those on a computed date. A serial before year 1 is no
// holiday; after 9999, a holiday on a computed date raises
// DateConversionError, as do NaN and infinities.
KOYOMI_HOLIDAYS_API bool IsNationalHoliday(TDateTime Date,
                                           std::u16string& Name);

// The same answer as a view of a static name, empty when Date is no national
// holiday; builds no string.
KOYOMI_HOLIDAYS_API std::u16string_view NationalHolidayName(TDateTime Date);

// The English name of a Japanese national holiday name ("元日" gives
// "New Year's Day"); empty for a name that is not one.
KOYOMI_HOLIDAYS_API std::string_view NationalHolidayEnglishName(
    std::u16string_view Name) noexcept;

}  // namespace koyomi
