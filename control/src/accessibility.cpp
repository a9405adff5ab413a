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

// The parts of a description, and of a day's almanac in it.
std::string_view DescriptionSeparator(TLanguage Language) {
  return Japanese(Language) ? "、" : ", ";
}

std::string CellDescription(const TAccessibleStates& States, TLanguage Language,
                            TCalendarModel::TDisplayMode Mode, std::string_view Almanac) {
  std::string Text;
  const auto Add = [&](std::string_view Part) {
    if (!Text.empty()) Text += DescriptionSeparator(Language);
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
  // A day's almanac, as its tooltip shows it.
  if (Mode == TCalendarModel::dmMonth) Add(Almanac);
  return Text;
}

}  // namespace

std::string WeekName(int Week, TLanguage Language) {
  return Japanese(Language) ? "第" + std::to_string(Week) + "週" : "Week " + std::to_string(Week);
}

std::string_view PressActionName(TLanguage Language) {
  return Japanese(Language) ? "押す" : "Press";
}

TGridPlace GridPlaceOf(int Index, int Rows, int Columns) {
  if (Index < 0 || Columns <= 0 || Index / Columns >= Rows) return {};
  return {Index / Columns, Index % Columns};
}

int GridIndexOf(int Row, int Column, int Rows, int Columns) {
  if (Row < 0 || Row >= Rows || Column < 0 || Column >= Columns) return -1;
  return Row * Columns + Column;
}

TAccessibleView DescribeCalendar(const TCalendarModel& Model, TDaySerial Today,
                                 TLanguage Language, const THolidayLookup& Holidays) {
  const TCalendarLayout L = Model.Layout();
  const auto Mode = Model.DisplayMode();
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

  // In a language the core has no words for, what readers hear is built
  // from the locale's words the control shows: days as the locale writes
  // them, months and years as the captions do, and each paging button
  // named after the period it shows, with an arrow as its chevron points.
  const TCalendarText& Words = Model.Text();
  const bool LocaleWords = !Words.IsCoreLanguage();
  TButtonNames Buttons = (Japanese(Language) ? kJapaneseButtons : kEnglishButtons)[Mode];
  std::string Previous, Next;
  if (LocaleWords) {
    Previous = Model.PageCaption(false);
    Next = Model.PageCaption(true);
    Previous = Previous.empty() ? "↑" : "↑ " + Previous;
    Next = Next.empty() ? "↓" : "↓ " + Next;
    Buttons = {Previous.c_str(), Next.c_str()};
  }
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

  for (int Index = 0; Index < L.CellCount(); ++Index) {
    const TCellState State = Model.CellState(Index, Today);
    if (!State.Enabled) continue;
    TAccessibleElement Cell;
    Cell.Role = TAccessibleRole::Cell;
    Cell.Part = TPart::Cell;
    Cell.Index = Index;
    Cell.Rect = L.Cell(Index);
    Cell.Day = State.Day;
    auto& S = Cell.States;
    S.Activatable = true;
    S.Selectable = Mode == TCalendarModel::dmMonth;
    S.Selected = State.Selected;
    S.Focused = State.Focused;
    S.Today = State.Today;
    S.OtherPeriod = !State.InShownPeriod;
    std::string Almanac;
    switch (Mode) {
      case TCalendarModel::dmMonth: {
        TDayWords Day = DayWords(
            State.Day, Language, Holidays ? Holidays(State.Day) : THolidayNames{},
            TDayWordsFor::Reader, DescriptionSeparator(Language),
            LocaleWords ? std::optional<std::string>(Words.SpokenDay(State.Day)) : std::nullopt);
        Cell.Name = std::move(Day.Name);
        Almanac = std::move(Day.Almanac);
        break;
      }
      case TCalendarModel::dmYear: {
        const year_month Month = MonthOf(State.Day);
        Cell.Name = LocaleWords ? Words.MonthCaption(Month) : MonthOfYearName(Language, Month);
        break;
      }
      case TCalendarModel::dmDecade: {
        const int Year = static_cast<int>(ToYmd(State.Day).year());
        Cell.Name = LocaleWords ? Words.YearCaption(Year) : YearName(Language, Year);
        break;
      }
    }
    Cell.Description = CellDescription(S, Language, Mode, Almanac);
    if (S.Focused) View.FocusedElement = static_cast<int>(View.Elements.size());
    if (S.Selected) View.SelectedElement = static_cast<int>(View.Elements.size());
    View.Elements.push_back(std::move(Cell));
  }

  for (int Row = 0; Row < L.Rows && !L.WeekNumbers.IsEmpty(); ++Row) {
    const std::optional<int> Week = Model.WeekNumberOf(Row);
    if (!Week) continue;
    TAccessibleElement Header;
    Header.Role = TAccessibleRole::RowHeader;
    Header.Part = TPart::WeekNumber;
    Header.Index = Row;
    Header.Name = WeekName(*Week, Language);
    Header.Rect = L.WeekNumberCell(Row);
    View.Elements.push_back(std::move(Header));
  }
  return View;
}

const TAccessibleElement* TAccessibleView::Find(TPart Part, int Cell) const {
  const bool Indexed = Part == TPart::Cell || Part == TPart::WeekNumber;
  for (const TAccessibleElement& E : Elements)
    if (E.Part == Part && (!Indexed || E.Index == Cell)) return &E;
  return nullptr;
}

const TAccessibleElement* TAccessibleView::CellAt(int Row, int Column) const {
  const int Index = GridIndexOf(Row, Column, Rows, Columns);
  return Index < 0 ? nullptr : Find(TPart::Cell, Index);
}

TGridPlace TAccessibleView::PlaceOf(const TAccessibleElement& Element) const {
  return Element.Part == TPart::Cell ? GridPlaceOf(Element.Index, Rows, Columns) : TGridPlace{};
}

const TAccessibleElement* TAccessibleView::Navigate(const TAccessibleElement* From,
                                                    TNavigation To) const {
  if (!From) {
    if (Elements.empty()) return nullptr;
    if (To == TNavigation::First) return &Elements.front();
    if (To == TNavigation::Last) return &Elements.back();
    return nullptr;
  }
  const TGridPlace P = PlaceOf(*From);
  switch (To) {
    case TNavigation::First:
    case TNavigation::Last: return nullptr;  // an element holds no children
    case TNavigation::Next: return From + 1 < Elements.data() + Elements.size() ? From + 1 : nullptr;
    case TNavigation::Previous: return From > Elements.data() ? From - 1 : nullptr;
    case TNavigation::Up: return CellAt(P.Row - 1, P.Column);
    case TNavigation::Down: return CellAt(P.Row + 1, P.Column);
    case TNavigation::Left: return CellAt(P.Row, P.Column - 1);
    case TNavigation::Right: return CellAt(P.Row, P.Column + 1);
  }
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
    case TPart::WeekNumber: return kFirstWeekSlot + Element.Index;
    default: return 3 + Element.Index;
  }
}

const TAccessibleElement* ElementInSlot(const TAccessibleView& View, int Slot) {
  switch (Slot) {
    case 0: return View.Find(TPart::Caption);
    case 1: return View.Find(TPart::PrevButton);
    case 2: return View.Find(TPart::NextButton);
    default:
      if (Slot >= kFirstWeekSlot && Slot < kAccessibleSlots)
        return View.Find(TPart::WeekNumber, Slot - kFirstWeekSlot);
      return Slot > 2 && Slot < kFirstWeekSlot ? View.Find(TPart::Cell, Slot - 3) : nullptr;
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
  const TAccessibleElement* OldFocus = Before.Focused();
  const TAccessibleElement* NewFocus = After.Focused();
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
