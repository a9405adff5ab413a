// Koyomi: a month calendar for Japan in one window.
#include "form1.h"

int main(int argc, char** argv) {
  koyomi::platform::TApplication Application(argc, argv);
  Application.Initialize();
  Application.MainFormOnTaskbar = true;
  Application.CreateForm(Form1);
  return Application.Run();
}
