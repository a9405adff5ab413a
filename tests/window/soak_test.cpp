// Soak: the main form's calendar paged through every month of the years 1 to
// 9999 and painted each time with the form's handler, zoomed through every
// year and decade view, then paged back; nothing may fail and the process
// may not grow.
#include "form1.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <cstddef>
#include <cstdio>
#include <optional>

#include "pixels.h"

#if defined(__SANITIZE_ADDRESS__)
#define KOYOMI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOYOMI_ASAN 1
#endif
#endif
#ifdef KOYOMI_ASAN
// From the sanitizer runtime; GCC ships no header declaring it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace std::chrono;
using namespace koyomi::testing;
using namespace koyomi;
using koyomi::platform::TCalendarView;

// What the process holds, in bytes: its resident set, or under
// AddressSanitizer, whose quarantine keeps freed blocks resident on purpose,
// the heap still allocated.
long long MemoryInUse() {
#ifdef KOYOMI_ASAN
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  QFile Status(QStringLiteral("/proc/self/status"));
  if (!Status.open(QIODevice::ReadOnly)) return -1;
  for (QByteArray Line = Status.readLine(); !Line.isEmpty(); Line = Status.readLine())
    if (Line.startsWith("VmRSS:"))
      return Line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
  return -1;
#endif
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};

constexpr long long kAllowedGrowth = 4 << 20;
constexpr int kMonths = (kLastYear - kFirstYear + 1) * 12;  // 119,988

class SoakTest : public ::testing::Test {
 protected:
  SoakTest() : Canvas(Widget().size(), QImage::Format_RGB32) {
    Calendar().SetToday([] { return koyomi::testing::Day(2021, 7, 9); });
    Widget().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Called after the form's handler, so it sees the handler's answer.
    Calendar().OnDrawDayItem = [this, Handler = Calendar().OnDrawDayItem](
                                   TObject* Sender, TDrawViewInfoParams& P, TCellItemViewInfo& I) {
      Handler(Sender, P, I);
      const auto D = static_cast<TDaySerial>(I.Date);
      if (Raised == 0) FirstRaised = D;
      ++Raised;
      if (ToYmd(D).day() == day{1} && MonthOf(D) == Calendar().Model().ShownMonth()) {
        FirstOfMonthInk = P.ForegroundColor;
        FirstOfMonthCell = ToQRect(I.Rect);
      }
    };
  }

  TCalendarView& Calendar() { return *Form.CalendarView1; }
  QWidget& Widget() { return *koyomi::platform::qt::Widget(Calendar()); }

  void Paint() {
    Raised = 0;
    FirstOfMonthInk.reset();
    Widget().render(&Canvas);
  }

  // Paints the month view and checks it shows Month: its caption, one event
  // for every day of its grid within the years 1 to 9999, and the 1st drawn
  // in its cell in the colour the form's handler chose.
  void PaintAndCheckMonth(year_month Month) {
    Paint();
    ASSERT_EQ(Calendar().Model().ShownMonth(), Month);
    const int Year = static_cast<int>(Month.year());
    ASSERT_EQ(Calendar().Model().Caption(),
              std::string(kMonthNames[unsigned{Month.month()} - 1]) + ' ' + std::to_string(Year));
    const TDaySerial Start = std::max(MonthGridStart(Month), kFirstDay);
    const TDaySerial End = std::min(MonthGridStart(Month) + kMonthCellCount - 1, kLastDay);
    ASSERT_EQ(Raised, End - Start + 1);
    ASSERT_EQ(FirstRaised, Start);
    ASSERT_TRUE(FirstOfMonthInk.has_value());
    const TColor Ink =
        ResolveColor(*FirstOfMonthInk, platform::qt::SystemColors(Widget().palette()));
    ASSERT_GT(CountColor(Canvas, FirstOfMonthCell, platform::qt::ToQColor(Ink)), kInk);
  }

  // Paints a year or decade view: no day events, and the caption of Year's
  // view.
  void PaintAndCheckYearOrDecade(int Year) {
    Paint();
    ASSERT_EQ(Raised, 0);
    ASSERT_EQ(static_cast<int>(Calendar().Model().ShownMonth().year()), Year);
    if (Calendar().Model().DisplayMode() == TCalendarModel::dmYear) {
      ASSERT_EQ(Calendar().Model().Caption(), std::to_string(Year));
    } else {
      const int D = DecadeStart(Year);
      ASSERT_EQ(Calendar().Model().Caption(),
                std::to_string(std::max(D, 1)) + " – " + std::to_string(D + 9));
    }
  }

  // Calls Check(I) for the shown view, I counting from 0, then pages forward
  // or back until the control stops or a check fails; gives the views seen.
  template <class TCheck>
  int PageThrough(bool Forward, TCheck Check) {
    int Views = 0;
    for (;;) {
      Check(Views++);
      if (HasFatalFailure()) break;
      if (!(Forward ? Calendar().Model().CanPageNext() : Calendar().Model().CanPagePrevious())) break;
      if (Forward) Calendar().Model().PageNext();
      else Calendar().Model().PagePrevious();
    }
    return Views;
  }

  TForm1 Form;
  QImage Canvas;  // one small image for every paint
  int Raised = 0;
  TDaySerial FirstRaised = 0;
  std::optional<TColor> FirstOfMonthInk;
  QRect FirstOfMonthCell;
};

TEST_F(SoakTest, EveryMonthYearAndDecadeViewPaintsAndNothingGrows) {
  // One view of each kind first: fonts and glyph caches fill on first use.
  Calendar().Model().SetShownMonth(year{1} / January);
  Paint();
  Calendar().Model().SetDisplayMode(TCalendarModel::dmYear);
  Paint();
  Calendar().Model().SetDisplayMode(TCalendarModel::dmDecade);
  Paint();
  Calendar().Model().SetDisplayMode(TCalendarModel::dmMonth);
  const long long Before = MemoryInUse();
  ASSERT_GT(Before, 0);

  // Forward through every month.
  EXPECT_EQ(PageThrough(true, [&](int I) { PaintAndCheckMonth(AddMonths(year{1} / January, I)); }),
            kMonths);
  ASSERT_FALSE(HasFatalFailure());

  // Out to the year view, back through every year.
  Calendar().Model().ZoomOut();
  EXPECT_EQ(PageThrough(false, [&](int I) { PaintAndCheckYearOrDecade(kLastYear - I); }),
            kLastYear);
  ASSERT_FALSE(HasFatalFailure());

  // Out to the decade view, forward through every decade.
  Calendar().Model().ZoomOut();
  EXPECT_EQ(PageThrough(true, [&](int I) { PaintAndCheckYearOrDecade(kFirstYear + I * 10); }),
            1000);
  ASSERT_FALSE(HasFatalFailure());

  // In again to December 9999 through the cells, and back through every month.
  Calendar().Model().ClickCell(DecadeCellOf(DecadeStart(kLastYear), kLastYear));
  ASSERT_EQ(Calendar().Model().DisplayMode(), TCalendarModel::dmYear);
  Calendar().Model().ClickCell(YearCellOf(December));
  ASSERT_EQ(Calendar().Model().DisplayMode(), TCalendarModel::dmMonth);
  EXPECT_EQ(PageThrough(false,
                        [&](int I) { PaintAndCheckMonth(AddMonths(year{kLastYear} / December, -I)); }),
            kMonths);
  ASSERT_FALSE(HasFatalFailure());

  const long long After = MemoryInUse();
  std::printf("memory in use before %.1f MiB, after %.1f MiB, growth %+.2f MiB\n",
              Before / 1048576.0, After / 1048576.0, (After - Before) / 1048576.0);
  EXPECT_LT(After - Before, kAllowedGrowth);
}

}  // namespace
