// Prints where the main form's calendar lays out its parts, in pixels, as
// the model computes them for the form's values, for the end-to-end tests
// that read cells from a screenshot (tests/lib/session.sh reads it): the
// control in the form's client area, its first day cell, the day-name row
// and the paging buttons' centres. Builds the form without showing it.
// Arguments turn options on as the context menu does ("rokuyo", "weeks",
// "monday"); then also where a cell's number and 六曜 lines lie (their top
// and height in the cell) and the week-number column (its left and width
// in the control).
#include <cstdio>
#include <string_view>

#include "form1.h"

int main(int argc, char** argv) {
  koyomi::platform::TApplication Application(argc, argv);
  Application.Initialize();
  Application.CreateForm(Form1);
  koyomi::platform::TCalendarView& View = *Form1->CalendarView1;
  koyomi::TWindowOptions Options;
  for (int I = 1; I < argc; ++I) {
    const std::string_view Option = argv[I];
    Options.ShowRokuyo |= Option == "rokuyo";
    Options.ShowWeekNumbers |= Option == "weeks";
    Options.MondayFirst |= Option == "monday";
  }
  View.SetOptions(Options);
  const koyomi::TCalendarLayout L = View.Model().Layout();
  const koyomi::TRect Cell = L.Cell(0);
  const koyomi::TPoint Prev = L.PrevButton.Center(), Next = L.NextButton.Center();
  std::printf("calendar %d %d %d %d\n", View.Left(), View.Top(), View.Width(), View.Height());
  std::printf("cell %d %d %d %d\n", Cell.Left, Cell.Top, Cell.Width, Cell.Height);
  std::printf("day_names %d %d\n", L.DayNames.Top, L.DayNames.Height);
  std::printf("buttons %d %d %d %d\n", Prev.X, Prev.Y, Next.X, Next.Y);
  const koyomi::TRect Number = L.NumberRect(Cell), Rokuyo = L.RokuyoRect(Cell);
  std::printf("number %d %d\n", Number.Top - Cell.Top, Number.Height);
  std::printf("rokuyo %d %d\n", Rokuyo.Top - Cell.Top, Rokuyo.Height);
  std::printf("weeks %d %d\n", L.WeekNumbers.Left, L.WeekNumbers.Width);
  return 0;
}
