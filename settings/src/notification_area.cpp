#include "settings/notification_area.h"

#include <algorithm>

#include "koyomi/date_routines.h"

namespace koyomi {

TNotificationIcon NotificationIconFor(TDaySerial Today, TColor DayColor, int Size) {
  Size = std::max(Size, 8);
  TNotificationIcon Icon;
  Icon.Size = Size;
  Icon.Number = std::to_string(static_cast<unsigned>(ToYmd(Today).day()));
  Icon.Color = DayColor;
  Icon.Page = {0, 0, Size, Size};
  // A bar of an eighth, at least 2 pixels, leaves the number the most room
  // that still reads as a page of a calendar at 16 pixels.
  Icon.Bar = {0, 0, Size, std::max(2, Size / 8)};
  Icon.Text = {0, Icon.Bar.Bottom(), Size, Size - Icon.Bar.Bottom()};
  // Two figures of about 0.55 of the height each fill the width with a
  // pixel to spare on either side.
  const int Pixels = std::min(Icon.Text.Height, (Size - 2) * 100 / 110);
  Icon.Font = {"Segoe UI", -Pixels, DayColor, DEFAULT_CHARSET};
  Icon.Stroke = std::max(1, Size / 16);
  return Icon;
}

TColor NotificationDayColor(TDaySerial Day, bool Holiday) {
  const std::chrono::weekday Weekday = WeekdayOf(Day);
  if (Holiday || Weekday == std::chrono::Sunday) return clRed;
  return Weekday == std::chrono::Saturday ? clBlue : clBlack;
}

void PaintNotificationIcon(const TNotificationIcon& Icon, TCanvas& Canvas) {
  Canvas.FillRect(Icon.Page, clWhite);
  Canvas.FillRect(Icon.Bar, Icon.Color);
  // The figures drawn again a stroke to the right: a regular face's stems
  // of one pixel smooth away to a tint at a tray's 16 pixels.
  for (int Right = 0; Right <= Icon.Stroke; ++Right) {
    TRect At = Icon.Text;
    At.Left += Right;
    Canvas.DrawText(At, Icon.Number, Icon.Font, Icon.Color, TTextAlign::Center);
  }
}

std::string NotificationTip(TDaySerial Today, TLanguage Language, const THolidayNames& Holiday,
                            std::size_t MaxUtf16) {
  std::string Tip = DayTip(Today, Language, Holiday);
  std::size_t Units = 0;
  for (std::size_t I = 0; I < Tip.size();) {
    const auto Lead = static_cast<unsigned char>(Tip[I]);
    const std::size_t Bytes = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    const std::size_t Needs = Bytes == 4 ? 2 : 1;  // a surrogate pair
    if (Units + Needs > MaxUtf16) {
      Tip.resize(I);
      break;
    }
    Units += Needs;
    I += Bytes;
  }
  return Tip;
}

TWindowAction OnWindowClose(const TWindowOptions& Options, bool InTray) {
  return Options.ShowInNotificationArea && InTray ? TWindowAction::Hide : TWindowAction::Quit;
}

TWindowAction OnIconClick(bool WindowShown) {
  return WindowShown ? TWindowAction::Hide : TWindowAction::Show;
}

TWindowAction OnOptionsTaken(const TWindowOptions& Options, bool WindowShown) {
  return !Options.ShowInNotificationArea && !WindowShown ? TWindowAction::Show
                                                         : TWindowAction::None;
}

std::string RunCommand(std::string_view ProgramPath) {
  return '"' + std::string(ProgramPath) + '"';
}

std::string ExecArgument(std::string_view Path) {
  std::string Quoted = "\"";
  for (const char C : Path) {
    switch (C) {
      // Escaped once for the quoting, then its backslash once more for the
      // string value, whose escapes are read first.
      case '"':
      case '`':
      case '$': Quoted += "\\\\"; Quoted += C; break;
      case '\\': Quoted += "\\\\\\\\"; break;
      case '%': Quoted += "%%"; break;
      case '\n': Quoted += "\\n"; break;
      case '\t': Quoted += "\\t"; break;
      case '\r': Quoted += "\\r"; break;
      default: Quoted += C; break;
    }
  }
  return Quoted + '"';
}

std::string AutostartEntry(std::string_view ProgramPath) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Koyomi\n"
         "Name[ja]=暦\n"
         "Comment=Month calendar for Japan\n"
         "Comment[ja]=日本の月めくりカレンダー\n"
         "Exec=" +
         ExecArgument(ProgramPath) +
         "\n"
         "Icon=koyomi\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n" +
         kAutostartMark + "\n";
}

bool IsOurAutostartEntry(std::string_view Text) {
  std::size_t At = 0;
  while (At < Text.size()) {
    const std::size_t End = std::min(Text.find('\n', At), Text.size());
    std::string_view Line = Text.substr(At, End - At);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    if (Line == kAutostartMark) return true;
    At = End + 1;
  }
  return false;
}

}  // namespace koyomi
