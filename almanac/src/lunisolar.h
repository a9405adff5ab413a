// The months of the lunisolar calendar, a 冬至 year (歳) at a time.
#pragma once

#include <array>
#include <cstdint>

#include "koyomi/date_routines.h"

namespace koyomi::almanac_detail {

// The months from the one that holds 冬至 of Year − 1 to the last before the
// one that holds 冬至 of Year: 12 months, or 13 with a leap month.
struct TSolsticeYear {
  int Count;                             // 12 or 13
  std::array<TDaySerial, 14> Start;      // Start[Count]: the next year's first
  std::array<std::uint8_t, 13> Month;    // 1 to 12
  std::array<bool, 13> Leap;
  std::array<std::int16_t, 13> Year;     // the lunisolar year of each month
};

// The months whose 冬至 year ends in Year (1 to 10000), kept once computed.
const TSolsticeYear& SolsticeYear(int Year);

// The same computed afresh, bypassing the kept ones (for tests).
TSolsticeYear ComputeSolsticeYear(int Year);

void ClearSolsticeYears();

}  // namespace koyomi::almanac_detail
