// The floor of start-up cost for a Win32 window: one empty white window with
// a 223 x 252 client area, styled as koyomi.exe's main window, and nothing
// else. benchmarks/windows/startup_compare.py runs it beside koyomi.exe.
#include <windows.h>

#include "platform/win32/first_paint_report.h"

namespace {

constexpr int kClientWidth = 223;
constexpr int kClientHeight = 252;
// A sizeable frame without a maximise box, as the main form has.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;

void OnPaint(HWND Window) {
  PAINTSTRUCT Paint;
  BeginPaint(Window, &Paint);  // the class brush has cleared it white
  EndPaint(Window, &Paint);
  koyomi::win32::ReportFirstPaint();
}

LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  switch (Message) {
    case WM_PAINT:
      OnPaint(Window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(Window, Message, W, L);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int Show) {
  WNDCLASSW Class{};
  Class.lpfnWndProc = WindowProc;
  Class.hInstance = Instance;
  Class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  Class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  Class.lpszClassName = L"KoyomiEmptyWindow";
  if (!RegisterClassW(&Class)) return 1;

  RECT Frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&Frame, kStyle, FALSE, 0);
  const HWND Window = CreateWindowExW(
      0, Class.lpszClassName, L"V1.0", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
      Frame.right - Frame.left, Frame.bottom - Frame.top, nullptr, nullptr,
      Instance, nullptr);
  if (Window == nullptr) return 1;
  ShowWindow(Window, Show);
  UpdateWindow(Window);

  MSG Message;
  while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
  return 0;
}
