/*
 * Builds the main window in code and answers its calendar's two questions: how to colour a day and
 * what its holiday is called. The constructor binds both handlers, which then work from the day
 * they are handed and keep no state between calls.
 */
#include "form1.h"

#include "koyomi/holidays.h"

using namespace koyomi;
using namespace koyomi::platform;

// Null until main passes it to CreateForm; main dereferences it straight afterwards.
TForm1* Form1 = nullptr;

// The form's and its calendar's values, set here in code property by
// property; there is no form file. Values not set here keep the platform's
// defaults.
TForm1::TForm1() {
  SetName("Form1");
  SetLeft(0);
  SetTop(0);
  SetClientWidth(223);
  SetClientHeight(252);
  SetCaption("V1.0");
  SetColor(clWhite);
  SetBorderIcons(biSystemMenu | biMinimize);
  HorzScrollBar.Visible = false;
  SetFont({"Segoe UI", -15, clWindowText, ANSI_CHARSET});
  SetScaled(false);
  PixelsPerInch = 96;
  TextHeight = 20;
  Visible = true;
  OldCreateOrder = false;
  OnShow = Bind(this, &TForm1::FormShow);

  CalendarView1 = new TCalendarView(this);
  CalendarView1->SetName("CalendarView1");
  // Left 8 plus width 209 ends at 217 of the 223 client width; top 8 plus height 236 ends at 244
  // of 252.
  CalendarView1->SetBounds(8, 8, 209, 236);
  CalendarView1->SetDate(44285);
  CalendarView1->SetFont({"Segoe UI", -20, clWindowText, DEFAULT_CHARSET});
  CalendarView1->SetHeaderInfo({{"Segoe UI", -13, clWindowText, DEFAULT_CHARSET},
                                {"Segoe UI", -20, clWindowText, DEFAULT_CHARSET},
                                clBlack});
  CalendarView1->SetParentFont(false);
  CalendarView1->SetTabOrder(0);
  CalendarView1->OnDrawDayItem = Bind(this, &TForm1::CalendarView1DrawDayItem);
  CalendarView1->OnHolidayNames = Bind(this, &TForm1::CalendarView1HolidayNames);
}

void TForm1::FormShow(TObject*) {}

void TForm1::CalendarView1DrawDayItem(TObject*, TDrawViewInfoParams& DrawParams,
                                      TCellItemViewInfo& CalendarViewViewInfo) {
  const TDate D = CalendarViewViewInfo.Date;
  const auto Weekday = DayOfWeek(D);
  if (Weekday == kSunday) DrawParams.ForegroundColor = clRed;
  if (Weekday == kSaturday) DrawParams.ForegroundColor = clBlue;
  std::u16string Name;
  // Tested last so that a holiday falling on a Saturday turns from blue to red.
  if (IsHoliday(D, Name)) DrawParams.ForegroundColor = clRed;
}

THolidayNames TForm1::CalendarView1HolidayNames(TDaySerial Day) {
  const std::u16string_view Name = HolidayName(Day);
  // The English name is looked up by the Japanese name, not by the day.
  return {ToUtf8(Name), std::string(HolidayEnglishName(Name))};
}
