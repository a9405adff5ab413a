// TCalendarView on Qt Widgets: Qt's input into the model, the model's
// drawing onto a QPainter, the locale's words from QLocale.
#include "platform/calendar_view.h"

#include <QDate>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <map>
#include <utility>

#include "accessible_calendar.h"
#include "impl.h"
#include "platform/qt/graphics.h"
#include "platform/qt/widgets.h"

namespace koyomi::platform {

namespace qt {
namespace {

using std::chrono::year_month;

// The desktop locale's words, from the widget's QLocale.
class TQtCalendarText final : public TCalendarText {
 public:
  void SetWidget(const QWidget* Widget) { m_Widget = Widget; }

  std::string MonthCaption(year_month Month) const override {
    const QLocale L = Locale();
    const int M = static_cast<int>(static_cast<unsigned>(Month.month()));
    const QString Year = Number(L, static_cast<int>(Month.year()));
    // In Japanese, Chinese and Korean the year comes first with its counter
    // ("2021年3月"), a form QLocale keeps only in full dates.
    switch (L.language()) {
      case QLocale::Japanese:
      case QLocale::Chinese:
        return (Year + u'年' + Number(L, M) + u'月').toStdString();
      case QLocale::Korean:
        return (Year + QStringLiteral("년 ") + Number(L, M) + u'월').toStdString();
      default:
        return (L.toString(QDate(2000, M, 1), QStringLiteral("MMMM")) + u' ' + Year)
            .toStdString();
    }
  }

  std::string YearCaption(int Year) const override {
    const QLocale L = Locale();
    switch (L.language()) {
      case QLocale::Japanese:
      case QLocale::Chinese: return (Number(L, Year) + u'年').toStdString();
      case QLocale::Korean: return (Number(L, Year) + u'년').toStdString();
      default: return Number(L, Year).toStdString();
    }
  }

  std::string ShortDayName(TWeekday Weekday) const override {
    return Locale().dayName(QtDayOfWeek(Weekday), QLocale::ShortFormat).toStdString();
  }

  std::string NarrowDayName(TWeekday Weekday) const override {
    return Locale().dayName(QtDayOfWeek(Weekday), QLocale::NarrowFormat).toStdString();
  }

  std::string ShortMonthName(unsigned Month) const override {
    return Locale().monthName(static_cast<int>(Month), QLocale::ShortFormat).toStdString();
  }

  bool IsJapanese() const override { return Locale().language() == QLocale::Japanese; }

  bool IsCoreLanguage() const override {
    const QLocale::Language Language = Locale().language();
    return Language == QLocale::English || Language == QLocale::Japanese ||
           Language == QLocale::C;
  }

  // The locale's long date ("Samstag, 20. März 2021"), its numbers in ASCII
  // digits as the control draws them, the year never padded.
  std::string SpokenDay(TDaySerial Day) const override {
    const QLocale L = Locale();
    const auto Ymd = ToYmd(Day);
    const int Month = static_cast<int>(static_cast<unsigned>(Ymd.month()));
    const TWeekday Weekday = WeekdayOf(Day);
    const QString Format = L.dateFormat(QLocale::LongFormat);
    QString Text;
    for (qsizetype I = 0; I < Format.size();) {
      const QChar C = Format[I];
      if (C == u'\'') {  // quoted text; '' is a quote
        qsizetype J = I + 1;
        for (; J < Format.size(); ++J) {
          if (Format[J] != u'\'') Text += Format[J];
          else if (J + 1 < Format.size() && Format[J + 1] == u'\'') Text += Format[++J];
          else break;
        }
        if (J == I + 1 && J < Format.size()) Text += u'\'';  // '' outside quotes
        I = J + 1;
        continue;
      }
      qsizetype Run = 1;
      while (I + Run < Format.size() && Format[I + Run] == C) ++Run;
      const auto Form = Run >= 4 ? QLocale::LongFormat : QLocale::ShortFormat;
      if (C == u'd')
        Text += Run >= 3 ? L.dayName(QtDayOfWeek(Weekday), Form)
                         : QString::number(static_cast<unsigned>(Ymd.day()));
      else if (C == u'M')
        Text += Run >= 3 ? L.monthName(Month, Form) : QString::number(Month);
      else if (C == u'y')
        Text += QString::number(static_cast<int>(Ymd.year()));
      else
        Text += QString(Run, C);
      I += Run;
    }
    return Text.toStdString();
  }

  int TextWidth(const TFont& Font, int Pixels, std::string_view Text) const override {
    const QFontMetrics Metrics(ToQFont(Font, Pixels));
    return Metrics.horizontalAdvance(
        QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
  }

 private:
  QLocale Locale() const { return m_Widget ? m_Widget->locale() : QLocale(); }

  // Qt counts weekdays from Monday (1) to Sunday (7).
  static int QtDayOfWeek(TWeekday Weekday) { return WeekdayAfter(Weekday, -1) - kSunday + 1; }

  // A year or month in ASCII digits, never padded nor grouped: the same
  // digits as the day numbers and years the control draws in its cells, in
  // every locale (Arabic and Persian ones would write their own digits).
  static QString Number(QLocale, int Value) { return QString::number(Value); }

  const QWidget* m_Widget = nullptr;
};

// Draws what the model asks for with Painter. Fonts are kept by name and
// size, so a repaint builds none.
class TQtCanvas final : public TCanvas {
 public:
  TQtCanvas(QPainter& Painter, std::map<std::pair<std::string, int>, QFont>& Fonts)
      : m_Painter(Painter), m_Fonts(Fonts) {}

  void FillRect(const TRect& R, TColor Color) override {
    m_Painter.fillRect(ToQRect(R), ToQColor(Color));
  }

  void DrawText(const TRect& R, std::string_view Text, const TFont& Font, TColor Color,
                TTextAlign Align) override {
    const auto Key = std::make_pair(Font.Name, FontPixels(Font));
    auto It = m_Fonts.find(Key);
    if (It == m_Fonts.end()) It = m_Fonts.emplace(Key, ToQFont(Font)).first;
    m_Painter.setFont(It->second);
    m_Painter.setPen(ToQColor(Color));
    m_Painter.drawText(ToQRect(R),
                       Qt::AlignVCenter | (Align == TTextAlign::Left ? Qt::AlignLeft : Qt::AlignHCenter),
                       QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
  }

  void DrawFrame(const TRect& R, TColor Color, int Width, bool Dotted) override {
    const QColor C = ToQColor(Color);
    if (Dotted) {
      m_Painter.setPen(QPen(C, 1, Qt::DotLine));
      m_Painter.setBrush(Qt::NoBrush);
      m_Painter.drawRect(R.Left, R.Top, R.Width - 1, R.Height - 1);
      return;
    }
    m_Painter.fillRect(R.Left, R.Top, R.Width, Width, C);
    m_Painter.fillRect(R.Left, R.Bottom() - Width, R.Width, Width, C);
    m_Painter.fillRect(R.Left, R.Top, Width, R.Height, C);
    m_Painter.fillRect(R.Right() - Width, R.Top, Width, R.Height, C);
  }

  void DrawChevron(const TRect& R, bool Up, TColor Color) override {
    m_Painter.save();
    m_Painter.setRenderHint(QPainter::Antialiasing);
    m_Painter.setPen(QPen(ToQColor(Color), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF M = QRectF(ToQRect(R)).center();
    const double W = 5, H = Up ? -2.5 : 2.5;
    QPainterPath Path;
    Path.moveTo(M.x() - W, M.y() - H);
    Path.lineTo(M.x(), M.y() + H);
    Path.lineTo(M.x() + W, M.y() - H);
    m_Painter.drawPath(Path);
    m_Painter.restore();
  }

 private:
  static QRect ToQRect(const TRect& R) { return {R.Left, R.Top, R.Width, R.Height}; }

  QPainter& m_Painter;
  std::map<std::pair<std::string, int>, QFont>& m_Fonts;
};

// The control's widget: input to the model, the model's picture out.
class TCalendarWidget final : public QWidget {
 public:
  TCalendarWidget(TCalendarView& View, QWidget* Parent) : QWidget(Parent), m_View(View) {
    InstallAccessibleCalendar();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_Repeat.setObjectName(QStringLiteral("RepeatTimer"));
    QObject::connect(&m_Repeat, &QTimer::timeout, this, [this] {
      m_Repeat.setInterval(TCalendarModel::kRepeatMs);
      m_View.PointerRepeat();
    });
    // Today's mark follows the clock: midnight, a clock change or a resume
    // moves it at the next poll.
    m_TodayTimer.setObjectName(QStringLiteral("TodayTimer"));
    m_TodayTimer.setParent(this);
    m_Repeat.setParent(this);
    QObject::connect(&m_TodayTimer, &QTimer::timeout, this, [this] { m_View.TodayChanged(); });
    m_TodayTimer.start(TCalendarModel::kTodayPollMs);
  }

  TCalendarView& View() const { return m_View; }

  // The day under the resting pointer changed (paging, zooming): a tooltip
  // shown for the old day gives the new day's hint, or goes.
  void HoverDayChanged() {
    if (!QToolTip::isVisible() || !m_TipShown) return;
    const std::optional<TDayCell> Day = m_View.HoverDay();
    const std::string Hint = m_View.HintFor(Day);
    if (Hint.empty()) {
      QToolTip::hideText();
      m_TipShown = false;
      return;
    }
    ShowHint(mapToGlobal(QPoint(m_TipAt.X, m_TipAt.Y)), Hint, Day->Rect);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    TQtCanvas Canvas(Painter, m_Fonts);
    m_View.Paint(Canvas);
  }

  void resizeEvent(QResizeEvent*) override { m_View.SetSize(width(), height()); }

  void mousePressEvent(QMouseEvent* Event) override {
    if (Event->button() != Qt::LeftButton) return QWidget::mousePressEvent(Event);
    if (m_View.PointerDown(Point(Event)).IsPagingButton())
      m_Repeat.start(TCalendarModel::kRepeatDelayMs);
    Event->accept();
  }

  void mouseReleaseEvent(QMouseEvent* Event) override {
    m_Repeat.stop();
    m_View.PointerUp();
    Event->accept();
  }

  void mouseMoveEvent(QMouseEvent* Event) override { m_View.PointerMove(Point(Event)); }
  void leaveEvent(QEvent*) override { m_View.PointerLeave(); }

  void wheelEvent(QWheelEvent* Event) override {
    m_View.Wheel(Event->angleDelta().y());
    Event->accept();
  }

  void keyPressEvent(QKeyEvent* Event) override {
    using TKey = TCalendarModel::TKey;
    std::optional<TKey> Key;
    // Ctrl+Up and Ctrl+Down zoom out and in, as in the platform's date
    // pickers.
    const bool Control = Event->modifiers() & Qt::ControlModifier;
    switch (Event->key()) {
      case Qt::Key_Left: Key = TKey::Left; break;
      case Qt::Key_Right: Key = TKey::Right; break;
      case Qt::Key_Up: Key = Control ? TKey::ZoomOut : TKey::Up; break;
      case Qt::Key_Down: Key = Control ? TKey::ZoomIn : TKey::Down; break;
      case Qt::Key_Home: Key = TKey::Home; break;
      case Qt::Key_End: Key = TKey::End; break;
      case Qt::Key_PageUp: Key = TKey::PageUp; break;
      case Qt::Key_PageDown: Key = TKey::PageDown; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: Key = TKey::Enter; break;
      case Qt::Key_Space: Key = TKey::Space; break;
      default: break;
    }
    if (Key && m_View.KeyDown(*Key)) return Event->accept();
    QWidget::keyPressEvent(Event);
  }

  void focusInEvent(QFocusEvent* Event) override {
    m_View.SetHasFocus(true);
    QWidget::focusInEvent(Event);
    // After Qt has announced the control, the cell the marker is on.
    QTimer::singleShot(0, this, [this] { AnnounceAccessibleFocus(this); });
  }
  void focusOutEvent(QFocusEvent* Event) override {
    m_View.SetHasFocus(false);
    QWidget::focusOutEvent(Event);
  }

  void changeEvent(QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::PaletteChange: m_View.SetSystemColors(SystemColors(palette())); break;
      case QEvent::LocaleChange: m_View.LocaleChanged(); break;
      default: break;
    }
    QWidget::changeEvent(Event);
  }

  bool event(QEvent* Event) override {
    if (Event->type() == QEvent::ToolTip) {
      auto* Help = static_cast<QHelpEvent*>(Event);
      const TPoint At{Help->pos().x(), Help->pos().y()};
      const std::optional<TDayCell> Day = m_View.DayAt(At);
      const std::string Hint = m_View.HintFor(Day);
      m_TipShown = !Hint.empty();
      m_TipAt = At;
      if (Hint.empty()) QToolTip::hideText();
      else ShowHint(Help->globalPos(), Hint, Day->Rect);
      return true;
    }
    return QWidget::event(Event);
  }

 private:
  // Hint at At (global), for as long as the pointer stays in Cell.
  void ShowHint(QPoint At, const std::string& Hint, const TRect& Cell) {
    QToolTip::showText(At, QString::fromStdString(Hint), this,
                       QRect(Cell.Left, Cell.Top, Cell.Width, Cell.Height));
  }

  static TPoint Point(const QMouseEvent* Event) {
    const QPoint P = Event->position().toPoint();
    return {P.x(), P.y()};
  }

  TCalendarView& m_View;
  QTimer m_Repeat;
  QTimer m_TodayTimer;
  std::map<std::pair<std::string, int>, QFont> m_Fonts;
  bool m_TipShown = false;  // the tooltip shows a hint of ours
  TPoint m_TipAt;           // where it was asked for
};

}  // namespace

TCalendarView* CalendarViewOf(QObject* Object) {
  auto* Widget = dynamic_cast<TCalendarWidget*>(Object);
  return Widget ? &Widget->View() : nullptr;
}

}  // namespace qt

TDaySerial SystemToday() {
  const QDate D = QDate::currentDate();
  return ToDaySerial(std::chrono::year{D.year()} / D.month() / D.day());
}

TLocaleTextHolder::TLocaleTextHolder() : m_LocaleText(std::make_unique<qt::TQtCalendarText>()) {}
TLocaleTextHolder::~TLocaleTextHolder() = default;

TCalendarView::TCalendarView(TComponent* Owner)
    : TControl(Owner, std::make_unique<TImpl>(
                          new qt::TCalendarWidget(*this, qt::ParentWidget(Owner)))),
      TCalendarModel(*m_LocaleText, SystemToday) {
  QWidget& W = *Impl().Widget;
  static_cast<qt::TQtCalendarText&>(*m_LocaleText).SetWidget(&W);
  SetSender(this);
  OnInvalidate = [&W] {
    W.update();
    qt::AccessibleCalendarChanged(&W);
  };
  OnHoverDayChanged = [&W] { static_cast<qt::TCalendarWidget&>(W).HoverDayChanged(); };
  SetSystemColors(qt::SystemColors(W.palette()));
  LocaleChanged();
  SetBounds(Left(), Top(), kDefaultWidth, kDefaultHeight);
}

TCalendarView::~TCalendarView() {
  // The widget calls into the model; it goes while the model is whole.
  OnInvalidate = nullptr;
  OnHoverDayChanged = nullptr;
  delete Impl().Widget.data();
}

}  // namespace koyomi::platform
