// The almanac's events as the public calls report them: each solar term and
// each moon phase computed by one function from its own numbering, so that
// every call that needs an event gets the very same instant and Japan date.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "koyomi/date_routines.h"

namespace koyomi::almanac_detail {

// Japan time is UTC+9 throughout (Japan kept Tokyo mean time before 1888;
// the modern almanac is computed in UTC+9 for every year).
inline constexpr std::int64_t kJapanOffsetSeconds = 9 * 3600;

struct TEvent {
  std::chrono::sys_seconds Instant;  // rounded to the second
  TDaySerial Day;                    // its Japan date
};

// The event at TtDays (TT days from J2000.0).
TEvent EventAt(double TtDays);

// The solar term of Longitude (any whole degree, 0 to 359) of Year's cycle:
// the one near its mean date in Year (5 January for 285°, then a year's
// fraction of 360° on from there: 小寒 285° to 冬至 270° of Year).
TEvent SolarTerm(int Year, int Longitude);

// New moon (Quarter 0), first quarter, full moon, last quarter (3) of a
// lunation, numbered from the new moon of 2000-01-06 as Meeus numbers them.
TEvent MoonPhaseOf(std::int64_t Lunation, int Quarter);

// SolarTerm(Year, Longitude).Day and MoonPhaseOf(Lunation, 0).Day, always
// the same, at a fraction of the cost: from the series' leading terms, and
// from all of them only when the coarse instant lies within the bound of its
// error (a few minutes) of a Japan midnight.
TDaySerial SolarTermDay(int Year, int Longitude);
TDaySerial NewMoonDay(std::int64_t Lunation);
void ClearNewMoonDays();

// The lunation whose new moon lies nearest to Day's noon in Japan.
std::int64_t LunationNearDay(TDaySerial Day);

// Slots for one value per year, built on first use and kept for the life of
// the program; many threads may ask at once (each slot is published once;
// a thread that loses the race to build it throws its copy away).
template <class T, std::size_t N>
class TYearSlots {
 public:
  // The value of slot Index (< N), built by Make() when it has none.
  template <class TMake>
  const T& Get(std::size_t Index, TMake Make) {
    std::atomic<const T*>& Slot = m_Slots[Index];
    if (const T* Found = Slot.load(std::memory_order_acquire)) return *Found;
    auto Made = std::make_unique<const T>(Make());
    const T* Expected = nullptr;
    if (Slot.compare_exchange_strong(Expected, Made.get(),
                                     std::memory_order_acq_rel))
      return *Made.release();
    return *Expected;
  }

  // Forgets every value. Only while no other thread uses the slots: for
  // benchmarks that measure the cold cost.
  void Clear() {
    for (std::atomic<const T*>& Slot : m_Slots)
      delete Slot.exchange(nullptr, std::memory_order_acq_rel);
  }

 private:
  std::array<std::atomic<const T*>, N> m_Slots{};
};

// Forgets everything the almanac keeps (see TYearSlots::Clear).
void ClearCaches();

}  // namespace koyomi::almanac_detail
