// The floor of any Qt calendar window: an application holding one
// QCalendarWidget and nothing else. The start-up benchmark measures koyomi
// against it; both report at their first paint in the same way.
#include <QApplication>
#include <QCalendarWidget>

#include "platform/qt/first_paint_report.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  QCalendarWidget Calendar;
  koyomi::platform::qt::ReportFirstPaintIfAsked(&Calendar);
  Calendar.show();
  return QApplication::exec();
}
