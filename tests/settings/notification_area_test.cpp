// The notification area's icon and the start at sign-in without a face:
// what the icon shows and says, what becomes of the window, and the
// entries that start the program.
#include "settings/notification_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "koyomi/date_routines.h"

namespace koyomi {
namespace {

using namespace std::chrono;

// The date is not checked here, so pass one that exists; the tables below then read as calendar
// dates, not serials.
TDaySerial Day(int Y, unsigned M, unsigned D) { return ToDaySerial(year{Y} / M / D); }

// One canvas call as recorded: What holds "fill" for a rectangle and the drawn text otherwise. The
// defaulted comparison takes in all three fields, so comparing two vectors also checks the order
// of the calls.
struct TDrawn {
  std::string What;
  TRect Rect;
  TColor Color;
  bool operator==(const TDrawn&) const = default;
};

// Keeps fills and texts in one list, because a later call paints over an earlier one. DrawPixels
// leaves no entry, so a comparison of Drawn cannot notice it.
struct TRecordingCanvas : TCanvas {
  std::vector<TDrawn> Drawn;
  void FillRect(const TRect& Rect, TColor Color) override { Drawn.push_back({"fill", Rect, Color}); }
  void DrawText(const TRect& Rect, std::string_view Text, const TFont&, TColor Color,
                TTextAlign) override {
    // Copies the text, since a string_view need not outlive the call. Font and alignment are
    // dropped; the font is checked through the icon instead.
    Drawn.push_back({std::string(Text), Rect, Color});
  }
  void DrawPixels(std::span<const TPoint>, TColor) override {}
};

TEST(NotificationIcon, TheDaysNumberInItsColourUnderABarAtEachSize) {
  struct TCase {
    TDaySerial Today;
    TColor Color;
    int Size;
    const char* Number;
    // The bar is an eighth of the size from 16 up (24 gives 3), but 2 pixels at size 8. Stroke is
    // how many pixels the number is thickened by, from 1 at size 16 to 4 at 64.
    int BarHeight, FontPixels, Stroke;
  } Cases[] = {
      {Day(2021, 3, 21), clRed, 16, "21", 2, 12, 1},   // a Sunday
      {Day(2021, 3, 20), clRed, 24, "20", 3, 20, 1},   // a holiday
      {Day(2021, 3, 6), clBlue, 32, "6", 4, 27, 2},    // a Saturday
      {Day(2021, 3, 1), clBlack, 64, "1", 8, 56, 4},   // a weekday
      {Day(9999, 12, 31), clBlack, 4, "31", 2, 5, 1},  // too small: 8 pixels
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Number);
    const TNotificationIcon Icon = NotificationIconFor(C.Today, C.Color, C.Size);
    // A size under 8 is raised to 8: asking for 4 gives an 8-pixel icon, with 6 rows left under
    // the bar for a 5-pixel font.
    const int Size = std::max(C.Size, 8);
    EXPECT_EQ(Icon.Size, Size);
    EXPECT_EQ(Icon.Number, C.Number);
    EXPECT_EQ(FontPixels(Icon.Font), C.FontPixels);
    EXPECT_LE(FontPixels(Icon.Font), Icon.Text.Height);
    TRecordingCanvas Canvas;
    PaintNotificationIcon(Icon, Canvas);
    // The white ground has to come first, or it would cover the bar and the number.
    std::vector<TDrawn> Expected = {
        {"fill", {0, 0, Size, Size}, clWhite},
        {"fill", {0, 0, Size, C.BarHeight}, C.Color},
    };
    // The number is drawn Stroke + 1 times, each a pixel further right, which thickens its
    // strokes: at size 32, at 0, 1 and 2. The width stays Size, so the shifted rectangles reach
    // past the icon's right edge.
    for (int Right = 0; Right <= C.Stroke; ++Right)
      Expected.push_back({C.Number, {Right, C.BarHeight, Size, Size - C.BarHeight}, C.Color});
    EXPECT_EQ(Canvas.Drawn, Expected);
  }
}

// A holiday outranks Saturday: 20 March 2021 is red as a holiday, while the plain Saturday a week
// later is blue. Sunday is red without being a holiday.
TEST(NotificationIcon, TheNumbersColourIsTheKindOfDays) {
  struct TCase {
    TDaySerial Day;
    bool Holiday;
    TColor Color;
  } Cases[] = {
      {Day(2021, 3, 21), false, clRed},   // a Sunday
      {Day(2021, 3, 20), true, clRed},    // a holiday on a Saturday
      {Day(2021, 3, 27), false, clBlue},  // a Saturday
      {Day(2021, 3, 22), false, clBlack},
      {Day(2021, 2, 23), true, clRed},    // a holiday on a weekday
  };
  for (const TCase& C : Cases) EXPECT_EQ(NotificationDayColor(C.Day, C.Holiday), C.Color) << C.Day;
}

// The limit does not count UTF-8 bytes: "2026年" takes 7 bytes yet fits a limit of 5. At 127 both
// languages' tips come back whole, and at 0 nothing is left.
TEST(NotificationIcon, TipIsTheDaysTipCutAtAWholeCharacter) {
  const TDaySerial Equinox = Day(2026, 3, 20);
  const THolidayNames Holiday{"春分の日", "Vernal Equinox Day"};
  const std::string Japanese = DayTip(Equinox, TLanguage::Japanese, Holiday);
  EXPECT_EQ(NotificationTip(Equinox, TLanguage::Japanese, Holiday, 127), Japanese);
  EXPECT_EQ(NotificationTip(Equinox, TLanguage::English, Holiday, 127),
            DayTip(Equinox, TLanguage::English, Holiday));
  // "2026年3月20日 …": three units are "202", five end after 年.
  EXPECT_EQ(NotificationTip(Equinox, TLanguage::Japanese, Holiday, 3), "202");
  EXPECT_EQ(NotificationTip(Equinox, TLanguage::Japanese, Holiday, 5), "2026年");
  EXPECT_EQ(NotificationTip(Equinox, TLanguage::Japanese, Holiday, 0), "");
}

// Closing hides the window only when the option is set and the second argument says there is a
// tray; a click on the icon toggles the window.
TEST(NotificationArea, WhatBecomesOfTheWindow) {
  TWindowOptions Icon;
  Icon.ShowInNotificationArea = true;
  const TWindowOptions None;
  EXPECT_EQ(OnWindowClose(Icon, true), TWindowAction::Hide);
  EXPECT_EQ(OnWindowClose(Icon, false), TWindowAction::Quit);  // no tray to come back from
  EXPECT_EQ(OnWindowClose(None, false), TWindowAction::Quit);
  EXPECT_EQ(OnIconClick(true), TWindowAction::Hide);
  EXPECT_EQ(OnIconClick(false), TWindowAction::Show);
  struct TCase {
    bool IconShows, WindowShown;
    TWindowAction Action;
  } Cases[] = {
      {true, true, TWindowAction::None},
      {true, false, TWindowAction::None},
      {false, true, TWindowAction::None},
      {false, false, TWindowAction::Show},  // the icon went: the window comes back
  };
  // Only a hidden window with the option off needs action, as nothing would be left on screen to
  // bring it back.
  for (const TCase& C : Cases) {
    TWindowOptions Options;
    Options.ShowInNotificationArea = C.IconShows;
    EXPECT_EQ(OnOptionsTaken(Options, C.WindowShown), C.Action)
        << C.IconShows << ' ' << C.WindowShown;
  }
}

// The quotes keep a path with spaces, such as one under Program Files, in one piece. Backslashes
// are not doubled in the result; the pairs here are C++ escapes.
TEST(StartAtSignIn, RunCommandIsThePathQuoted) {
  EXPECT_EQ(RunCommand("C:\\Program Files\\Koyomi\\koyomi.exe"),
            "\"C:\\Program Files\\Koyomi\\koyomi.exe\"");
  EXPECT_EQ(RunCommand("D:\\暦\\koyomi.exe"), "\"D:\\暦\\koyomi.exe\"");
}

// Two layers of escaping apply, the quoted argument's and then the entry file's own. A dollar sign
// becomes \$ and then \\$, and one backslash becomes two and then four. A percent sign is doubled,
// or %f would be read as a field code. A line break turns into the two characters \n, so the entry
// stays on one line.
TEST(StartAtSignIn, ExecArgumentKeepsEveryPathOneLiteralArgument) {
  struct TCase {
    const char* Path;
    // Raw literals, so the backslashes stand here exactly as they do in the file.
    const char* Exec;
  } Cases[] = {
      {"/usr/bin/koyomi", R"("/usr/bin/koyomi")"},
      {"/opt/my apps/koyomi", R"("/opt/my apps/koyomi")"},
      {"/opt/100%/koyomi", R"("/opt/100%%/koyomi")"},
      {"/opt/%f/koyomi", R"("/opt/%%f/koyomi")"},
      {"/opt/$HOME/koyomi", R"("/opt/\\$HOME/koyomi")"},
      {"/opt/`id`/koyomi", R"("/opt/\\`id\\`/koyomi")"},
      {"/opt/say \"hi\"/koyomi", R"("/opt/say \\"hi\\"/koyomi")"},
      {"/opt/back\\slash/koyomi", R"("/opt/back\\\\slash/koyomi")"},
      {"/opt/it's;&|<>~*?#()/koyomi", R"("/opt/it's;&|<>~*?#()/koyomi")"},
      {"/opt/two\nlines\tand\rreturn", R"("/opt/two\nlines\tand\rreturn")"},
      {"/opt/暦/koyomi", R"("/opt/暦/koyomi")"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(ExecArgument(C.Path), C.Exec) << C.Path;
}

TEST(StartAtSignIn, AutostartEntryIsOursAndStartsThePath) {
  const std::string Entry = AutostartEntry("/opt/my apps/koyomi");
  EXPECT_EQ(Entry,
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Koyomi\n"
            "Name[ja]=暦\n"
            "Comment=Month calendar for Japan\n"
            "Comment[ja]=日本の月めくりカレンダー\n"
            "Exec=\"/opt/my apps/koyomi\"\n"
            "Icon=koyomi\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n"
            "X-Koyomi-Autostart=true\n");
  // The marker alone decides, as a whole line with the value true: a commented marker or the value
  // false does not count, and CRLF line ends do no harm.
  struct TCase {
    std::string Text;
    bool Ours;
  } Cases[] = {
      {Entry, true},
      {"[Desktop Entry]\r\nX-Koyomi-Autostart=true\r\n", true},
      {"[Desktop Entry]\nExec=koyomi\n", false},  // the user's own
      {"[Desktop Entry]\nX-Koyomi-Autostart=false\n", false},
      {"# X-Koyomi-Autostart=true\n", false},
      {"", false},
  };
  for (const TCase& C : Cases) EXPECT_EQ(IsOurAutostartEntry(C.Text), C.Ours) << C.Text;
}

}  // namespace
}  // namespace koyomi
