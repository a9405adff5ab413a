// TCalendarView's wiring, the same for every face: the form's events and the
// control's size and clock handed to the core's control, and the face
// attached to it while both live.
#include "platform/calendar_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace koyomi::platform {

namespace {

// The form around the control is filled in the control's scheme, so that
// a dark calendar has no light margin.
void GiveFormTheScheme(TCalendarView& View) {
  if (auto* Form = dynamic_cast<TForm*>(View.Owner())) Form->SetColorScheme(View.Model().Scheme());
}

}  // namespace

TCalendarView::TCalendarView(TComponent* Owner, TCalendarFaceParts&& Parts)
    : TControl(Owner, std::move(Parts.Impl)),
      m_Text(std::move(Parts.Text)),
      m_Clock([] { return ToDaySerial(SystemLocalDate()); }),
      m_Control(*m_Text, m_Clock, Parts.Cells),
      m_Menu(m_Control),
      m_Face(std::move(Parts.Face)) {
  Model().SetSender(this);
  m_Control.OnDrawDayItem = [this](TObject* Sender, TDrawViewInfoParams& Params,
                                   TCellItemViewInfo& Info) {
    if (OnDrawDayItem) OnDrawDayItem(Sender, Params, Info);
  };
  m_Control.Holidays() = [this](TDaySerial Day) {
    return OnHolidayNames ? OnHolidayNames(Day) : THolidayNames{};
  };
  m_Menu.OnOptionsChanged = [this] {
    TakeOptions();
    if (m_Settings)
      if (std::string Line = m_Settings->Remember(Options()); !Line.empty())
        m_Control.SetNotice(std::move(Line));
    if (OnOptionsChanged) OnOptionsChanged(this);
  };
  m_Control.OnScreenChanged = [this] { TakeOptions(); };
  m_Menu.OnQuit = [] { TApplication::Terminate(); };
  m_Control.OnClockPolled = [this] { RenewIcon(); };
  if (auto* Form = dynamic_cast<TForm*>(Owner)) {
    Form->OnClose = [this, Theirs = std::move(Form->OnClose)](TObject* Sender,
                                                              TCloseAction& Action) {
      if (Theirs) Theirs(Sender, Action);
      if (Action == caFree && koyomi::OnWindowClose(Options(), m_Icon && m_Icon->InTray()) ==
                                  koyomi::TWindowAction::Hide) {
        Action = caHide;
        m_Hidden = true;
      }
    };
  }
  m_Control.ColorsChanged(Parts.Colors);
  m_Control.OnSchemeChanged = [this] { GiveFormTheScheme(*this); };
  m_Control.SetFace(m_Face.get());
  m_Control.SetScale(m_Face->PixelRatio());
  SetBounds(Left(), Top(), TCalendarModel::kDefaultWidth, TCalendarModel::kDefaultHeight);
}

TCalendarView::~TCalendarView() {
  // The face's window passes input on to the control: it goes while the
  // control is whole.
  m_Control.SetFace(nullptr);
  m_Face.reset();
}

void TCalendarView::SetBounds(int Left, int Top, int Width, int Height) {
  m_StoredLeft = Left;
  m_StoredTop = Top;
  m_StoredWidth = Width;
  m_StoredHeight = Height;
  PlaceControl();
}

// The stored bounds and the options' growth at the zoom, their edges on
// whole pixels of the face; the control's model keeps its 100 % size.
void TCalendarView::PlaceControl() {
  const koyomi::TRect R = koyomi::TScale(m_Zoom).Rect(
      {m_StoredLeft, m_StoredTop, m_StoredWidth + m_Grown.Width, m_StoredHeight + m_Grown.Height});
  TControl::SetBounds(R.Left, R.Top, R.Width, R.Height);
  const double Ratio = m_Face ? m_Face->PixelRatio() : 1;
  m_Control.Resize(static_cast<int>(std::lround(R.Width * Ratio)),
                   static_cast<int>(std::lround(R.Height * Ratio)));
}

void TCalendarView::SetOptions(const TWindowOptions& Options) {
  const TCalendarModel::TBatch Input(Model());
  m_Menu.SetOptions(Options);
  TakeOptions();
}

void TCalendarView::KeepSettings(std::unique_ptr<TUserSettings> Settings) {
  m_Settings = std::move(Settings);
  if (!m_Settings) return;
  // A window started from a menu has nobody reading its standard error:
  // what reading found wrong shows in the window too, once, at this start.
  std::string Notice;
  for (const std::string& Line : m_Settings->Problems())
    Notice += (Notice.empty() ? "" : "\n") + Line;
  m_Control.SetNotice(std::move(Notice));
  const TWindowOptions& Options = m_Settings->Options();
  if (Options != TWindowOptions{}) SetOptions(Options);
  if (Options.OpenAtToday) {
    const TCalendarModel::TBatch Input(Model());
    Model().GoToToday();
    Model().ClearSelection();
  }
}

// The control grows by what its options need beyond the bounds set, and
// its form by as much, so that the cells keep their room; both are drawn at
// the zoom the options and the monitor give, the control's picture at the
// face's device pixels; the form stays on top as the user asked.
void TCalendarView::TakeOptions() {
  const TCalendarModel::TBatch Input(Model());  // one layout for the whole change
  const koyomi::TExtraSize Grown = koyomi::ExtraSizeFor(Model());
  const koyomi::TExtraSize Was = std::exchange(m_Grown, Grown);
  const double Screen = m_Face ? m_Face->ScreenScale() : 1;
  const double Ratio = m_Face ? m_Face->PixelRatio() : 1;
  const double Zoom = koyomi::ZoomFactor(m_Menu.Options().Zoom, Screen);
  const double WasZoom = std::exchange(m_Zoom, Zoom);
  auto* Form = dynamic_cast<TForm*>(Owner());
  if (Form && m_FormWidth < 0) {
    m_FormWidth = Form->ClientWidth() - Was.Width;
    m_FormHeight = Form->ClientHeight() - Was.Height;
  }
  m_Control.SetScale(Zoom * Ratio);
  // Placed again even at the same zoom: a screen of another pixel ratio
  // gives the control another device size for the same bounds.
  PlaceControl();
  if (Form && (Grown != Was || Zoom != WasZoom)) {
    const koyomi::TScale Scale(Zoom);
    Form->SetClientWidth(Scale.Edge(m_FormWidth + Grown.Width));
    Form->SetClientHeight(Scale.Edge(m_FormHeight + Grown.Height));
  }
  if (Form) Form->SetFormStyle(m_Menu.Options().AlwaysOnTop ? fsStayOnTop : fsNormal);
  Model().SetFollowDesktopColours(m_Menu.Options().FollowDesktopColours);
  GiveFormTheScheme(*this);
  TakeNotificationArea();
  TakeStartAtSignIn();
}

// The icon comes and goes with its option; a window hidden in the
// notification area comes back with the icon's going.
void TCalendarView::TakeNotificationArea() {
  const TWindowOptions Now = Options();
  if (Now.ShowInNotificationArea && !m_Icon) {
    m_Icon = std::make_unique<TNotificationIcon>();
    m_Icon->OnClick = [this] {
      auto* Shown = dynamic_cast<TForm*>(Owner());
      Do(koyomi::OnIconClick(Shown && !m_Hidden && Shown->Showing()));
    };
    m_Icon->MenuItems = [this] {
      return koyomi::NotificationMenuItems(LocaleText().Language(), Options());
    };
    m_Icon->OnMenuCommand = [this](int Command) {
      m_Menu.Choose(static_cast<koyomi::TMenuCommand>(Command));
    };
    m_IconDay = 0;
    RenewIcon();
  } else if (!Now.ShowInNotificationArea) {
    m_Icon.reset();
  }
  Do(koyomi::OnOptionsTaken(Now, !m_Hidden));
}

// The icon shows the day the calendar's clock gives, a holiday by the names
// readers hear.
void TCalendarView::RenewIcon() {
  if (!m_Icon) return;
  const TDaySerial Today = Model().Today();
  if (Today == m_IconDay || !DayOfDate(Today)) return;
  m_IconDay = Today;
  const THolidayNames Holiday = m_Control.Holidays()(Today);
  const TColor Color = koyomi::NotificationDayColor(
      Today, !Holiday.Japanese.empty() || !Holiday.English.empty());
  m_Icon->SetPicture([Today, Color](TCanvas& Canvas, int Size) {
    koyomi::PaintNotificationIcon(koyomi::NotificationIconFor(Today, Color, Size), Canvas);
  });
  m_Icon->SetTip(
      koyomi::NotificationTip(Today, LocaleText().Language(), Holiday, TNotificationIcon::kMaxTip));
}

// Only a change is written: a start with the option on writes the entry
// again (the program may have moved), one with it off touches nothing.
void TCalendarView::TakeStartAtSignIn() {
  const bool On = Options().StartAtSignIn;
  if (On == m_StartsAtSignIn) return;
  m_StartsAtSignIn = On;
  if (const std::string Line = StartAtSignIn(On); !Line.empty()) TellUser(Line);
}

void TCalendarView::Do(koyomi::TWindowAction Action) {
  auto* Form = dynamic_cast<TForm*>(Owner());
  if (!Form) return;
  switch (Action) {
    case koyomi::TWindowAction::None: break;
    case koyomi::TWindowAction::Show:
      m_Hidden = false;
      Form->Restore();
      break;
    case koyomi::TWindowAction::Hide:
      m_Hidden = true;
      Form->Hide();
      break;
    case koyomi::TWindowAction::Quit: TApplication::Terminate(); break;
  }
}

TDate TCalendarView::Date() const {
  const auto Selected = Model().Selected();
  return Selected ? *Selected : 0;
}

void TCalendarView::SetDate(TDate Value) {
  if (const auto Day = DayOfDate(Value)) Model().SetDate(*Day);
}

void TCalendarView::SetToday(TTodayFunction Today) {
  Model().SetToday(Today ? std::move(Today) : m_Clock);
}

}  // namespace koyomi::platform
