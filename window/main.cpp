// Koyomi: a month calendar for Japan in one window.
#include "form1.h"
#include "platform/first_paint_report.h"

int main(int argc, char** argv) {
  koyomi::platform::TApplication Application(argc, argv);
  Application.Initialize();
  Application.MainFormOnTaskbar = true;
  Application.CreateForm(Form1);
  // For the start-up benchmark only; does nothing without its variable.
  koyomi::platform::ReportFirstPaintIfAsked(*Form1);
  return Application.Run();
}
