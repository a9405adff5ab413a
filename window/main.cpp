// Koyomi: a month calendar for Japan in one window.
#include <cstdio>
#include <cstdlib>

#include "form1.h"
#include "platform/first_paint_report.h"
#include "platform/settings.h"
#include "today_setting.h"

int main(int argc, char** argv) {
  // A test setting: KOYOMI_TODAY=YYYY-MM-DD fixes today instead of the clock.
  std::optional<koyomi::TDaySerial> Today;
  if (const char* Fixed = std::getenv("KOYOMI_TODAY"); Fixed && *Fixed) {
    std::string Error;
    Today = ParseTodaySetting(Fixed, Error);
    if (!Today) {
      std::fprintf(stderr, "koyomi: KOYOMI_TODAY: %s\n", Error.c_str());
      return 2;
    }
  }
  koyomi::platform::TApplication Application(argc, argv);
  Application.Initialize();
  Application.MainFormOnTaskbar = true;
  Application.CreateForm(Form1);
  if (Today) Form1->CalendarView1->SetToday([Day = *Today] { return Day; });
  // The window as this user last set it through its context menu.
  koyomi::platform::RememberUserSettings(*Form1->CalendarView1);
  // For the start-up benchmark only; does nothing without its variable.
  koyomi::platform::ReportFirstPaintIfAsked(*Form1);
  return Application.Run();
}
