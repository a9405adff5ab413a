// What one paint of the month view costs with the form's colour handler:
// the 42 events, IsHoliday for each day, and the drawing. Target: 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "form1.h"

namespace {

void BM_PaintMonthView(benchmark::State& State) {
  TForm1 Form;
  Form.CalendarView1->setToday([] { return koyomi::platform::TDaySerial{44280}; });
  QImage Canvas(Form.CalendarView1->size(), QImage::Format_RGB32);
  Form.CalendarView1->render(&Canvas);  // first paint loads the fonts
  for (auto _ : State) {
    Form.CalendarView1->render(&Canvas);
    benchmark::DoNotOptimize(Canvas.bits());
  }
}
BENCHMARK(BM_PaintMonthView)->Unit(benchmark::kMicrosecond);

// The handler alone, over the 42 cells of the start-up grid.
void BM_DrawDayItemHandler(benchmark::State& State) {
  TForm1 Form;
  for (auto _ : State) {
    for (int Cell = 0; Cell < 42; ++Cell) {
      TDrawViewInfoParams Params;
      TCellItemViewInfo Info{44255.0 + Cell, {}};
      Form.CalendarView1DrawDayItem(Form.CalendarView1, Params, Info);
      benchmark::DoNotOptimize(Params.ForegroundColor);
    }
  }
}
BENCHMARK(BM_DrawDayItemHandler)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
