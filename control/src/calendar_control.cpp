#include "control/calendar_control.h"

#include <utility>

namespace koyomi {

using TTimer = TCalendarFace::TTimer;

TCalendarFace::~TCalendarFace() {
  if (m_Control) m_Control->m_Face = nullptr;
}

TCalendarControl::TCalendarControl(const TCalendarText& Text, TTodayFunction Today,
                                   TReaderCells Cells)
    : m_Model(Text, std::move(Today)), m_Reader(m_Model, Cells) {
  m_Model.OnInvalidate = [this] { Invalidated(); };
  m_Model.OnHoverDayChanged = [this] { HoverDayChanged(); };
  m_Reader.Listening = [this] { return m_Face && m_Face->ReaderListening(); };
  m_Reader.OnAnnounce = [this](const TAnnouncement& A) {
    if (m_Face) m_Face->Announce(A);
  };
}

void TCalendarControl::SetFace(TCalendarFace* Face) {
  if (m_Face) m_Face->m_Control = nullptr;
  m_Face = Face;
  m_SettlePending = false;
  if (!m_Face) return;
  m_Face->m_Control = this;
  m_Face->StartTimer(TTimer::TodayPoll, kTodayPollMs);
}

// The model's one report of an input: the face repaints, and readers hear
// of it once the input is handled. The pointer may have come onto the
// caption or left it, or the caption changed under it.
void TCalendarControl::Invalidated() {
  m_Reader.Changed();
  if (!m_Face) return;
  m_Face->Repaint();
  if (!std::exchange(m_SettlePending, true)) m_Face->SettleLater();
  ShowCaptionTip(m_Model.HoverPart() == TCalendarModel::TPart::Caption);
}

void TCalendarControl::Settle() {
  m_SettlePending = false;
  m_Reader.Settle();
}

void TCalendarControl::Paint(TCanvas& Canvas) { PaintCalendar(m_Model, Canvas, OnDrawDayItem); }

// The keyboard focus taken and the press are one input: one repaint, one
// announcement.
void TCalendarControl::Press(TPoint At) {
  const TCalendarModel::TBatch Input(m_Model);
  if (m_Face) m_Face->TakeFocus();
  m_Pressed = true;
  if (m_Model.PointerDown(At).IsPagingButton() && m_Face)
    m_Face->StartTimer(TTimer::Repeat, kRepeatDelayMs);
}

// A release without a press of ours (the press was elsewhere, or this one
// was reported already) does nothing.
void TCalendarControl::Release() {
  if (!std::exchange(m_Pressed, false)) return;
  if (m_Face) m_Face->StopTimer(TTimer::Repeat);
  m_Model.PointerUp();
}

void TCalendarControl::Move(TPoint At) { m_Model.PointerMove(At); }
void TCalendarControl::Leave() { m_Model.PointerLeave(); }
void TCalendarControl::Wheel(int Delta) { m_Model.Wheel(Delta); }
void TCalendarControl::FocusChanged(bool Focus) { m_Model.SetHasFocus(Focus); }
void TCalendarControl::Resize(int Width, int Height) { m_Model.SetSize(Width, Height); }
void TCalendarControl::ColorsChanged(const TSystemColors& Colors) {
  m_Model.SetSystemColors(Colors);
}
void TCalendarControl::LocaleChanged() { m_Model.LocaleChanged(); }

bool TCalendarControl::Key(TCalendarModel::TKey Key, bool Control, bool Shift) {
  using TKey = TCalendarModel::TKey;
  if (Key == TKey::Menu || (Key == TKey::F10 && Shift && !Control)) {
    ContextMenu(std::nullopt);
    return true;
  }
  // Ctrl+Up and Ctrl+Down zoom out and in, as the platforms' date pickers do.
  if (Control && Key == TKey::Up) Key = TKey::ZoomOut;
  else if (Control && Key == TKey::Down) Key = TKey::ZoomIn;
  return m_Model.KeyDown(Key);
}

void TCalendarControl::TimerFired(TTimer Timer) {
  switch (Timer) {
    case TTimer::Repeat:
      if (!m_Face) return;
      if (!m_Pressed) {
        m_Face->StopTimer(TTimer::Repeat);
        return;
      }
      m_Face->StartTimer(TTimer::Repeat, kRepeatMs);
      m_Model.PointerRepeat();
      break;
    case TTimer::TodayPoll:
      m_Model.TodayChanged();
      if (OnClockPolled) OnClockPolled();
      break;
  }
}

// The tooltip names the day under the resting pointer, just below its cell
// so that it hides no day of the row, and follows that day: when the pointer
// or the view moves another day under it, it names that one, or goes.
void TCalendarControl::HoverDayChanged() { ShowTipFor(m_Model.HoverDay()); }

void TCalendarControl::TipWanted(TPoint At) {
  if (m_Model.HitTest(At).Part == TCalendarModel::TPart::Caption) {
    m_CaptionTip.reset();  // shown again, as the toolkit asks
    ShowCaptionTip(true);
    return;
  }
  ShowTipFor(m_Model.DayAt(At));
}

void TCalendarControl::ShowTipFor(const std::optional<TDayCell>& Day) {
  if (!m_Face) return;
  const std::string Text = Day && HintOf ? HintOf(Day->Day) : std::string();
  if (Text.empty()) {
    if (std::exchange(m_Tip, std::nullopt)) m_Face->HideTip();
    return;
  }
  m_Tip = Day->Day;
  m_Face->ShowTip(Text, {Day->Rect.Left, Day->Rect.Bottom() + 2}, Day->Rect);
}

// The caption's tooltip names the shown period's era years, just below the
// caption, and follows the period as it pages under the pointer.
void TCalendarControl::ShowCaptionTip(bool Hovered) {
  if (!m_Face) return;
  if (!Hovered) {
    // A day's tooltip may have taken its place already.
    if (std::exchange(m_CaptionTip, std::nullopt) && !m_Tip) m_Face->HideTip();
    return;
  }
  if (m_CaptionTip == m_Model.Caption()) return;
  m_CaptionTip = m_Model.Caption();
  m_Tip.reset();
  const std::string Text = EraTip(m_Model, m_Model.Text().Language());
  const TRect& Caption = m_Model.Layout().Caption;
  if (Text.empty()) m_Face->HideTip();
  else m_Face->ShowTip(Text, {Caption.Left, Caption.Bottom() + 2}, Caption);
}

void TCalendarControl::ContextMenu(std::optional<TPoint> At) {
  if (!m_Face || m_InMenu) return;
  if (At) m_Face->TakeFocus();
  if (!MenuItems) return;
  TPoint Where{0, m_Model.Layout().Header.Bottom()};
  if (At) {
    Where = *At;
  } else if (const int Cell = m_Model.FocusedCell(); Cell >= 0) {
    const TRect R = m_Model.Layout().Cell(Cell);
    Where = {R.Left, R.Bottom()};
  }
  m_InMenu = true;
  const std::optional<int> Chosen = m_Face->ShowMenu(MenuItems(), Where);
  m_InMenu = false;
  if (!Chosen || !m_Face || !OnMenuCommand) return;
  const TCalendarModel::TBatch Input(m_Model);
  OnMenuCommand(*Chosen);
}

}  // namespace koyomi
