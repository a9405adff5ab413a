#include "control/reader_session.h"

#include <algorithm>
#include <utility>

namespace koyomi {

using TKind = TAnnouncement::TKind;

TReaderSession::TReaderSession(TCalendarModel& Model, TReaderCells Cells)
    : m_Model(Model), m_Cells(Cells), m_HadFocus(Model.HasFocus()) {}

TAccessibleView TReaderSession::Describe() const {
  return DescribeCalendar(m_Model, m_Model.Today(), Language(), Holidays);
}

void TReaderSession::Changed() {
  m_Changed = true;
  m_Fresh.reset();
}

// Answers are the model's as it stands; what readers were told stays the
// tracker's until the pass compares the two.
const TAccessibleView& TReaderSession::View() {
  if (!m_Tracker.Holds()) {
    m_Fresh.reset();
    m_Tracker.Keep(Describe(), m_Model.HasFocus());
    return m_Tracker.View();
  }
  if (!m_Changed) return m_Tracker.View();
  if (!m_Fresh) {
    m_Fresh = Describe();
    ReportFocusOnlyWith(*m_Fresh, m_Model.HasFocus());
  }
  return *m_Fresh;
}

void TReaderSession::Settle() {
  if (!std::exchange(m_Changed, false)) return;
  std::optional<TAccessibleView> Fresh = std::exchange(m_Fresh, std::nullopt);
  const bool Focus = m_Model.HasFocus();
  const bool Gained = Focus && !m_HadFocus;
  m_HadFocus = Focus;
  if (!Listening || !Listening()) {
    m_Tracker.Forget();
    return;
  }
  std::vector<TAnnouncement> Said;
  if (m_Tracker.Holds()) {
    TAccessibleView After = Fresh ? std::move(*Fresh) : Describe();
    if (m_Cells == TReaderCells::ByPeriod) {
      // The view before, for the objects of a period about to be left.
      TAccessibleView Before = m_Tracker.View();
      Said = Shape(m_Tracker.Update(std::move(After), Focus), &Before);
    } else {
      Said = Shape(m_Tracker.Update(std::move(After), Focus), nullptr);
    }
  } else if (Gained) {
    View();  // described now, for the cell to name
  }
  // Whenever the control gains the keyboard focus a listener hears the
  // marker's cell, whether or not a reader asked before.
  const bool FocusSaid = std::any_of(Said.begin(), Said.end(), [](const TAnnouncement& A) {
    return A.Kind == TKind::FocusMoved;
  });
  if (Gained && !FocusSaid && m_Tracker.Holds())
    if (const TAccessibleElement* Cell = m_Tracker.View().Focused())
      Said.push_back({TKind::FocusMoved, SlotOf(*Cell)});
  if (OnAnnounce)
    for (const TAnnouncement& A : Said) OnAnnounce(A);
}

std::vector<TAnnouncement> TReaderSession::Shape(const std::vector<TAnnouncement>& Said,
                                                 TAccessibleView* Before) {
  std::vector<TAnnouncement> Out;
  Out.reserve(Said.size() + 1);
  if (m_Cells == TReaderCells::BySlot) {
    for (const TAnnouncement& A : Said) {
      Out.push_back(A);
      if (A.Kind == TKind::PeriodChanged && m_Model.HasFocus()) Out.push_back({TKind::ControlFocused});
    }
    return Out;
  }
  const bool NewCells = std::any_of(Said.begin(), Said.end(), [](const TAnnouncement& A) {
    return A.Kind == TKind::ChildrenReplaced || A.Kind == TKind::PeriodChanged;
  });
  if (NewCells) {
    // The period's cells are new objects, which no reader has seen: they
    // come first, and only the control's own parts hear of names and
    // states; the focus then enters the new period.
    m_Left = std::move(*Before);
    Out.push_back({TKind::CellsRenewed});
    for (const TAnnouncement& A : Said)
      if (A.Slot < 3 || A.Kind == TKind::FocusMoved) Out.push_back(A);
    return Out;
  }
  for (const TAnnouncement& A : Said) {
    if (A.Kind != TKind::FocusedSelectionChanged) {
      Out.push_back(A);
      continue;
    }
    // A reader speaks a selection change only after the key that selects,
    // and nothing when the focused object gains the focus again: the cell
    // is a new object, which gains the focus and is read with its state.
    Out.push_back({TKind::CellRenewed, A.Slot});
    Out.push_back({TKind::FocusMoved, A.Slot});
  }
  return Out;
}

bool TReaderSession::Told(const TAccessibleElement* Element) { return View().Holds(Element); }

bool TReaderSession::IsFocused(const TAccessibleElement* Element) {
  return Told(Element) && Element->States.Focused;
}

bool TReaderSession::CanActivate(const TAccessibleElement* Element) {
  return Told(Element) && Element->States.Activatable;
}

bool TReaderSession::Activate(const TAccessibleElement* Element) {
  if (!CanActivate(Element)) return false;
  m_Model.Activate(Element->Part, Element->Index);
  return true;
}

bool TReaderSession::CanFocus(const TAccessibleElement& Element) {
  return Element.Role == TAccessibleRole::Cell;
}

bool TReaderSession::CanSelect(const TAccessibleElement& Element) {
  return Element.Role == TAccessibleRole::Cell && Element.States.Selectable;
}

bool TReaderSession::Focus(const TAccessibleElement* Element) {
  return Told(Element) && CanFocus(*Element) && m_Model.FocusCell(Element->Index);
}

bool TReaderSession::Select(const TAccessibleElement* Element, bool Selected) {
  return Told(Element) && CanSelect(*Element) && m_Model.SelectCell(Element->Index, Selected);
}

}  // namespace koyomi
