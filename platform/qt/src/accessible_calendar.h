// The calendar control on Qt's accessibility interfaces: a table whose
// children are the caption, the two paging buttons and the cells, told from
// the control's description of its shown view.
#pragma once

class QObject;
class QWidget;

namespace koyomi::platform {
class TCalendarView;
}

namespace koyomi::platform::qt {

// The control a calendar widget shows, nullptr for any other object.
// Defined with the widget.
TCalendarView* CalendarViewOf(QObject* Object);

// Has Qt give every calendar widget the accessible table. Once per process,
// after the QApplication and before the first calendar widget is shown: Qt
// keeps whatever interface it made first for a widget.
void InstallAccessibleCalendar();

// Widget's shown view, focus or today may have changed: a listening screen
// reader is told what did (names, states, selection, focus). Until a reader
// has asked for the widget's interface, and while none listens, it costs one
// look-up and describes nothing.
void AccessibleCalendarChanged(QWidget* Widget);

// Tells a listening screen reader which cell the focus marker is on, after
// the control gained the keyboard focus (Qt announces the control itself
// first).
void AnnounceAccessibleFocus(QWidget* Widget);

}  // namespace koyomi::platform::qt
