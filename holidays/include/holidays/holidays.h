// Japanese holidays for any date of the years 1 to 9999.
#pragma once

#include "holidays/calendar_arithmetic.h"  // IWYU pragma: export
#include "calendar/date_routines.h"        // IWYU pragma: export
#include "holidays/national_holidays.h"    // IWYU pragma: export
#include "holidays/observed_holidays.h"    // IWYU pragma: export
#include "holidays/text.h"                 // IWYU pragma: export
