// The calendar control on MSAA: WM_GETOBJECT answered with an IAccessible
// table whose children are the caption, the two paging buttons and the
// cells, told from the control's description of its shown view; WinEvents
// for what changed.
#pragma once

#include "impl.h"

namespace koyomi::platform {
class TCalendarView;
}

namespace koyomi::platform::win32 {

// WM_GETOBJECT on View's window: the control's IAccessible for OBJID_CLIENT,
// 0 (the system's default) for any other object. The first answer loads
// oleacc and enters the thread into a single-threaded COM apartment, which
// marshalling the object to another process needs.
LRESULT AnswerGetObject(TCalendarView& View, HWND Window, WPARAM W, LPARAM L);

// View's shown view, focus or today may have changed: a reader holding the
// control's object is sent the WinEvents for what did (names, states,
// selection, focus, a new set of children). Until a reader has asked for
// the object it costs one look-up.
void AccessibleCalendarChanged(HWND Window);

// The window is going: the object, if a reader still holds it, answers
// every question with CO_E_OBJNOTCONNECTED from now on.
void DetachAccessibleCalendar(HWND Window);

}  // namespace koyomi::platform::win32
