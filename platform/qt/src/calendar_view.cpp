// TCalendarView on Qt Widgets: Qt's events passed on to the calendar
// control, its drawing onto a QPainter, what it asks of the face done with
// Qt, and the locale's words from QLocale.
#include "platform/calendar_view.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDate>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <QVarLengthArray>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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

  int TextWidth(const TFont& Font, int Pixels, std::string_view Text) const override {
    const QFontMetrics Metrics(ToQFont(Font, Pixels));
    return Metrics.horizontalAdvance(
        QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
  }

 private:
  // The widget's locale's names, read again when its locale changes.
  const TLocaleNames* Names() const override {
    const QLocale L = m_Widget ? m_Widget->locale() : QLocale();
    if (!m_Names || L != m_Read) {
      m_Read = L;
      m_Names = NamesOf(L);
    }
    return &*m_Names;
  }

  static TLocaleNames NamesOf(const QLocale& L) {
    TLocaleNames N;
    N.Language = L.language() == QLocale::C ? std::string("C")
                                             : QLocale::languageToCode(L.language()).toStdString();
    for (int M = 1; M <= 12; ++M) {
      N.Months[M - 1] = L.monthName(M, QLocale::LongFormat).toStdString();
      N.ShortMonths[M - 1] = L.monthName(M, QLocale::ShortFormat).toStdString();
    }
    // Qt counts weekdays from Monday (1) to Sunday (7).
    for (unsigned D = 0; D < 7; ++D) {
      const int Qt = static_cast<int>(std::chrono::weekday{D}.iso_encoding());
      N.Days[D] = L.dayName(Qt, QLocale::LongFormat).toStdString();
      N.ShortDays[D] = L.dayName(Qt, QLocale::ShortFormat).toStdString();
      N.NarrowDays[D] = L.dayName(Qt, QLocale::NarrowFormat).toStdString();
    }
    N.LongDate = L.dateFormat(QLocale::LongFormat).toStdString();
    return N;
  }

  const QWidget* m_Widget = nullptr;
  mutable QLocale m_Read;
  mutable std::optional<TLocaleNames> m_Names;
};

// Draws what the control asks for with Painter. Fonts are kept by name and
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

  void DrawPixels(std::span<const TPoint> Pixels, TColor Color) override {
    QVarLengthArray<QPoint, 64> Points;
    for (const TPoint& P : Pixels) Points.append({P.X, P.Y});
    m_Painter.setPen(QPen(ToQColor(Color), 0));  // one device pixel each
    m_Painter.drawPoints(Points.data(), static_cast<int>(Points.size()));
  }

 private:
  static QRect ToQRect(const TRect& R) { return {R.Left, R.Top, R.Width, R.Height}; }

  QPainter& m_Painter;
  std::map<std::pair<std::string, int>, QFont>& m_Fonts;
};

class TCalendarWidget;

// What the control asks of the face, done with Qt.
class TQtCalendarFace final : public TCalendarFace {
 public:
  ~TQtCalendarFace() override;
  void SetWidget(TCalendarWidget* Widget) { m_Widget = Widget; }
  TCalendarWidget* Widget() const { return m_Widget.data(); }
  // The control the widget passes its events on to; nullptr while detached.
  TCalendarControl* Shown() const { return Control(); }

  void Repaint() override;
  void SettleLater() override;
  void StartTimer(TTimer Timer, int Ms) override;
  void StopTimer(TTimer Timer) override;
  void TakeFocus() override;
  void ShowTip(const TTip& Tip) override;
  void HideTip() override { QToolTip::hideText(); }
  std::optional<int> ShowMenu(const std::vector<TMenuItem>& Items, TPoint At) override;
  bool ReaderListening() const override { return QAccessible::isActive(); }
  void Announce(const TAnnouncement& A) override;
  // Qt's logical dots per inch over 96: the desktop's scale (Xft.dpi) where
  // Qt does not scale itself, nothing more where it does (its device pixel
  // ratio has it already).
  double ScreenScale() const override;
  double PixelRatio() const override;

 private:
  QPointer<TCalendarWidget> m_Widget;
  QPointer<QMenu> m_Menu;  // the context menu, once first shown
};

// The control's widget: Qt's events on to the control, its picture out.
class TCalendarWidget final : public QWidget {
 public:
  TCalendarWidget(TQtCalendarFace& Face, QWidget* Parent) : QWidget(Parent), m_Face(Face) {
    InstallAccessibleCalendar();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Repeat.setObjectName(QStringLiteral("RepeatTimer"));
    TodayTimer.setObjectName(QStringLiteral("TodayTimer"));
    Repeat.setParent(this);
    TodayTimer.setParent(this);
    QObject::connect(&Repeat, &QTimer::timeout, this,
                     [this] { Pass([](TCalendarControl& C) { C.TimerFired(TCalendarFace::TTimer::Repeat); }); });
    QObject::connect(&TodayTimer, &QTimer::timeout, this,
                     [this] { Pass([](TCalendarControl& C) { C.TimerFired(TCalendarFace::TTimer::TodayPoll); }); });
  }

  TCalendarControl* Control() const { return m_Face.Shown(); }

  QTimer Repeat;
  QTimer TodayTimer;

 protected:
  // The control draws in device pixels (its scale holds Qt's ratio), so
  // that every edge lies on a whole one at any QT_SCALE_FACTOR.
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    if (const qreal Ratio = devicePixelRatioF(); Ratio != 1) Painter.scale(1 / Ratio, 1 / Ratio);
    TQtCanvas Canvas(Painter, m_Fonts);
    Pass([&](TCalendarControl& C) { C.Paint(Canvas); });
  }

  void resizeEvent(QResizeEvent*) override {
    const qreal Ratio = devicePixelRatioF();
    Pass([&](TCalendarControl& C) { C.Resize(qRound(width() * Ratio), qRound(height() * Ratio)); });
  }

  // The window's screen and its scale, followed from the first showing.
  void showEvent(QShowEvent* Event) override {
    if (QWindow* Window = window()->windowHandle(); Window && !m_Followed) {
      m_Followed = true;
      QObject::connect(Window, &QWindow::screenChanged, this, [this](QScreen* Screen) {
        FollowScreen(Screen);
        Pass([](TCalendarControl& C) { C.ScreenChanged(); });
      });
      FollowScreen(Window->screen());
    }
    QWidget::showEvent(Event);
  }

  void mousePressEvent(QMouseEvent* Event) override {
    if (Event->button() != Qt::LeftButton) return QWidget::mousePressEvent(Event);
    Pass([&](TCalendarControl& C) { C.Press(Point(Event)); });
    Event->accept();
  }

  void mouseReleaseEvent(QMouseEvent* Event) override {
    Pass([](TCalendarControl& C) { C.Release(); });
    Event->accept();
  }

  void mouseMoveEvent(QMouseEvent* Event) override {
    Pass([&](TCalendarControl& C) { C.Move(Point(Event)); });
  }
  void leaveEvent(QEvent*) override { Pass([](TCalendarControl& C) { C.Leave(); }); }

  void wheelEvent(QWheelEvent* Event) override {
    Pass([&](TCalendarControl& C) { C.Wheel(Event->angleDelta().y()); });
    Event->accept();
  }

  void keyPressEvent(QKeyEvent* Event) override {
    using TKey = TCalendarModel::TKey;
    std::optional<TKey> Key;
    switch (Event->key()) {
      case Qt::Key_Left: Key = TKey::Left; break;
      case Qt::Key_Right: Key = TKey::Right; break;
      case Qt::Key_Up: Key = TKey::Up; break;
      case Qt::Key_Down: Key = TKey::Down; break;
      case Qt::Key_Home: Key = TKey::Home; break;
      case Qt::Key_End: Key = TKey::End; break;
      case Qt::Key_PageUp: Key = TKey::PageUp; break;
      case Qt::Key_PageDown: Key = TKey::PageDown; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: Key = TKey::Enter; break;
      case Qt::Key_Space: Key = TKey::Space; break;
      case Qt::Key_Menu: Key = TKey::Menu; break;
      case Qt::Key_F10: Key = TKey::F10; break;
      default: break;
    }
    TCalendarControl* C = Control();
    const Qt::KeyboardModifiers With = Event->modifiers();
    if (Key && C &&
        C->Key(*Key, With & Qt::ControlModifier, With & Qt::ShiftModifier))
      return Event->accept();
    QWidget::keyPressEvent(Event);
  }

  // A right click; a menu key Qt reports this way rather than as a key.
  void contextMenuEvent(QContextMenuEvent* Event) override {
    const TPoint At = Device(Event->pos());
    const bool Mouse = Event->reason() == QContextMenuEvent::Mouse;
    Pass([&](TCalendarControl& C) {
      C.ContextMenu(Mouse ? std::optional<TPoint>(At) : std::nullopt);
    });
    Event->accept();
  }

  void focusInEvent(QFocusEvent* Event) override {
    Pass([](TCalendarControl& C) { C.FocusChanged(true); });
    QWidget::focusInEvent(Event);
  }
  void focusOutEvent(QFocusEvent* Event) override {
    Pass([](TCalendarControl& C) { C.FocusChanged(false); });
    QWidget::focusOutEvent(Event);
  }

  void changeEvent(QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::PaletteChange:
        Pass([this](TCalendarControl& C) { C.ColorsChanged(SystemColors(palette())); });
        break;
      case QEvent::LocaleChange: Pass([](TCalendarControl& C) { C.LocaleChanged(); }); break;
      default: break;
    }
    QWidget::changeEvent(Event);
  }

  bool event(QEvent* Event) override {
    if (Event->type() == QEvent::ToolTip) {
      const TPoint At = Device(static_cast<QHelpEvent*>(Event)->pos());
      Pass([&](TCalendarControl& C) { C.TipWanted(At); });
      return true;
    }
    return QWidget::event(Event);
  }

 private:
  // Action on the control, while the widget shows one.
  template <class TAction>
  void Pass(TAction&& Action) {
    if (TCalendarControl* C = Control()) Action(*C);
  }

  // Where the control takes points: device pixels.
  TPoint Point(const QMouseEvent* Event) const {
    const QPointF P = Event->position() * devicePixelRatioF();
    return {static_cast<int>(std::floor(P.x())), static_cast<int>(std::floor(P.y()))};
  }
  TPoint Device(QPoint P) const {
    const qreal Ratio = devicePixelRatioF();
    return {static_cast<int>(std::floor(P.x() * Ratio)),
            static_cast<int>(std::floor(P.y() * Ratio))};
  }

  // A new screen's scale, and its density changing, reach the control.
  void FollowScreen(QScreen* Screen) {
    QObject::disconnect(m_DensityChanged);
    if (!Screen) return;
    m_DensityChanged = QObject::connect(Screen, &QScreen::logicalDotsPerInchChanged, this, [this] {
      Pass([](TCalendarControl& C) { C.ScreenChanged(); });
    });
  }

  TQtCalendarFace& m_Face;
  bool m_Followed = false;
  QMetaObject::Connection m_DensityChanged;
  std::map<std::pair<std::string, int>, QFont> m_Fonts;
};

TQtCalendarFace::~TQtCalendarFace() { delete m_Widget.data(); }

void TQtCalendarFace::Repaint() {
  if (m_Widget) m_Widget->update();
}

// After Qt's own events for the input (the control's focus among them).
void TQtCalendarFace::SettleLater() {
  if (!m_Widget) return;
  QTimer::singleShot(0, m_Widget, [this] {
    if (TCalendarControl* C = Control()) C->Settle();
  });
}

void TQtCalendarFace::StartTimer(TTimer Timer, int Ms) {
  if (!m_Widget) return;
  (Timer == TTimer::Repeat ? m_Widget->Repeat : m_Widget->TodayTimer).start(Ms);
}

void TQtCalendarFace::StopTimer(TTimer Timer) {
  if (!m_Widget) return;
  (Timer == TTimer::Repeat ? m_Widget->Repeat : m_Widget->TodayTimer).stop();
}

void TQtCalendarFace::TakeFocus() {
  if (m_Widget) m_Widget->setFocus(Qt::MouseFocusReason);
}

double TQtCalendarFace::PixelRatio() const {
  return m_Widget ? m_Widget->devicePixelRatioF() : 1;
}

double TQtCalendarFace::ScreenScale() const {
  const QScreen* Screen = m_Widget ? m_Widget->screen() : nullptr;
  return Screen ? Screen->logicalDotsPerInch() / 96 : 1;
}

// The control's device pixels as the widget's own.
QPoint ToWidget(const QWidget& Widget, TPoint P) {
  const qreal Ratio = Widget.devicePixelRatioF();
  return {qRound(P.X / Ratio), qRound(P.Y / Ratio)};
}

void TQtCalendarFace::ShowTip(const TTip& Tip) {
  if (!m_Widget) return;
  if (const QFont Font = ToQFont(Tip.Font); QToolTip::font() != Font) QToolTip::setFont(Font);
  const QPoint TopLeft = ToWidget(*m_Widget, {Tip.Area.Left, Tip.Area.Top});
  const QPoint BottomRight = ToWidget(*m_Widget, {Tip.Area.Right(), Tip.Area.Bottom()});
  // No time limit of Qt's own: the control hides the tip.
  QToolTip::showText(m_Widget->mapToGlobal(ToWidget(*m_Widget, Tip.At)),
                     QString::fromStdString(Tip.Text), m_Widget,
                     QRect(TopLeft, BottomRight - QPoint(1, 1)),
                     std::numeric_limits<int>::max());
}

// Qt's own menu, run in its own loop: the keys, the mouse and readers work
// it as any menu. One menu, a child of the control's widget, serves every
// opening and goes with the widget: with a screen reader listening, Qt
// hands each key to the reader first and keeps a copy of it for its
// target until the reader answers, and a copy whose target is gone by then
// is never freed. The key that closes the menu has the menu for target,
// and the reader answers after the menu closed.
// Items into Menu; submenus and radio groups are children of Root, so that
// they go when it is filled anew.
void FillMenu(QMenu& Menu, const std::vector<TMenuItem>& Items, QMenu& Root) {
  QActionGroup* Radios = nullptr;
  for (const TMenuItem& Item : Items) {
    if (!Item.Command && Item.Items.empty()) {
      Menu.addSeparator();
      Radios = nullptr;
      continue;
    }
    if (!Item.Command) {
      auto* Submenu = new QMenu(QString::fromStdString(Item.Text), &Root);
      FillMenu(*Submenu, Item.Items, Root);
      Menu.addMenu(Submenu);
      continue;
    }
    QAction* Action = Menu.addAction(QString::fromStdString(Item.Text));
    Action->setCheckable(Item.Checkable);
    Action->setChecked(Item.Checked);
    Action->setData(*Item.Command);
    if (Item.Radio) {
      if (!Radios) Radios = new QActionGroup(&Root);
      Radios->addAction(Action);
    }
  }
}

std::optional<int> TQtCalendarFace::ShowMenu(const std::vector<TMenuItem>& Items, TPoint At) {
  if (!m_Widget) return std::nullopt;
  if (!m_Menu) {
    m_Menu = new QMenu(m_Widget);
    m_Menu->setObjectName(QStringLiteral("CalendarMenu"));
  }
  QPointer<QMenu> Menu = m_Menu;
  // The last showing's submenus and radio groups go with its items.
  qDeleteAll(Menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
  qDeleteAll(Menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
  Menu->clear();
  FillMenu(*Menu, Items, *Menu);
  // An item is chosen when its action triggers, whoever triggers it: the
  // menu's own click or key, or a reader's Press, which QMenu::exec does
  // not see. The choice closes the whole menu, submenus included.
  std::optional<int> Chosen;
  std::vector<QMetaObject::Connection> Triggers;
  for (QAction* Action : Menu->findChildren<QAction*>()) {
    if (!Action->data().isValid()) continue;  // a submenu's own action
    Triggers.push_back(QObject::connect(Action, &QAction::triggered, Menu, [&Chosen, Action, Menu] {
      Chosen = Action->data().toInt();
      if (Menu) Menu->close();
    }));
  }
  Menu->exec(m_Widget->mapToGlobal(ToWidget(*m_Widget, At)));
  for (const QMetaObject::Connection& Trigger : Triggers) QObject::disconnect(Trigger);
  if (!Menu) return std::nullopt;
  return Chosen;
}

void TQtCalendarFace::Announce(const TAnnouncement& A) {
  if (m_Widget) AnnounceToAccessibleCalendar(m_Widget, A);
}

}  // namespace

void PaintWithCanvas(QPainter& Painter, const std::function<void(TCanvas&)>& Paint) {
  std::map<std::pair<std::string, int>, QFont> Fonts;
  TQtCanvas Canvas(Painter, Fonts);
  Paint(Canvas);
}

void FillNativeMenu(QMenu& Menu, const std::vector<TMenuItem>& Items) {
  qDeleteAll(Menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
  qDeleteAll(Menu.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
  Menu.clear();
  FillMenu(Menu, Items, Menu);
}

TCalendarControl* CalendarControlOf(QObject* Object) {
  auto* Widget = dynamic_cast<TCalendarWidget*>(Object);
  return Widget ? Widget->Control() : nullptr;
}

}  // namespace qt

std::chrono::year_month_day SystemLocalDate() {
  const QDate D = QDate::currentDate();
  return std::chrono::year{D.year()} / D.month() / D.day();
}

// The widget, its words and its face.
TCalendarFaceParts NewCalendarFace(TComponent* Owner) {
  using namespace qt;
  auto Face = std::make_unique<TQtCalendarFace>();
  auto* Widget = new TCalendarWidget(*Face, ParentWidget(Owner));
  Face->SetWidget(Widget);
  auto Text = std::make_unique<TQtCalendarText>();
  Text->SetWidget(Widget);
  TCalendarFaceParts Parts;
  Parts.Impl = std::make_unique<TControl::TImpl>(Widget);
  Parts.Text = std::move(Text);
  Parts.Face = std::move(Face);
  Parts.Cells = TReaderCells::ByPeriod;
  Parts.Colors = SystemColors(Widget->palette());
  return Parts;
}

TCalendarView::TCalendarView(TComponent* Owner) : TCalendarView(Owner, NewCalendarFace(Owner)) {}

}  // namespace koyomi::platform
