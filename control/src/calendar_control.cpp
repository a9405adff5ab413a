#include "control/calendar_control.h"

#include <algorithm>
#include <string_view>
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

void TCalendarControl::Paint(TCanvas& Canvas) {
  if (m_Scale.IsIdentity()) {
    PaintCalendar(m_Model, Canvas, OnDrawDayItem);
    PaintNotice(Canvas);
    return;
  }
  TScaledCanvas Scaled(Canvas, m_Scale);
  PaintCalendar(m_Model, Scaled, OnDrawDayItem);
  PaintNotice(Scaled);
}

void TCalendarControl::SetScale(double Factor) {
  const TScale Scale(Factor);
  if (Scale == m_Scale) return;
  const TCalendarModel::TBatch Input(m_Model);
  m_Scale = Scale;
  Resize(m_DeviceWidth, m_DeviceHeight);
  if (m_Face) m_Face->Repaint();
  HideTips();
}

void TCalendarControl::ScreenChanged() {
  if (OnScreenChanged) OnScreenChanged();
}

namespace {

// The notice's colours: dark text on a pale yellow, framed, as an
// information bar is (a contrast of about 16:1).
constexpr TColor kNoticeFill = RGBToColor(0xFF, 0xF4, 0xCE);
constexpr TColor kNoticeFrame = RGBToColor(0x79, 0x77, 0x75);
constexpr TColor kNoticeInk = RGBToColor(0x1F, 0x1F, 0x1F);
constexpr int kNoticePadding = 4;  // inside the frame, around the lines
constexpr int kNoticeLeading = 3;  // between lines

bool IsContinuation(char C) { return (static_cast<unsigned char>(C) & 0xC0) == 0x80; }

// Text as lines of at most Width pixels: broken at spaces, and a word too
// long for a line (a path) between its characters.
std::vector<std::string> Wrap(std::string_view Text, int Width, const TCalendarText& Words,
                              const TFont& Font, int Pixels) {
  std::vector<std::string> Lines;
  const auto Fits = [&](std::string_view Line) {
    return Words.TextWidth(Font, Pixels, Line) <= Width;
  };
  std::string Line;
  std::size_t At = 0;
  while (At < Text.size()) {
    const std::size_t Space = Text.find(' ', At);
    std::string_view Word = Text.substr(At, Space == std::string_view::npos ? Space : Space - At);
    At = Space == std::string_view::npos ? Text.size() : Space + 1;
    std::string Joined = Line.empty() ? std::string(Word) : Line + ' ' + std::string(Word);
    if (Fits(Joined)) {
      Line = std::move(Joined);
      continue;
    }
    if (!Line.empty()) Lines.push_back(std::exchange(Line, {}));
    while (!Word.empty() && !Fits(Word)) {
      std::size_t Cut = Word.size() - 1;
      while (Cut > 1 && (IsContinuation(Word[Cut]) || !Fits(Word.substr(0, Cut)))) --Cut;
      while (Cut < Word.size() && IsContinuation(Word[Cut])) ++Cut;
      Lines.emplace_back(Word.substr(0, Cut));
      Word.remove_prefix(Cut);
    }
    Line = std::string(Word);
  }
  if (!Line.empty()) Lines.push_back(std::move(Line));
  return Lines;
}

}  // namespace

void TCalendarControl::SetNotice(std::string Text) {
  if (Text == m_Notice) return;
  m_Notice = std::move(Text);
  if (m_Face) m_Face->Repaint();
}

void TCalendarControl::DismissNotice() {
  if (!m_Notice.empty()) SetNotice({});
}

std::vector<std::string> TCalendarControl::NoticeLines() const {
  std::vector<std::string> Lines;
  if (m_Notice.empty()) return Lines;
  const TFont& Font = m_Model.HeaderInfo().DaysOfWeekFont;
  const int Pixels = FontPixels(Font);
  const int Width = m_Model.Width() - 2 * (kNoticePadding + 1);
  const int Room = m_Model.Height() - m_Model.Layout().Header.Bottom() - 2 * (kNoticePadding + 1);
  const int Fitting = std::max(1, (Room + kNoticeLeading) / (Pixels + kNoticeLeading));
  std::string_view Rest = m_Notice;
  while (!Rest.empty() && static_cast<int>(Lines.size()) < Fitting) {
    const std::size_t End = Rest.find('\n');
    for (std::string& Line : Wrap(Rest.substr(0, End), Width, m_Model.Text(), Font, Pixels))
      Lines.push_back(std::move(Line));
    Rest = End == std::string_view::npos ? std::string_view() : Rest.substr(End + 1);
  }
  if (static_cast<int>(Lines.size()) > Fitting) Lines.resize(static_cast<std::size_t>(Fitting));
  return Lines;
}

TRect TCalendarControl::NoticeRect() const {
  const auto Lines = static_cast<int>(NoticeLines().size());
  if (!Lines) return {};
  const int Pixels = FontPixels(m_Model.HeaderInfo().DaysOfWeekFont);
  const int Height = Lines * Pixels + (Lines - 1) * kNoticeLeading + 2 * (kNoticePadding + 1);
  return {0, m_Model.Height() - Height, m_Model.Width(), Height};
}

void TCalendarControl::PaintNotice(TCanvas& Canvas) const {
  const std::vector<std::string> Lines = NoticeLines();
  if (Lines.empty()) return;
  const TRect Band = NoticeRect();
  const TFont& Font = m_Model.HeaderInfo().DaysOfWeekFont;
  const int Pixels = FontPixels(Font);
  Canvas.FillRect(Band, kNoticeFill);
  Canvas.DrawFrame(Band, kNoticeFrame, 1, false);
  TRect Line{Band.Left + kNoticePadding + 1, Band.Top + kNoticePadding + 1,
             Band.Width - 2 * (kNoticePadding + 1), Pixels};
  for (const std::string& Text : Lines) {
    Canvas.DrawText(Line, Text, Font, kNoticeInk, TTextAlign::Left);
    Line.Top += Pixels + kNoticeLeading;
  }
}

// The keyboard focus taken and the press are one input: one repaint, one
// announcement.
void TCalendarControl::Press(TPoint At) {
  const TCalendarModel::TBatch Input(m_Model);
  // A click on the notice only dismisses it: the days it covers are not
  // the click's.
  const bool OnNotice = NoticeRect().Contains(m_Scale.ToControl(At));
  DismissNotice();
  DismissTip();
  if (m_Face) m_Face->TakeFocus();
  if (OnNotice) return;
  m_Pressed = true;
  if (m_Model.PointerDown(m_Scale.ToControl(At)).IsPagingButton() && m_Face)
    m_Face->StartTimer(TTimer::Repeat, kRepeatDelayMs);
}

// A release without a press of ours (the press was elsewhere, or this one
// was reported already) does nothing.
void TCalendarControl::Release() {
  DismissTip();
  if (!std::exchange(m_Pressed, false)) return;
  if (m_Face) m_Face->StopTimer(TTimer::Repeat);
  m_Model.PointerUp();
}

// A tip lives while the pointer stays in what it names.
void TCalendarControl::Move(TPoint At) {
  if (m_Shown && !m_Shown->Area.Contains(At)) DismissTip();
  m_Model.PointerMove(m_Scale.ToControl(At));
}
void TCalendarControl::Leave() {
  DismissTip();
  m_Model.PointerLeave();
}
void TCalendarControl::Wheel(int Delta) {
  DismissTip();
  m_Model.Wheel(Delta);
}
void TCalendarControl::FocusChanged(bool Focus) {
  DismissTip();
  m_Model.SetHasFocus(Focus);
}
void TCalendarControl::Resize(int Width, int Height) {
  m_DeviceWidth = Width;
  m_DeviceHeight = Height;
  m_Model.SetSize(m_Scale.LengthToControl(Width), m_Scale.LengthToControl(Height));
}
void TCalendarControl::ColorsChanged(const TSystemColors& Colors) {
  const TColorScheme Was = m_Model.Scheme();
  m_Model.SetSystemColors(Colors);
  if (m_Model.Scheme() != Was && OnSchemeChanged) OnSchemeChanged();
}
void TCalendarControl::LocaleChanged() { m_Model.LocaleChanged(); }

bool TCalendarControl::Key(TCalendarModel::TKey Key, bool Control, bool Shift) {
  using TKey = TCalendarModel::TKey;
  DismissNotice();
  DismissTip();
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

// The tooltip names the day under the resting pointer and follows that
// day: when the pointer or the view moves another day under it, it names
// that one, or goes.
void TCalendarControl::HoverDayChanged() { ShowTipFor(m_Model.HoverDay()); }

std::string TCalendarControl::TipOf(TDaySerial Day) const {
  if (HintOf) return HintOf(Day);
  const TLanguage Language = m_Model.Text().Language();
  const THolidayNames Holiday = m_Reader.Holidays ? m_Reader.Holidays(Day) : THolidayNames{};
  return DayTip(Day, Language, Holiday);
}

void TCalendarControl::TipWanted(TPoint At) {
  At = m_Scale.ToControl(At);
  if (m_Model.HitTest(At).Part == TCalendarModel::TPart::Caption) {
    m_CaptionTip.reset();  // shown again, as the toolkit asks
    ShowCaptionTip(true);
    return;
  }
  ShowTipFor(m_Model.DayAt(At));
}

void TCalendarControl::ShowTipFor(const std::optional<TDayCell>& Day) {
  if (!m_Face) return;
  std::string Text = Day && !m_InMenu ? TipOf(Day->Day) : std::string();
  if (Text.empty()) {
    if (std::exchange(m_Tip, std::nullopt)) HideShown();
    return;
  }
  m_Tip = Day->Day;
  Show(std::move(Text), Day->Rect);
}

// The caption's tooltip names the shown period's era years, and follows
// the period as it pages under the pointer.
void TCalendarControl::ShowCaptionTip(bool Hovered) {
  if (!m_Face) return;
  if (!Hovered || m_InMenu) {
    // A day's tooltip may have taken its place already.
    if (std::exchange(m_CaptionTip, std::nullopt) && !m_Tip) HideShown();
    return;
  }
  if (m_CaptionTip == m_Model.Caption()) return;
  m_CaptionTip = m_Model.Caption();
  m_Tip.reset();
  std::string Text = EraTip(m_Model, m_Model.Text().Language());
  if (Text.empty()) HideShown();
  else Show(std::move(Text), m_Model.Layout().Caption);
}

void TCalendarControl::Show(std::string Text, const TRect& Rect) {
  TTip Tip = TipFor(std::move(Text), Rect, m_Model, m_Scale, m_Face->PixelRatio());
  m_Face->ShowTip(Tip);
  m_Shown = std::move(Tip);
}

void TCalendarControl::HideShown() {
  m_Shown.reset();
  if (m_Face) m_Face->HideTip();
}

void TCalendarControl::HideTips() {
  const bool DayTip = std::exchange(m_Tip, std::nullopt).has_value();
  const bool CaptionTip = std::exchange(m_CaptionTip, std::nullopt).has_value();
  if (DayTip || CaptionTip) HideShown();
}

// The tip goes, and what it named keeps it away: the same day or caption
// under the pointer brings it back only when the toolkit asks again
// (TipWanted), another day or period names that one.
void TCalendarControl::DismissTip() {
  if (std::exchange(m_Shown, std::nullopt) && m_Face) m_Face->HideTip();
}

void TCalendarControl::ContextMenu(std::optional<TPoint> At) {
  if (!m_Face || m_InMenu) return;
  if (At) m_Face->TakeFocus();
  if (!MenuItems) return;
  TPoint Where = m_Scale.Point({0, m_Model.Layout().Header.Bottom()});
  if (At) {
    Where = *At;
  } else if (const int Cell = m_Model.FocusedCell(); Cell >= 0) {
    const TRect R = m_Model.Layout().Cell(Cell);
    Where = m_Scale.Point({R.Left, R.Bottom()});
  }
  // The menu's own loop may leave a tooltip shown under it (Win32's does):
  // no tooltip stays up, or comes up, while the menu is open.
  HideTips();
  m_InMenu = true;
  const std::optional<int> Chosen = m_Face->ShowMenu(MenuItems(), Where);
  m_InMenu = false;
  if (!Chosen || !m_Face || !OnMenuCommand) return;
  const TCalendarModel::TBatch Input(m_Model);
  OnMenuCommand(*Chosen);
}

}  // namespace koyomi
