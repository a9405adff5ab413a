// What Qt 6.4's AT-SPI bridge does not offer and the calendar needs: the
// Selection interface, and the calendar role (Qt has no role a screen
// reader takes for a calendar; as a table, Orca reads a whole week whenever
// the row changes). Answered on Qt's own accessibility bus connection, in
// front of Qt's handler, for the objects registered here; every other
// message goes on to Qt unchanged, but for the table questions about cells
// that do not exist, which Qt's bridge cannot answer without crashing.
#pragma once

#include <functional>

class QAccessibleInterface;

namespace koyomi::platform::qt {

// Selects a child of an extended object (Selected true) or clears its
// selection, as the object allows; says whether it did.
using TSelectChild = std::function<bool(QAccessibleInterface* Child, bool Selected)>;

// Object answers AT-SPI's Selection interface: a table with its selected
// cells, anything else with its children in the selected state; a reader's
// selecting and clearing go to Select (one child at a time: SelectAll is
// refused). With Calendar, its role is the calendar's. Call while Object is
// registered with QAccessible; does nothing while no screen reader bus is
// connected (false), and may be called again.
bool ExtendAtSpi(QAccessibleInterface* Object, bool Calendar, TSelectChild Select);

// Object is going: its messages go to Qt again.
void StopExtendingAtSpi(QAccessibleInterface* Object);

// Puts the handler in front of Qt's, if Qt's bridge is connected, without
// extending any object: from then on a question about a table cell that
// does not exist is answered as "no such cell" before Qt's bridge, which
// would read through the null cell, sees it. Cheap; may be called again.
void GuardAtSpi();

}  // namespace koyomi::platform::qt
