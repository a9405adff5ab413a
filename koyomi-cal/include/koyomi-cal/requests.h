// What the formatters are asked for, shared by the argument parser that
// fills it in and the layouts and lists that print it.
#pragma once

#include "koyomi/date_routines.h"  // kFirstYear, kLastYear: the years shown

namespace koyomi::cal {

enum class TCalendarKind { Month, Year, ThreeMonths };
enum class TListFormat { Text, Csv, Json, Ics };

}  // namespace koyomi::cal
