// The window's icon in the desktop's notification area (the tray) and its
// start at sign-in, decided once for every face: what the icon shows and
// says for today, what becomes of the window as the user closes it or
// clicks the icon, and the entries that start the program when the user
// signs in. The faces draw the icon, keep it in the tray and write the
// entries where their desktop reads them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "control/tooltip.h"
#include "control/face.h"
#include "settings/window_options.h"

namespace koyomi {

// The icon for Today at Size × Size pixels: the day's number in DayColor
// (the colour the calendar gives the day: red on a Sunday or a holiday,
// blue on a Saturday) on a white page with a bar of that colour across its
// top, as a tear-off calendar shows it; the figures drawn Stroke pixels
// thicker than the font's. Size is what the face's tray asks,
// at least 8.
struct TNotificationIcon {
  int Size = 16;
  std::string Number;  // "1" to "31"
  TColor Color = clBlack;
  TFont Font;           // the number's, its height within the page
  int Stroke = 1;       // pixels the figures are thickened by, to the right
  TRect Page, Bar, Text;
  bool operator==(const TNotificationIcon&) const = default;
};
TNotificationIcon NotificationIconFor(TDaySerial Today, TColor DayColor, int Size);
// The colour of Day's number on the icon's white page, as the calendar
// colours its kind of day: red for a Sunday or a holiday (Holiday), blue for
// a Saturday, black for any other.
TColor NotificationDayColor(TDaySerial Day, bool Holiday);
// Draws Icon on Canvas, whose pixels outside the page stay as they are
// (clear, on a face that clears them first).
void PaintNotificationIcon(const TNotificationIcon& Icon, TCanvas& Canvas);

// The icon's tooltip: today's day tip (date, holiday, almanac with its 六曜,
// see DayTip), cut at a whole character to at most MaxUtf16 UTF-16 units,
// the most a face's tray holds (Windows: 127).
std::string NotificationTip(TDaySerial Today, TLanguage Language, const THolidayNames& Holiday,
                            std::size_t MaxUtf16);

// What becomes of the window.
enum class TWindowAction { None, Show, Hide, Quit };
// The user closed the window: hidden while the icon shows in a tray
// (InTray: the desktop has one and holds it), else the program ends, so that
// a window is never hidden with no way back to it.
TWindowAction OnWindowClose(const TWindowOptions& Options, bool InTray);
// A left click on the icon shows a hidden window and hides a shown one.
TWindowAction OnIconClick(bool WindowShown);
// The options were taken: a window hidden in the notification area is shown
// again once its icon goes.
TWindowAction OnOptionsTaken(const TWindowOptions& Options, bool WindowShown);

// Start at sign-in on Windows: the value kRunValueName under kRunKey
// (HKEY_CURRENT_USER), the program's path quoted, so that one with spaces
// stays one.
inline constexpr char kRunKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kRunValueName[] = "Koyomi";
std::string RunCommand(std::string_view ProgramPath);

// Start at sign-in on a freedesktop.org desktop: the autostart entry
// $XDG_CONFIG_HOME/autostart/kAutostartFile that starts ProgramPath (an
// absolute path, UTF-8), marked as ours (kAutostartMark), so that turning
// the option off removes only an entry the program wrote and never a
// user's own entry of that name.
inline constexpr char kAutostartFile[] = "koyomi.desktop";
inline constexpr char kAutostartMark[] = "X-Koyomi-Autostart=true";
std::string AutostartEntry(std::string_view ProgramPath);
// Path as one argument of a desktop entry's Exec key: always quoted, with
// the quoting's and the string value's escapes, and % doubled, so that
// nothing in it is ever read as a field code, a variable or a word break.
std::string ExecArgument(std::string_view Path);
// Whether Text is an entry the program wrote (it holds kAutostartMark).
bool IsOurAutostartEntry(std::string_view Text);

}  // namespace koyomi
