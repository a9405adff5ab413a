// The window behind a control or form of the Win32 face, for tests that send
// it messages and Win32-only helpers. The form's own code never needs it.
#pragma once

// The platform's headers first: windows.h defines macros (DrawText,
// GetRValue) that would rewrite the calendar core's names.
#include "platform/forms.h"

#include <windows.h>

#undef DrawText

namespace koyomi::platform::win32 {

// Null once the system has destroyed the window.
HWND WindowOf(const TControl& Control);

// The calendar control's timers (WM_TIMER's identifiers): the held paging
// button's repeat and the clock poll, at the model's pace
// (TCalendarModel::kRepeatDelayMs, kRepeatMs, kTodayPollMs).
enum : UINT_PTR { kRepeatTimer = 1, kTodayTimer = 2 };

}  // namespace koyomi::platform::win32
