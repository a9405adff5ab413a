// What every face needs to keep a screen reader's picture of the calendar in
// step with the control: children that keep their identity from one view to
// the next, and what changed between two descriptions of the shown view, in
// the terms the accessibility APIs announce (name, description, state, focus,
// selection, a new set of children).
#pragma once

#include <vector>

#include "control/accessibility.h"

namespace koyomi::platform {

// The control's accessible children by slot: the caption, the previous and
// next buttons, then one per grid cell, so that a cell keeps its object
// while the view pages. A slot whose element is not offered (a cell of a
// smaller grid, or beyond the years 1 to 9999) is empty.
inline constexpr int kAccessibleSlots = 3 + kMaxWeekCount * kColumnCount;

int SlotOf(const TAccessibleElement& Element);
// The element in Slot, nullptr when the slot is empty.
const TAccessibleElement* ElementInSlot(const TAccessibleView& View, int Slot);

// What differs between two descriptions of the control. Faces announce it in
// this order: the children, then names, descriptions and states, then the
// selection, then the focus.
struct TAccessibleChanges {
  bool Reshaped = false;         // rows, columns or the set of offered slots
  std::vector<int> Renamed;      // slots in both whose name changed
  std::vector<int> Redescribed;  // slots in both whose description changed
  struct TRestated {
    int Slot;
    TAccessibleStates Changed;  // true for each state that flipped
  };
  std::vector<TRestated> Restated;
  bool SelectionChanged = false;  // another day, or none, is selected
  int FocusMovedTo = -1;          // the focus marker's new slot, -1 if it stayed
                                  // on the same element (or is nowhere now)
  bool Empty() const {
    return !Reshaped && Renamed.empty() && Redescribed.empty() && Restated.empty() &&
           !SelectionChanged && FocusMovedTo < 0;
  }
};

// A screen reader hears of the focus marker only while the control has the
// keyboard focus: without it, no element of View is Focused.
void ReportFocusOnlyWith(TAccessibleView& View, bool ControlHasFocus);

// A slot "stays" only when it holds the same name in both: paging that
// leaves the marker in the same cell still moves it to another day.
TAccessibleChanges CompareViews(const TAccessibleView& Before, const TAccessibleView& After);

}  // namespace koyomi::platform
