// Start-up measurement: with KOYOMI_FIRST_PAINT_REPORT set in the
// environment, a program prints the CPU time and the peak resident memory it
// has used by the time its main window is first painted, then quits. Without
// the variable nothing is installed. Header-only so that any Qt program can
// be measured the same way.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#define KOYOMI_HAS_GETRUSAGE 1
#endif

namespace koyomi::platform::qt {

inline constexpr char kFirstPaintReportVariable[] = "KOYOMI_FIRST_PAINT_REPORT";

// One line on standard output: "first-paint cpu_ms=N peak_rss_kib=N" (user
// plus system time of the whole process; -1 where the system cannot say).
inline void PrintFirstPaintReport() {
  double CpuMs = -1;
  long PeakKib = -1;
#ifdef KOYOMI_HAS_GETRUSAGE
  rusage Usage{};
  if (getrusage(RUSAGE_SELF, &Usage) == 0) {
    CpuMs = (Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) * 1e3 +
            (Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) / 1e3;
    PeakKib = Usage.ru_maxrss;  // kibibytes on Linux
  }
#endif
  std::printf("first-paint cpu_ms=%.1f peak_rss_kib=%ld\n", CpuMs, PeakKib);
  std::fflush(stdout);
}

// Watches for the first paint of Window or of any widget in it (a window
// whose children cover it is never painted itself). The report waits for the
// event loop's next turn, so the rest of that painting pass and its flush to
// the screen are counted too.
inline void ReportFirstPaintIfAsked(QWidget* Window) {
  if (Window == nullptr || qEnvironmentVariableIsEmpty(kFirstPaintReportVariable)) return;
  class TFirstPaintWatch final : public QObject {
   public:
    TFirstPaintWatch(QWidget* Window) : QObject(Window), m_Window(Window) {}
    bool eventFilter(QObject* Watched, QEvent* Event) override {
      if (Event->type() == QEvent::Paint && Watched->isWidgetType() &&
          static_cast<QWidget*>(Watched)->window() == m_Window) {
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, [] {
          PrintFirstPaintReport();
          QCoreApplication::exit(0);
        });
      }
      return false;
    }

   private:
    QWidget* m_Window;
  };
  QCoreApplication::instance()->installEventFilter(new TFirstPaintWatch(Window));
}

}  // namespace koyomi::platform::qt
