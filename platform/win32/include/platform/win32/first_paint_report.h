// Start-up measurement for Win32 programs, the Win32 face's side of
// platform/first_paint_report.h: with KOYOMI_FIRST_PAINT_REPORT set in the
// environment, a program calls ReportFirstPaint() after its main window's
// first WM_PAINT; it prints one line and the program quits. Header-only, so
// that any Win32 program (an empty window, to compare against) reports the
// way koyomi.exe does.
#pragma once

#include <windows.h>
#include <psapi.h>  // K32GetProcessMemoryInfo, in kernel32 itself

#include <cstdio>

namespace koyomi::win32 {

inline bool FirstPaintReportWanted() {
  wchar_t Value[8];
  return GetEnvironmentVariableW(L"KOYOMI_FIRST_PAINT_REPORT", Value, 8) > 0;
}

inline double Milliseconds(FILETIME Time) {
  return static_cast<double>((static_cast<ULONGLONG>(Time.dwHighDateTime) << 32) |
                             Time.dwLowDateTime) / 1e4;  // 100 ns units
}

// "first-paint wall_ms=N cpu_ms=N peak_ws_kib=N" on standard output: the
// time since the process was created, its user plus kernel time, and its
// peak working set (PeakWorkingSetSize); -1 where the system cannot say.
inline void PrintFirstPaintReport() {
  double WallMs = -1, CpuMs = -1;
  long long PeakKib = -1;
  FILETIME Created, Exited, Kernel, User, Now;
  if (GetProcessTimes(GetCurrentProcess(), &Created, &Exited, &Kernel, &User)) {
    GetSystemTimePreciseAsFileTime(&Now);
    WallMs = Milliseconds(Now) - Milliseconds(Created);
    CpuMs = Milliseconds(Kernel) + Milliseconds(User);
  }
  PROCESS_MEMORY_COUNTERS Memory{};
  if (K32GetProcessMemoryInfo(GetCurrentProcess(), &Memory, sizeof Memory))
    PeakKib = static_cast<long long>(Memory.PeakWorkingSetSize / 1024);
  std::printf("first-paint wall_ms=%.1f cpu_ms=%.1f peak_ws_kib=%lld\n", WallMs,
              CpuMs, PeakKib);
  std::fflush(stdout);
}

// Called after the main window's WM_PAINT: reports once, when asked, and
// ends the message loop.
inline void ReportFirstPaint() {
  static bool Done = false;
  if (Done || !FirstPaintReportWanted()) return;
  Done = true;
  PrintFirstPaintReport();
  PostQuitMessage(0);
}

}  // namespace koyomi::win32
