// Screen readers and the calendar control, once for every face: the view a
// reader is told about, described when a reader first asks; after each
// input, one pass that tells a listening reader what changed, shaped for how
// the face's accessibility tree holds its cells; the focus a reader may see
// (only while the control has the keyboard focus); the words; and what a
// reader may do (activate a part, move the focus marker, select a day). A
// face answers its API's questions from View() and turns each announcement
// into its API's events; it decides nothing of its own.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "control/accessibility.h"

namespace koyomi {

// How a face's accessibility tree holds the cells.
enum class TReaderCells {
  // A cell keeps its object while the view pages: it is known by its slot
  // (MSAA's child ids). A new period is heard as the control, named after
  // it, gaining the focus before the cell.
  BySlot,
  // Each period shown has cells of its own (AT-SPI's objects, in a group
  // named after the period): a reader speaks the containers the focus
  // enters, so the new period is heard before its first day. A new period's
  // cells are heard of only as the focus reaches them, and a cell whose
  // state changes under the focus is a new object, read anew.
  ByPeriod,
};

class TReaderSession {
 public:
  // Model must outlive the session.
  TReaderSession(TCalendarModel& Model, TReaderCells Cells);

  // What the face does for the session: whether a screen reader hears its
  // events now, and each announcement as its API's events. Without them
  // nobody listens.
  std::function<bool()> Listening;
  std::function<void(const TAnnouncement&)> OnAnnounce;
  // The holiday names a reader hears with each day; default none.
  THolidayLookup Holidays;

  // The view readers' questions are answered from: the model's shown view,
  // described when first asked and again at the first question after a
  // change (what readers were told meanwhile stays for Settle to compare
  // with). Its elements stand until the next change or pass.
  const TAccessibleView& View();
  bool Holds() const { return m_Tracker.Holds(); }
  // With cells by period: the view of the period shown before the current
  // one, which the objects of its cells still answer from; nullptr before
  // any.
  const TAccessibleView* LeftView() const { return m_Left ? &*m_Left : nullptr; }
  // The language readers hear.
  TLanguage Language() const { return m_Model.Text().Language(); }

  // The shown view, the focus or today may have changed (the model
  // invalidated); Settle tells of it.
  void Changed();
  // One pass, once an input is done that changed anything: a listening
  // reader that has been told about the view hears what changed, and any
  // listener hears the marker's cell when the control gains the keyboard
  // focus. Without a listener what readers were told is dropped.
  void Settle();

  // The control has the keyboard focus: only then does a reader see an
  // element focused.
  bool HasFocus() const { return m_Model.HasFocus(); }
  // Element, of the view now told, is the focus marker's cell (with the
  // keyboard focus).
  bool IsFocused(const TAccessibleElement* Element);
  // The name of what activating an element does: "Press", "押す".
  std::string_view ActionName() const { return PressActionName(Language()); }

  // What a reader may do with an element of the view now told (an element
  // of a view left behind can do nothing). Activate: what a click does,
  // for a part that does something now. Focus: the focus marker to a cell.
  // Select: a day selected as a click selects it (never cleared), or with
  // Selected false its selection cleared. Each says whether it acted.
  bool CanActivate(const TAccessibleElement* Element);
  bool Activate(const TAccessibleElement* Element);
  static bool CanFocus(const TAccessibleElement& Element);
  static bool CanSelect(const TAccessibleElement& Element);
  bool Focus(const TAccessibleElement* Element);
  bool Select(const TAccessibleElement* Element, bool Selected);

 private:
  TAccessibleView Describe() const;
  bool Told(const TAccessibleElement* Element);
  std::vector<TAnnouncement> Shape(const std::vector<TAnnouncement>& Said,
                                   TAccessibleView* Before);

  TCalendarModel& m_Model;
  TReaderCells m_Cells;
  TAccessibleTracker m_Tracker;
  std::optional<TAccessibleView> m_Left;
  std::optional<TAccessibleView> m_Fresh;  // after a change, before its pass
  bool m_Changed = false;
  bool m_HadFocus = false;  // at the last pass
};

}  // namespace koyomi
