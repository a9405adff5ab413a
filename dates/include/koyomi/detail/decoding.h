// The common case of DecodeDate, inline, for the holiday rules: a look-up decodes its date
// and up to eight neighbours, and the call and the checks for the rare
// serials would cost more than the decoding itself.
#pragma once

#include <chrono>
#include <cstdint>

#include "koyomi/date_routines.h"

namespace koyomi::detail {

// DecodeDate for a Date whose whole part lies in kFirstDay..kLastDay,
// then true; false, with the parts untouched, for any other Date (NaN
// included), which DecodeDate itself must handle.
inline bool DecodeYears1To9999(TDateTime Date, std::uint16_t& Year,
                               std::uint16_t& Month, std::uint16_t& Day) {
  // Open bounds one day wide: the conversion truncates toward zero, as
  // DecodeDate does.
  if (!(Date > kFirstDay - 1 && Date < kLastDay + 1)) return false;
  const std::chrono::year_month_day Ymd{
      kSerialEpoch + std::chrono::days{static_cast<std::int32_t>(Date)}};
  Year = static_cast<std::uint16_t>(int{Ymd.year()});        // [1, 9999]
  Month = static_cast<std::uint16_t>(unsigned{Ymd.month()});  // [1, 12]
  Day = static_cast<std::uint16_t>(unsigned{Ymd.day()});      // [1, 31]
  return true;
}

}  // namespace koyomi::detail
