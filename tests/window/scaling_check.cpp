// The main form under the desktop's scaling settings, as the program starts
// it: run with the environment to try and the device pixel ratio expected;
// exits 0 when the window gets it and keeps its 223 x 252 client area.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "form1.h"
#include "platform/qt/widgets.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const double Expected = std::atof(argv[1]);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  koyomi::platform::TApplication Application(argc, argv);
  Application.Initialize();
  Application.MainFormOnTaskbar = true;
  Application.CreateForm(Form1);
  QWidget& Window = *koyomi::platform::qt::Widget(*Form1);
  Window.show();
  QApplication::processEvents();
  const double Ratio = Window.devicePixelRatioF();
  const QSize Pixels = Window.grab().size();
  std::printf("device pixel ratio %.2f (expected %.2f), client %dx%d, drawn %dx%d\n", Ratio,
              Expected, Window.width(), Window.height(), Pixels.width(), Pixels.height());
  const bool Ok = Ratio == Expected && Window.size() == QSize(223, 252) &&
                  Pixels == QSize(223, 252) * Expected;
  return Ok ? 0 : 1;
}
