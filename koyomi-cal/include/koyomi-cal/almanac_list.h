// The almanac of a range of years, one event a line in time order: the
// solar terms, the 雑節 and the moon's phases, with their Japan times, as
// text, CSV, JSON or an iCalendar file.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "koyomi-cal/holiday_list.h"

namespace koyomi::cal {

// Writes the list to Out in UTF-8, stopping early once Out has failed.
// Names are Japanese or English by Request.Lang.
void WriteAlmanacList(std::ostream& Out, const TListRequest& Request);

// "17:23", the Japan time of Instant rounded to the minute as the published
// almanac prints it, but never past the end of its day ("23:59" for
// 23:59:40).
std::string JapanTime(std::chrono::sys_seconds Instant);

}  // namespace koyomi::cal
