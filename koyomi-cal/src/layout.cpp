/*
 * Turns month grids into text for a terminal, as blocks of lines set side by side. FormatCalendar
 * picks the view and its months, FillMonth supplies the grids, MonthBlock renders a grid to lines,
 * and AppendSideBySide joins the blocks line by line. The join relies on MonthBlock giving equally
 * many lines for each month under one TStyle. Padding is reckoned in terminal columns, not bytes,
 * since colour sequences and Japanese names hold more bytes than columns.
 */
#include "koyomi-cal/layout.h"

#include <array>
#include <cstdio>
#include <vector>

#include "calendar/almanac_text.h"

namespace koyomi::cal {
namespace {

constexpr int kCellWidth = 2;  // a day number, right-aligned
constexpr int kMonthWidth = kColumnCount * (kCellWidth + 1) - 1;  // 20 columns
constexpr int kWeekWidth = kCellWidth + 1;  // a week number and a blank
constexpr std::string_view kMonthGap = "  ";
constexpr int kMonthsPerRow = 3;  // of a year

// The columns a month takes: its days, and its week numbers before them.
int BlockWidth(const TStyle& Look) { return kMonthWidth + (Look.WeekNumbers ? kWeekWidth : 0); }

// Title, day names, then the weeks (each with its 六曜 line when asked).
using TBlock = std::vector<std::string>;

// An odd spare column falls on the right: a title 5 wide in 20 gets (20 - 5) / 2 = 7 blanks before
// it. A text wider than Width is returned whole, without padding.
std::string Centred(std::string_view Text, int Width) {
  const int Left = (Width - DisplayWidth(Text)) / 2;
  return std::string(static_cast<std::size_t>(Left > 0 ? Left : 0), ' ') +
         std::string(Text);
}

std::string_view ColorOf(TDayKind Kind) {
  switch (Kind) {
    case TDayKind::Sunday:
    case TDayKind::Holiday:
      return "31";  // red
    case TDayKind::Saturday:
      return "34";  // blue
    case TDayKind::Weekday:
      break;
  }
  return {};
}

std::string FormatCell(const TDayCell& Cell, bool Color) {
  if (Cell.Day == 0) return std::string(kCellWidth, ' ');
  char Number[16];
  std::snprintf(Number, sizeof Number, "%2u", Cell.Day);
  std::string_view Sgr = Color ? ColorOf(Cell.Kind) : std::string_view{};
  std::string Attributes(Sgr);
  // Reverse video marks today and joins a colour already chosen: today on a Sunday gives 31;7, on
  // a plain weekday 7. Without Color today looks like any other day.
  if (Color && Cell.Today) Attributes += Attributes.empty() ? "7" : ";7";
  if (Attributes.empty()) return Number;
  return "\x1b[" + Attributes + "m" + Number + "\x1b[0m";
}

TBlock MonthBlock(const TMonthGrid& Grid, std::string_view Title,
                 const TStyle& Look) {
  // The week-number column: blank but in the weeks' lines.
  const std::string Blank(Look.WeekNumbers ? kWeekWidth : 0, ' ');
  TBlock Lines = {Blank + Centred(Title, kMonthWidth), Blank + WeekdayHeader(Look.Lang, Grid.FirstDay)};
  // Rows without a day are written too, so a short month has as many lines as a long one beside
  // it.
  for (int Row = 0; Row < kMaxWeekCount; ++Row) {
    std::string Line, Rokuyo = Blank;
    if (Look.WeekNumbers) {
      const int Week = Grid.Weeks[static_cast<std::size_t>(Row)];
      char Number[16];
      std::snprintf(Number, sizeof Number, "%2d ", Week);
      // Week 0 stands for a row with no day of the month; the blank keeps the columns aligned.
      Line = Week == 0 ? Blank : Number;
    }
    for (int Column = 0; Column < kColumnCount; ++Column) {
      const TDayCell& Cell = Grid.At(Row, Column);
      if (Column > 0) Line += ' ', Rokuyo += ' ';
      Line += FormatCell(Cell, Look.Color);
      Rokuyo += Cell.Day == 0 ? std::string(kCellWidth, ' ')
                              : std::string(RokuyoShortText(Look.Lang, Cell.Rokuyo));
    }
    Lines.push_back(std::move(Line));
    if (Look.Rokuyo) Lines.push_back(std::move(Rokuyo));
  }
  return Lines;
}

// Widths count only what the terminal shows: escape sequences take none.
int VisibleWidth(std::string_view Line) {
  std::string Plain;
  for (std::size_t I = 0; I < Line.size(); ++I) {
    if (Line[I] == '\x1b') {
      I = Line.find('m', I);
      if (I == std::string_view::npos) break;
      continue;
    }
    Plain += Line[I];
  }
  return DisplayWidth(Plain);
}

void TrimRight(std::string& Line) {
  // For a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole line
  // is erased.
  Line.erase(Line.find_last_not_of(' ') + 1);
}

void AppendSideBySide(const std::vector<TBlock>& Blocks, int Width, std::string& Out) {
  if (Blocks.empty()) return;
  // The first block sets the line count, so the others must have at least as many lines.
  for (std::size_t I = 0; I < Blocks.front().size(); ++I) {
    std::string Line;
    for (std::size_t B = 0; B < Blocks.size(); ++B) {
      if (B > 0) {
        const int Pad = Width - VisibleWidth(Blocks[B - 1][I]);
        Line.append(static_cast<std::size_t>(Pad > 0 ? Pad : 0), ' ');
        Line += kMonthGap;
      }
      Line += Blocks[B][I];
    }
    TrimRight(Line);
    Out += Line;
    Out += '\n';
  }
}

}  // namespace

std::string FormatMonths(std::span<const TMonthGrid> Months, const TStyle& Look) {
  std::vector<TBlock> Blocks;
  for (const TMonthGrid& Grid : Months)
    Blocks.push_back(
        MonthBlock(Grid, MonthOfYearName(Look.Lang, Grid.Month), Look));
  std::string Out;
  AppendSideBySide(Blocks, BlockWidth(Look), Out);
  return Out;
}

std::string FormatYear(int Year, std::chrono::year_month_day Today,
                       const TStyle& Look) {
  // Three months of 20 columns and two gaps of 2 make 64; with week numbers the months take 23
  // each, which makes 73.
  const int RowWidth = kMonthsPerRow * BlockWidth(Look) +
                       (kMonthsPerRow - 1) * static_cast<int>(kMonthGap.size());
  std::string Out = Centred(YearName(Look.Lang, Year), RowWidth) + "\n";
  // First runs 1, 4, 7, 10. kMonthsPerRow has to divide 12, or the last row would run past
  // December.
  for (unsigned First = 1; First <= 12; First += kMonthsPerRow) {
    if (First > 1) Out += '\n';
    std::vector<TBlock> Blocks;
    for (unsigned Month = First; Month < First + kMonthsPerRow; ++Month)
      Blocks.push_back(MonthBlock(FillMonth(std::chrono::year{Year} / std::chrono::month{Month},
                                            Today, Look.Rokuyo, Look.FirstDay),
                                  MonthName(Look.Lang, Month), Look));
    AppendSideBySide(Blocks, BlockWidth(Look), Out);
  }
  return Out;
}

std::string FormatCalendar(TCalendarKind View, int Year, unsigned Month,
                           std::chrono::year_month_day Today,
                           const TStyle& Look) {
  // A zero Year or Month means it was not given, and today's is used.
  if (Year == 0) Year = int{Today.year()};
  if (View == TCalendarKind::Year) return FormatYear(Year, Today, Look);

  const std::chrono::year_month Shown{
      std::chrono::year{Year},
      Month != 0 ? std::chrono::month{Month} : Today.month()};
  const int Around = View == TCalendarKind::ThreeMonths ? 1 : 0;
  std::vector<TMonthGrid> Months;
  for (int Step = -Around; Step <= Around; ++Step) {
    // Adding months carries into the year, so the month before January 2024 is December 2023. A
    // neighbour outside the supported years is dropped, which leaves two months instead of three.
    const std::chrono::year_month Shift = Shown + std::chrono::months{Step};
    if (Shift.year() >= std::chrono::year{kFirstYear} &&
        Shift.year() <= std::chrono::year{kLastYear})
      Months.push_back(FillMonth(Shift, Today, Look.Rokuyo, Look.FirstDay));
  }
  return FormatMonths(Months, Look);
}

}  // namespace koyomi::cal
