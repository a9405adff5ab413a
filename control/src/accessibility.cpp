#include "control/accessibility.h"

namespace koyomi {

using std::chrono::year_month;
using TPart = TCalendarModel::TPart;

namespace {

bool Japanese(TLanguage Language) { return Language == TLanguage::Japanese; }

struct TButtonNames {
  const char* Previous;
  const char* Next;
};

// By display mode: month, year, decade.
constexpr TButtonNames kEnglishButtons[] = {
    {"Previous month", "Next month"},
    {"Previous year", "Next year"},
    {"Previous decade", "Next decade"}};
constexpr TButtonNames kJapaneseButtons[] = {
    {"前の月", "次の月"}, {"前の年", "次の年"}, {"前の10年", "次の10年"}};

// What activating the caption does, by display mode; the decade view is as
// far out as the control goes.
constexpr const char* kEnglishZoom[] = {"Activate to show the whole year",
                                        "Activate to show the decade", ""};
constexpr const char* kJapaneseZoom[] = {"選択すると年の表示に切り替わります",
                                         "選択すると10年の表示に切り替わります", ""};

std::string CellDescription(const TAccessibleStates& States, TLanguage Language,
                            TCalendarModel::TDisplayMode Mode) {
  std::string Text;
  const auto Add = [&](std::string_view Part) {
    if (!Text.empty()) Text += Japanese(Language) ? "、" : ", ";
    Text += Part;
  };
  // The selection first: it is what a listener checks a day for.
  if (States.Selected) Add(Japanese(Language) ? "選択中" : "Selected");
  if (States.Today) Add(Japanese(Language) ? "今日" : "Today");
  if (States.OtherPeriod) {
    if (Mode == TCalendarModel::dmMonth)
      Add(Japanese(Language) ? "表示中の月の外" : "Outside the shown month");
    else
      Add(Japanese(Language) ? "表示中の10年の外" : "Outside the shown decade");
  }
  return Text;
}

}  // namespace

std::string DayName(TDaySerial Day, TLanguage Language, const THolidayNames& Holiday) {
  const auto Ymd = ToYmd(Day);
  const std::string Year = std::to_string(static_cast<int>(Ymd.year()));
  const unsigned Month = static_cast<unsigned>(Ymd.month());
  const std::string DayNumber = std::to_string(static_cast<unsigned>(Ymd.day()));
  const std::string_view Weekday = WeekdayName(Language, WeekdayOf(Day));
  std::string Name;
  if (Japanese(Language)) {
    Name = Year + "年" + std::to_string(Month) + "月" + DayNumber + "日 " + std::string(Weekday);
    if (!Holiday.Japanese.empty()) Name += " " + Holiday.Japanese;
    return Name;
  }
  Name = std::string(Weekday) + ", " + DayNumber + ' ' +
         std::string(MonthName(Language, Month)) + ' ' + Year;
  if (!Holiday.Japanese.empty()) {
    // The Japanese name follows the English one: it is what the calendar
    // prints and what the user may search for.
    Name += ", ";
    Name += Holiday.English.empty() ? Holiday.Japanese
                                    : Holiday.English + " (" + Holiday.Japanese + ")";
  }
  return Name;
}

TAccessibleView DescribeCalendar(const TCalendarModel& Model, TDaySerial Today,
                                 TLanguage Language, const THolidayLookup& Holidays) {
  const TCalendarLayout L = Model.Layout();
  const auto Mode = Model.DisplayMode();
  const year_month Shown = Model.ShownMonth();
  TAccessibleView View;
  View.Rows = L.Rows;
  View.Columns = L.Columns;
  View.Elements.reserve(3 + static_cast<std::size_t>(L.CellCount()));

  TAccessibleElement Caption;
  Caption.Role = TAccessibleRole::Label;
  Caption.Part = TPart::Caption;
  Caption.Name = Model.Caption();
  Caption.Description = (Japanese(Language) ? kJapaneseZoom : kEnglishZoom)[Mode];
  Caption.Rect = L.Caption;
  Caption.States.Activatable = Mode != TCalendarModel::dmDecade;
  View.Elements.push_back(std::move(Caption));

  const TButtonNames& Buttons = (Japanese(Language) ? kJapaneseButtons : kEnglishButtons)[Mode];
  const auto AddButton = [&](TPart Part, const char* Name, const TRect& Rect, bool Enabled) {
    TAccessibleElement Button;
    Button.Role = TAccessibleRole::Button;
    Button.Part = Part;
    Button.Name = Name;
    Button.Rect = Rect;
    Button.States.Disabled = !Enabled;
    Button.States.Activatable = Enabled;
    View.Elements.push_back(std::move(Button));
  };
  AddButton(TPart::PrevButton, Buttons.Previous, L.PrevButton, Model.CanPagePrevious());
  AddButton(TPart::NextButton, Buttons.Next, L.NextButton, Model.CanPageNext());

  // A today outside the years 1 to 9999 (a clock far off) marks no cell.
  const auto TodayYmd = InRange(Today) ? ToYmd(Today) : std::chrono::year_month_day{};
  const auto FocusYmd = ToYmd(Model.Focused());
  const auto Selected = Model.Selected();
  const int Decade = DecadeStart(static_cast<int>(Shown.year()));
  for (int Index = 0; Index < L.CellCount(); ++Index) {
    TAccessibleElement Cell;
    Cell.Role = TAccessibleRole::Cell;
    Cell.Part = TPart::Cell;
    Cell.Index = Index;
    Cell.Rect = L.Cell(Index);
    Cell.States.Activatable = true;
    auto& S = Cell.States;
    switch (Mode) {
      case TCalendarModel::dmMonth: {
        const TDaySerial Day = MonthCellDate(Shown, Index, Model.FirstDayOfWeek());
        if (!InRange(Day)) continue;
        Cell.Day = Day;
        S.Selectable = true;
        S.Selected = Selected == Day;
        S.Focused = Model.Focused() == Day;
        S.Today = Today == Day;
        S.OtherPeriod = MonthOf(Day) != Shown;
        Cell.Name = DayName(Day, Language, Holidays ? Holidays(Day) : THolidayNames{});
        break;
      }
      case TCalendarModel::dmYear: {
        const year_month Month = Shown.year() / YearCellMonth(Index);
        Cell.Day = ToDaySerial(Month / 1);
        S.Focused = FocusYmd.year() / FocusYmd.month() == Month;
        S.Today = TodayYmd.year() / TodayYmd.month() == Month;
        Cell.Name = MonthOfYearName(Language, Month);
        break;
      }
      case TCalendarModel::dmDecade: {
        const int Year = DecadeCellYear(Decade, Index);
        if (Year < kFirstYear || Year > kLastYear) continue;
        Cell.Day = ToDaySerial(std::chrono::year{Year} / 1 / 1);
        S.Focused = static_cast<int>(FocusYmd.year()) == Year;
        S.Today = static_cast<int>(TodayYmd.year()) == Year;
        S.OtherPeriod = Index == 0 || Index == kYearCellCount - 1;
        Cell.Name = YearName(Language, Year);
        break;
      }
    }
    Cell.Description = CellDescription(S, Language, Mode);
    if (S.Focused) View.FocusedElement = static_cast<int>(View.Elements.size());
    if (S.Selected) View.SelectedElement = static_cast<int>(View.Elements.size());
    View.Elements.push_back(std::move(Cell));
  }
  return View;
}

const TAccessibleElement* TAccessibleView::Find(TPart Part, int Cell) const {
  for (const TAccessibleElement& E : Elements)
    if (E.Part == Part && (Part != TPart::Cell || E.Index == Cell)) return &E;
  return nullptr;
}

const TAccessibleElement* TAccessibleView::ElementAt(const TCalendarModel& Model,
                                                     TPoint Point) const {
  const TCalendarModel::THit Hit = Model.HitTest(Point);
  return Hit.Part == TPart::None ? nullptr : Find(Hit.Part, Hit.Cell);
}

// ---- keeping a screen reader in step

int SlotOf(const TAccessibleElement& Element) {
  switch (Element.Part) {
    case TPart::Caption: return 0;
    case TPart::PrevButton: return 1;
    case TPart::NextButton: return 2;
    default: return 3 + Element.Index;
  }
}

const TAccessibleElement* ElementInSlot(const TAccessibleView& View, int Slot) {
  switch (Slot) {
    case 0: return View.Find(TPart::Caption);
    case 1: return View.Find(TPart::PrevButton);
    case 2: return View.Find(TPart::NextButton);
    default: return Slot > 2 && Slot < kAccessibleSlots ? View.Find(TPart::Cell, Slot - 3) : nullptr;
  }
}

int ChildIndexOfSlot(const TAccessibleView& View, int Slot) {
  const TAccessibleElement* E = ElementInSlot(View, Slot);
  return E ? static_cast<int>(E - View.Elements.data()) : -1;
}

const std::string& ControlName(const TAccessibleView& View) {
  static const std::string None;
  const TAccessibleElement* Caption = View.Find(TPart::Caption);
  return Caption ? Caption->Name : None;
}

void ReportFocusOnlyWith(TAccessibleView& View, bool ControlHasFocus) {
  if (ControlHasFocus || View.FocusedElement < 0) return;
  View.Elements[static_cast<std::size_t>(View.FocusedElement)].States.Focused = false;
  View.FocusedElement = -1;
}

namespace {

// The element of View at Index, nullptr for -1.
const TAccessibleElement* At(const TAccessibleView& View, int Index) {
  return Index < 0 ? nullptr : &View.Elements[static_cast<std::size_t>(Index)];
}

}  // namespace

void TAccessibleTracker::Keep(TAccessibleView View, bool ControlHasFocus) {
  ReportFocusOnlyWith(View, ControlHasFocus);
  m_Shown = std::move(View);
}

std::vector<TAnnouncement> TAccessibleTracker::Update(TAccessibleView After,
                                                      bool ControlHasFocus) {
  using TKind = TAnnouncement::TKind;
  ReportFocusOnlyWith(After, ControlHasFocus);
  std::vector<TAnnouncement> Out;
  if (!m_Shown) {
    m_Shown = std::move(After);
    return Out;
  }
  const TAccessibleView& Before = *m_Shown;
  const bool NewPeriod = ControlName(Before) != ControlName(After);
  // A cell is heard again when it holds another day (paging can leave the
  // marker in the same cell) or when the period around it changed.
  const TAccessibleElement* OldFocus = At(Before, Before.FocusedElement);
  const TAccessibleElement* NewFocus = At(After, After.FocusedElement);
  const bool FocusMoved =
      NewFocus && (NewPeriod || !OldFocus || SlotOf(*OldFocus) != SlotOf(*NewFocus) ||
                   OldFocus->Name != NewFocus->Name);
  // The cell the marker stays on, whose selection change is told as that
  // day's, after the other cells'.
  const int StayingFocus = NewFocus && !FocusMoved ? SlotOf(*NewFocus) : -1;

  bool Reshaped = Before.Rows != After.Rows || Before.Columns != After.Columns ||
                  Before.Elements.size() != After.Elements.size();
  std::vector<TAnnouncement> Names, Descriptions, Availability, Deselected, Selected;
  for (int Slot = 0; Slot < kAccessibleSlots; ++Slot) {
    const TAccessibleElement* Old = ElementInSlot(Before, Slot);
    const TAccessibleElement* New = ElementInSlot(After, Slot);
    if (!Old || !New) {
      Reshaped = Reshaped || Old != New;
      continue;
    }
    if (Slot != 0 && Old->Name != New->Name) Names.push_back({TKind::NameChanged, Slot});
    if (Old->Description != New->Description)
      Descriptions.push_back({TKind::DescriptionChanged, Slot});
    if (Old->States.Disabled != New->States.Disabled)
      Availability.push_back({TKind::AvailabilityChanged, Slot});
    if (Old->States.Selected != New->States.Selected && Slot != StayingFocus)
      (New->States.Selected ? Selected : Deselected)
          .push_back({TKind::SelectionChanged, Slot, New->States.Selected});
  }
  if (Reshaped) Out.push_back({TKind::ChildrenReplaced});
  for (auto* List : {&Names, &Descriptions, &Availability, &Deselected, &Selected})
    Out.insert(Out.end(), List->begin(), List->end());
  if (StayingFocus >= 0 && OldFocus->States.Selected != NewFocus->States.Selected)
    Out.push_back({TKind::FocusedSelectionChanged, StayingFocus, NewFocus->States.Selected});
  if (NewPeriod) Out.push_back({TKind::PeriodChanged, 0});
  if (FocusMoved) Out.push_back({TKind::FocusMoved, SlotOf(*NewFocus)});
  m_Shown = std::move(After);
  return Out;
}

}  // namespace koyomi
