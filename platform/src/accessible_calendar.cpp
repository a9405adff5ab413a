/*
 * Numbers the calendar's elements by slot and finds what differs between two views of them.
 * CompareViews walks the slots, looks each up in both views and lists the slots that changed, then
 * compares selection and focus by element. A view put through ReportFocusOnlyWith without control
 * focus compares as having no focused element.
 */
#include "platform/accessible_calendar.h"

namespace koyomi::platform {

namespace {

using TPart = TCalendarModel::TPart;

// A true field means that state differs, not that it is now set.
TAccessibleStates Flipped(const TAccessibleStates& A, const TAccessibleStates& B) {
  return {A.Disabled != B.Disabled, A.Activatable != B.Activatable, A.Selected != B.Selected,
          A.Focused != B.Focused,   A.Today != B.Today,             A.OtherPeriod != B.OtherPeriod};
}

// The element of View at Index, nullptr for -1.
const TAccessibleElement* At(const TAccessibleView& View, int Index) {
  return Index < 0 ? nullptr : &View.Elements[static_cast<std::size_t>(Index)];
}

// Whether the two point at the same element: the same slot and name.
bool Same(const TAccessibleElement* A, const TAccessibleElement* B) {
  // Two absent elements match; one absent does not.
  if (!A || !B) return A == B;
  return SlotOf(*A) == SlotOf(*B) && A->Name == B->Name;
}

}  // namespace

// Cells follow the three fixed slots, so cell 4 has slot 7; ElementInSlot undoes this and must
// change with it.
int SlotOf(const TAccessibleElement& Element) {
  switch (Element.Part) {
    case TPart::Caption: return 0;
    case TPart::PrevButton: return 1;
    case TPart::NextButton: return 2;
    default: return 3 + Element.Index;
  }
}

const TAccessibleElement* ElementInSlot(const TAccessibleView& View, int Slot) {
  switch (Slot) {
    case 0: return View.Find(TPart::Caption);
    case 1: return View.Find(TPart::PrevButton);
    case 2: return View.Find(TPart::NextButton);
    default: return View.Find(TPart::Cell, Slot - 3);
  }
}

void ReportFocusOnlyWith(TAccessibleView& View, bool ControlHasFocus) {
  if (ControlHasFocus || View.FocusedElement < 0) return;
  // The element's flag and the view's index are cleared together, so they keep agreeing.
  View.Elements[static_cast<std::size_t>(View.FocusedElement)].States.Focused = false;
  View.FocusedElement = -1;
}

TAccessibleChanges CompareViews(const TAccessibleView& Before, const TAccessibleView& After) {
  TAccessibleChanges Changes;
  Changes.Reshaped = Before.Rows != After.Rows || Before.Columns != After.Columns ||
                     Before.Elements.size() != After.Elements.size();
  for (int Slot = 0; Slot < kAccessibleSlots; ++Slot) {
    const TAccessibleElement* Old = ElementInSlot(Before, Slot);
    const TAccessibleElement* New = ElementInSlot(After, Slot);
    if (!Old || !New) {
      // An element in only one view counts as a reshape and gets no entry in the lists.
      if (Old != New) Changes.Reshaped = true;
      continue;
    }
    if (Old->Name != New->Name) Changes.Renamed.push_back(Slot);
    if (Old->Description != New->Description) Changes.Redescribed.push_back(Slot);
    if (Old->States != New->States) Changes.Restated.push_back({Slot, Flipped(Old->States, New->States)});
  }
  Changes.SelectionChanged =
      !Same(At(Before, Before.SelectedElement), At(After, After.SelectedElement));
  const TAccessibleElement* Focus = At(After, After.FocusedElement);
  // Losing focus altogether leaves FocusMovedTo at its initial value.
  if (Focus && !Same(At(Before, Before.FocusedElement), Focus)) Changes.FocusMovedTo = SlotOf(*Focus);
  return Changes;
}

}  // namespace koyomi::platform
