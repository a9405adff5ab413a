// TCalendarView's wiring, the same for every face: the form's events and the
// control's size and clock handed to the core's control, and the face
// attached to it while both live.
#include "platform/calendar_view.h"

#include <utility>

namespace koyomi::platform {

TCalendarView::TCalendarView(TComponent* Owner, TCalendarFaceParts&& Parts)
    : TControl(Owner, std::move(Parts.Impl)),
      m_Text(std::move(Parts.Text)),
      m_Clock(std::move(Parts.Clock)),
      m_Control(*m_Text, m_Clock, Parts.Cells),
      m_Menu(m_Control),
      m_Face(std::move(Parts.Face)) {
  Model().SetSender(this);
  m_Control.OnDrawDayItem = [this](TObject* Sender, TDrawViewInfoParams& Params,
                                   TCellItemViewInfo& Info) {
    if (OnDrawDayItem) OnDrawDayItem(Sender, Params, Info);
  };
  m_Control.HintOf = [this](TDaySerial Day) {
    std::string Hint;
    if (OnDayHint) OnDayHint(this, Day, Hint);
    return Hint;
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
  m_Control.ColorsChanged(Parts.Colors);
  m_Control.SetFace(m_Face.get());
  SetBounds(Left(), Top(), TCalendarModel::kDefaultWidth, TCalendarModel::kDefaultHeight);
}

TCalendarView::~TCalendarView() {
  // The face's window passes input on to the control: it goes while the
  // control is whole.
  m_Control.SetFace(nullptr);
  m_Face.reset();
}

void TCalendarView::SetBounds(int Left, int Top, int Width, int Height) {
  m_StoredWidth = Width;
  m_StoredHeight = Height;
  Width += m_Grown.Width;
  Height += m_Grown.Height;
  TControl::SetBounds(Left, Top, Width, Height);
  m_Control.Resize(Width, Height);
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
// its form by as much, so that the cells keep their room; the form stays on
// top as the user asked.
void TCalendarView::TakeOptions() {
  const koyomi::TExtraSize Grown = koyomi::ExtraSizeFor(Model());
  const koyomi::TExtraSize Was = std::exchange(m_Grown, Grown);
  auto* Form = dynamic_cast<TForm*>(Owner());
  if (Grown != Was) {
    SetBounds(Left(), Top(), m_StoredWidth, m_StoredHeight);
    if (Form) {
      Form->SetClientWidth(Form->ClientWidth() + Grown.Width - Was.Width);
      Form->SetClientHeight(Form->ClientHeight() + Grown.Height - Was.Height);
    }
  }
  if (Form) Form->SetFormStyle(m_Menu.Options().AlwaysOnTop ? fsStayOnTop : fsNormal);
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
