// The start-up report of the benchmark, once the main form and every
// control in it have been painted.
#include "platform/first_paint_report.h"

#include "impl.h"
#include "platform/win32/first_paint_report.h"

namespace koyomi::platform {

namespace {

HWND g_ReportedForm = nullptr;  // the form whose first paint is reported

BOOL CALLBACK HasUpdateRegion(HWND Window, LPARAM Found) {
  if (!GetUpdateRect(Window, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(Found) = true;
  return FALSE;
}

}  // namespace

void ReportFirstPaintIfAsked(TForm& Form) {
  if (koyomi::win32::FirstPaintReportWanted()) g_ReportedForm = Form.Impl().Window;
}

void win32::AfterPaint(HWND Window) {
  if (g_ReportedForm == nullptr || GetAncestor(Window, GA_ROOT) != g_ReportedForm) return;
  bool Pending = GetUpdateRect(g_ReportedForm, nullptr, FALSE) != FALSE;
  if (!Pending) EnumChildWindows(g_ReportedForm, HasUpdateRegion, reinterpret_cast<LPARAM>(&Pending));
  if (Pending) return;
  g_ReportedForm = nullptr;
  koyomi::win32::ReportFirstPaint();
}

}  // namespace koyomi::platform
