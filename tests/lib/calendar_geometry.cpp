// Prints where the main form's calendar lays out its parts, in pixels, as
// the model computes them for the form's values, for the end-to-end tests
// that read cells from a screenshot (tests/lib/session.sh reads it): the
// control in the form's client area, its first day cell, the day-name row
// and the paging buttons' centres; then where the form's client area ends,
// the first row's week number, the week-number column and, within the first
// day cell, its number and its 六曜 lie. Builds the form without showing it.
// With options (--monday, --week-numbers, --rokuyo) the form is laid out as
// the context menu leaves it.
#include <cstdio>
#include <cstring>

#include "form1.h"

int main(int argc, char** argv) {
  koyomi::TWindowOptions Options;
  for (int I = 1; I < argc; ++I) {
    if (std::strcmp(argv[I], "--monday") == 0) Options.MondayFirst = true;
    else if (std::strcmp(argv[I], "--week-numbers") == 0) Options.ShowWeekNumbers = true;
    else if (std::strcmp(argv[I], "--rokuyo") == 0) Options.ShowRokuyo = true;
    else {
      std::fprintf(stderr, "calendar_geometry: unknown option '%s'\n", argv[I]);
      return 2;
    }
  }
  int NoArguments = 1;
  koyomi::platform::TApplication Application(NoArguments, argv);
  Application.Initialize();
  Application.CreateForm(Form1);
  koyomi::platform::TCalendarView& View = *Form1->CalendarView1;
  if (Options != koyomi::TWindowOptions{}) View.SetOptions(Options);
  const koyomi::TCalendarLayout L = View.Model().Layout();
  const koyomi::TRect Cell = L.Cell(0);
  const koyomi::TPoint Prev = L.PrevButton.Center(), Next = L.NextButton.Center();
  std::printf("calendar %d %d %d %d\n", View.Left(), View.Top(), View.Width(), View.Height());
  std::printf("cell %d %d %d %d\n", Cell.Left, Cell.Top, Cell.Width, Cell.Height);
  std::printf("day_names %d %d\n", L.DayNames.Top, L.DayNames.Height);
  std::printf("buttons %d %d %d %d\n", Prev.X, Prev.Y, Next.X, Next.Y);
  const koyomi::TRect Week = L.WeekNumberCell(0);
  const koyomi::TRect Number = L.NumberRect(Cell), Rokuyo = L.RokuyoRect(Cell);
  std::printf("client %d %d\n", Form1->ClientWidth(), Form1->ClientHeight());
  std::printf("week %d %d %d %d\n", Week.Left, Week.Top, Week.Width, Week.Height);
  // Within the cell, from its top left.
  std::printf("number %d %d %d %d\n", Number.Left - Cell.Left, Number.Top - Cell.Top,
              Number.Width, Number.Height);
  std::printf("rokuyo %d %d %d %d\n", Rokuyo.Left - Cell.Left, Rokuyo.Top - Cell.Top,
              Rokuyo.Width, Rokuyo.Height);
  // The week-number column, in the control.
  std::printf("weeks %d %d\n", L.WeekNumbers.Left, L.WeekNumbers.Width);
  return 0;
}
