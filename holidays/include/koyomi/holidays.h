// Japanese holidays for any date of the years 1 to 9999.
#pragma once

#include "koyomi/calendar_arithmetic.h"  // IWYU pragma: export
#include "koyomi/date_routines.h"        // IWYU pragma: export
#include "koyomi/national_holidays.h"    // IWYU pragma: export
#include "koyomi/observed_holidays.h"    // IWYU pragma: export
#include "koyomi/text.h"                 // IWYU pragma: export
