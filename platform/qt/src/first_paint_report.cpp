/*
 * Passes the form's own QWidget on to the Qt function that does the work.
 */
#include "platform/first_paint_report.h"

#include "platform/qt/first_paint_report.h"
#include "platform/qt/widgets.h"

namespace koyomi::platform {

void ReportFirstPaintIfAsked(TForm& Form) { qt::ReportFirstPaintIfAsked(qt::Widget(Form)); }

}  // namespace koyomi::platform
