// Japanese holidays for any date of the years 1 to 9999: everything the
// library offers, as date serials and as std::chrono dates.
#pragma once

#include "koyomi/business_calendar.h"    // IWYU pragma: export
#include "koyomi/calendar_arithmetic.h"  // IWYU pragma: export
#include "koyomi/chrono_holidays.h"      // IWYU pragma: export
#include "koyomi/date_routines.h"        // IWYU pragma: export
#include "koyomi/national_holidays.h"    // IWYU pragma: export
#include "koyomi/observed_holidays.h"    // IWYU pragma: export
#include "koyomi/text.h"                 // IWYU pragma: export
