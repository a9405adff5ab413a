// Each part of the control drawn on the face's canvas, in a written order.
#include <algorithm>

#include "control/calendar_model.h"

namespace koyomi {

void TCalendarModel::Paint(TCanvas& Canvas) {
  const TCalendarLayout L = Layout();
  const TDaySerial Today = m_Today();
  m_PaintedToday = Today;
  Canvas.FillRect({0, 0, m_Width, m_Height}, Resolve(m_Color));
  const TColor HeaderInk = Resolve(m_HeaderInfo.FontColor);
  Canvas.DrawText(L.Caption, m_Caption, m_CaptionFont, HeaderInk, TTextAlign::Left);
  PaintButton(Canvas, L.PrevButton, true, CanPagePrevious(), m_HoverPart == TPart::PrevButton);
  PaintButton(Canvas, L.NextButton, false, CanPageNext(), m_HoverPart == TPart::NextButton);
  if (m_DisplayMode == dmMonth) PaintMonth(Canvas, L, Today);
  else PaintYearOrDecade(Canvas, L, Today);
}

void TCalendarModel::PaintButton(TCanvas& Canvas, const TRect& Rect, bool Up, bool Enabled,
                                 bool Hot) {
  const TColor Background = Resolve(m_Color);
  if (Enabled && Hot) {
    const bool Pressed = m_PressedButton != TPart::None;
    Canvas.FillRect(Rect, MixColors(Background, clBlack, Pressed ? 40 / 255.0 : 20 / 255.0));
  }
  const TColor Ink = Resolve(m_HeaderInfo.FontColor);
  Canvas.DrawChevron(Rect, Up, Enabled ? Ink : MixColors(Background, Ink, 70 / 255.0));
}

// The focus marker's outline: 3 pixels inside the cell, or nearer its edge
// as far as the text needs (its measured width, the font's character
// height, centred) to keep a pixel clear of it.
TRect TCalendarModel::FocusMarker(const TRect& Cell, std::string_view Text,
                                  const TFont& Font) const {
  const int Pixels = FontPixels(Font);
  const int Width = m_Text.TextWidth(Font, Pixels, Text);
  // The marker's line plus one clear pixel must fit in the margin.
  const int Across = (Cell.Width - Width) / 2 - 2;
  const int Down = (Cell.Height - Pixels) / 2 - 2;
  return Cell.Inset(std::clamp(std::min(Across, Down), 0, 3));
}

void TCalendarModel::PaintFrames(TCanvas& Canvas, const TRect& R, TColor Background, bool Today,
                                 bool Selected, bool Focused, bool Hover, TColor Ink,
                                 std::string_view Text, const TFont& Font) {
  const TColor TodayInk = Resolve(m_TodayColor);
  if (Hover && !Today) Canvas.DrawFrame(R, MixColors(Background, TodayInk, 0.5), 1, false);
  if (Selected) {
    if (Today) Canvas.DrawFrame(R.Inset(2), Ink, 1, false);
    else Canvas.DrawFrame(R.Inset(1), TodayInk, 2, false);
  }
  if (Focused && m_HasFocus)
    Canvas.DrawFrame(FocusMarker(R, Text, Font), Today ? Ink : Resolve(clWindowText), 1, true);
}

namespace {

// The day numbers "1" to "31", built once.
const std::string& DayNumberText(unsigned Day) {
  static const auto Texts = [] {
    std::array<std::string, 32> T;
    for (unsigned I = 1; I < 32; ++I) T[I] = std::to_string(I);
    return T;
  }();
  return Texts[Day];
}

}  // namespace

TColor TCalendarModel::CellBackground(const TCellState& S) const {
  if (m_HighlightToday && S.Today) return m_TodayColor;
  return S.InShownPeriod ? m_Color : m_DisabledColor;
}

void TCalendarModel::PaintMonth(TCanvas& Canvas, const TCalendarLayout& L, TDaySerial Today) {
  const TColor HeaderInk = Resolve(m_HeaderInfo.FontColor);
  if (m_ShowDayOfWeek) {
    for (int C = 0; C < kColumnCount; ++C) {
      TRect R = L.Cell(C);
      R.Top = L.DayNames.Top;
      R.Height = L.DayNames.Height;
      Canvas.DrawText(R, m_DayNames[C], m_DayNamesFont, HeaderInk, TTextAlign::Center);
    }
  }
  TDrawViewInfoParams Params;
  TCellItemViewInfo Info;
  for (int Cell = 0; Cell < L.CellCount(); ++Cell) {
    const TCellState S = CellState(Cell, Today);
    const TRect R = L.Cell(Cell);
    if (!S.Enabled) {
      Canvas.FillRect(R, Resolve(m_DisabledColor));
      continue;
    }
    const bool Lit = m_HighlightToday && S.Today;
    Params.BkColor = CellBackground(S);
    Params.ForegroundColor = Lit ? clHighlightText : m_Font.Color;
    Params.Text = DayNumberText(static_cast<unsigned>(ToYmd(S.Day).day()));
    Params.Canvas = &Canvas;
    Params.Handled = false;
    Info.Date = S.Day;
    Info.Rect = R;
    if (OnDrawDayItem) OnDrawDayItem(m_Sender, Params, Info);
    if (Params.Handled) continue;
    TColor Background = Resolve(Params.BkColor);
    if (S.Selected && !Lit) Background = MixColors(Background, Resolve(m_TodayColor), 0.2);
    Canvas.FillRect(R, Background);
    const TColor Ink = Resolve(Params.ForegroundColor);
    Canvas.DrawText(R, Params.Text, m_Font, Ink, TTextAlign::Center);
    PaintFrames(Canvas, R, Background, Lit, S.Selected, S.Focused, Cell == m_HoverCell, Ink,
                Params.Text, m_Font);
  }
}

void TCalendarModel::PaintYearOrDecade(TCanvas& Canvas, const TCalendarLayout& L,
                                       TDaySerial Today) {
  const TColor Ink = Resolve(m_Font.Color);
  const TColor TodayInk = Resolve(clHighlightText);
  const TFont& Font = m_DisplayMode == dmYear ? m_MonthNamesFont : m_Font;
  std::string YearText;
  for (int Cell = 0; Cell < L.CellCount(); ++Cell) {
    const TCellState S = CellState(Cell, Today);
    const TRect R = L.Cell(Cell);
    if (!S.Enabled) {
      Canvas.FillRect(R, Resolve(m_DisabledColor));
      continue;
    }
    if (m_DisplayMode == dmDecade) YearText = std::to_string(static_cast<int>(ToYmd(S.Day).year()));
    const std::string& Text = m_DisplayMode == dmYear ? m_MonthNames[Cell] : YearText;
    const bool Lit = S.Today && m_HighlightToday;
    const TColor Background = Resolve(CellBackground(S));
    Canvas.FillRect(R, Background);
    Canvas.DrawText(R, Text, Font, Lit ? TodayInk : Ink, TTextAlign::Center);
    PaintFrames(Canvas, R, Background, Lit, false, S.Focused, Cell == m_HoverCell,
                Lit ? TodayInk : Ink, Text, Font);
  }
}

}  // namespace koyomi
