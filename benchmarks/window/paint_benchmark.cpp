// What one month view costs with the form's colour handler, offscreen:
// building the view, the 42 events, IsHoliday for each day, and the drawing.
// Target: 1 ms. Beside it what a day's words cost: a reader's description of
// the month after a page, and one day's tooltip, with the form's holidays.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <chrono>

#include "control/accessibility.h"
#include "form1.h"
#include "platform/qt/widgets.h"

namespace {

// Fills the benchmark's form with a fixed today and paints it once, so that
// the fonts are loaded before the timing starts.
class TPaintFixture {
 public:
  TPaintFixture()
      : Widget(*koyomi::platform::qt::Widget(*Form.CalendarView1)),
        Canvas(Widget.size(), QImage::Format_RGB32) {
    Form.CalendarView1->SetToday([] { return koyomi::TDaySerial{44280}; });
    Widget.render(&Canvas);
  }
  TForm1 Form;
  QWidget& Widget;
  QImage Canvas;
};

// The target's measure: each iteration builds the next month's view (as the
// paging button does) and paints it, so every iteration draws other days.
void BM_PageAndPaintMonthView(benchmark::State& State) {
  TPaintFixture F;
  koyomi::platform::TCalendarView& View = *F.Form.CalendarView1;
  for (auto _ : State) {
    if (View.Model().CanPageNext()) View.Model().PageNext();
    else View.Model().SetShownMonth(std::chrono::year{1} / std::chrono::January);
    F.Widget.render(&F.Canvas);
    benchmark::DoNotOptimize(F.Canvas.bits());
  }
}
BENCHMARK(BM_PageAndPaintMonthView)->Unit(benchmark::kMicrosecond);

// Painting the start-up month again, as an expose does.
void BM_PaintMonthView(benchmark::State& State) {
  TPaintFixture F;
  for (auto _ : State) {
    F.Widget.render(&F.Canvas);
    benchmark::DoNotOptimize(F.Canvas.bits());
  }
}
BENCHMARK(BM_PaintMonthView)->Unit(benchmark::kMicrosecond);

// The handler alone, over the 42 cells of the start-up grid.
void BM_DrawDayItemHandler(benchmark::State& State) {
  TForm1 Form;
  for (auto _ : State) {
    for (int Cell = 0; Cell < 42; ++Cell) {
      TDrawViewInfoParams Params;
      TCellItemViewInfo Info{44255 + Cell, {}};
      Form.CalendarView1DrawDayItem(Form.CalendarView1, Params, Info);
      benchmark::DoNotOptimize(Params.ForegroundColor);
    }
  }
}
BENCHMARK(BM_DrawDayItemHandler)->Unit(benchmark::kMicrosecond);

// What a listening reader's session builds after each page: the month's
// elements, each day's name and description with its holiday.
void BM_DescribeMonthView(benchmark::State& State) {
  TForm1 Form;
  koyomi::platform::TCalendarView& View = *Form.CalendarView1;
  const koyomi::THolidayLookup Holidays = [&](koyomi::TDaySerial Day) {
    return Form.CalendarView1HolidayNames(Day);
  };
  for (auto _ : State) {
    if (View.Model().CanPageNext()) View.Model().PageNext();
    else View.Model().SetShownMonth(std::chrono::year{1} / std::chrono::January);
    const koyomi::TAccessibleView Described =
        DescribeCalendar(View.Model(), 44280, koyomi::TLanguage::Japanese, Holidays);
    benchmark::DoNotOptimize(Described.Elements.data());
  }
}
BENCHMARK(BM_DescribeMonthView)->Unit(benchmark::kMicrosecond);

// One day's tooltip, as the resting pointer asks for it: 20 March 2021.
void BM_DayTooltip(benchmark::State& State) {
  TForm1 Form;
  for (auto _ : State) {
    const std::string Tip = koyomi::DayTip(44275, koyomi::TLanguage::Japanese,
                                           Form.CalendarView1HolidayNames(44275));
    benchmark::DoNotOptimize(Tip.data());
  }
}
BENCHMARK(BM_DayTooltip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
