// The calendar control on Qt's accessibility interfaces: a table whose
// children are the caption, the two paging buttons and the shown period's
// group of cells, answered from the control's reader session.
#pragma once

class QObject;
class QWidget;

namespace koyomi {
class TCalendarControl;
struct TAnnouncement;
}  // namespace koyomi

namespace koyomi::platform::qt {

// The control a calendar widget shows, nullptr for any other object and
// while the widget shows none. Defined with the widget.
TCalendarControl* CalendarControlOf(QObject* Object);

// Has Qt give every calendar widget the accessible table. Once per process,
// after the QApplication and before the first calendar widget is shown: Qt
// keeps whatever interface it made first for a widget.
void InstallAccessibleCalendar();

// One of the session's announcements as Qt's accessibility events, from
// Widget's table; nothing before a reader has asked for the table.
void AnnounceToAccessibleCalendar(QWidget* Widget, const TAnnouncement& Announcement);

}  // namespace koyomi::platform::qt
