#include "form1.h"

#include <QIcon>
#include <string>

#include "holidays/holidays.h"
#include "ui_form1.h"

namespace {

using koyomi::platform::TFont;

const TFont kFormFont{QStringLiteral("Segoe UI"), -15, koyomi::platform::clWindowText};
const TFont kCalendarFont{QStringLiteral("Segoe UI"), -20, koyomi::platform::clWindowText};
const TFont kDaysOfWeekFont{QStringLiteral("Segoe UI"), -13, koyomi::platform::clWindowText};

}  // namespace

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* Parent) : TForm(Parent) {
  Ui::TForm1 Stored;
  Stored.setupUi(this);
  CalendarView1 = Stored.CalendarView1;

  // What the stored description cannot hold: fonts by pixel height, the
  // header's fonts, the icon, and the tooltip hook.
  setFont(kFormFont);
  CalendarView1->setFont(kCalendarFont);
  CalendarView1->setHeaderInfo({kDaysOfWeekFont, kCalendarFont, koyomi::platform::clBlack});
  setWindowIcon(QIcon(QStringLiteral(":/koyomi/MAINICON.png")));
  connect(CalendarView1, &koyomi::platform::TCalendarView::OnDayHint, this,
          &TForm1::CalendarView1DayHint);
}

void TForm1::FormShow(QObject*) {}

void TForm1::CalendarView1DrawDayItem(QObject*, TDrawViewInfoParams& DrawParams,
                                      TCellItemViewInfo& CalendarViewViewInfo) {
  const koyomi::TDate D = CalendarViewViewInfo.Date;
  const auto Weekday = koyomi::DayOfWeek(D);  // 1 = Sunday ... 7 = Saturday
  if (Weekday == 1) DrawParams.ForegroundColor = koyomi::platform::clRed;
  if (Weekday == 7) DrawParams.ForegroundColor = koyomi::platform::clBlue;
  std::u16string Name;
  if (koyomi::IsHoliday(D, Name)) DrawParams.ForegroundColor = koyomi::platform::clRed;
}

void TForm1::CalendarView1DayHint(QObject*, koyomi::platform::TDate Date, QString& Hint) {
  const std::u16string_view Name = koyomi::HolidayName(Date);
  if (Name.empty()) return;
  Hint = QString::fromUtf16(Name.data(), static_cast<qsizetype>(Name.size()));
  if (CalendarView1->locale().language() != QLocale::Japanese) {
    const std::string_view English = koyomi::HolidayEnglishName(Name);
    if (!English.empty())
      Hint += QStringLiteral(" (") +
              QString::fromUtf8(English.data(), static_cast<qsizetype>(English.size())) +
              u')';
  }
}
