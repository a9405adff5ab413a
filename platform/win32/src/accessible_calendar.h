// The calendar control on MSAA: WM_GETOBJECT answered with an IAccessible
// table whose children are the caption, the two paging buttons and the
// cells, answered from the control's reader session; its announcements as
// WinEvents.
#pragma once

#include "impl.h"

namespace koyomi {
class TCalendarControl;
struct TAnnouncement;
}  // namespace koyomi

namespace koyomi::platform::win32 {

// WM_GETOBJECT on Control's window: the control's IAccessible for
// OBJID_CLIENT, 0 (the system's default) for any other object. The first
// answer loads oleacc and enters the thread into a single-threaded COM
// apartment, which marshalling the object to another process needs.
LRESULT AnswerGetObject(TCalendarControl& Control, HWND Window, WPARAM W, LPARAM L);

// Whether a reader has asked for Window's object: from then on it hears
// the control's WinEvents.
bool ReaderAsked(HWND Window);

// One of the reader session's announcements as WinEvents from Window.
void AnnounceToReaders(HWND Window, const TAnnouncement& Announcement);

// The window is going: the object, if a reader still holds it, answers
// every question with CO_E_OBJNOTCONNECTED from now on.
void DetachAccessibleCalendar(HWND Window);

}  // namespace koyomi::platform::win32
