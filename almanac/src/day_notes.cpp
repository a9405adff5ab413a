#include "day_notes.h"

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>


namespace koyomi {
namespace almanac_detail {
namespace {

// Floor modulo, for days and years before the epochs.
constexpr unsigned Mod(std::int64_t Value, unsigned By) {
  const std::int64_t R = Value % By;
  return static_cast<unsigned>(R < 0 ? R + By : R);
}

// 1899-12-30, day serial 0, is 壬申 (8) and 氐 (2).
constexpr int kSexagenaryOfSerial0 = 8;
constexpr int kMansionOfSerial0 = 2;

struct TNames {
  std::string_view Name, Reading, English;
};

constexpr std::array<TNames, 60> kSexagenary = {{
    {"甲子", "きのえね", "Kinoe-Ne"},
    {"乙丑", "きのとうし", "Kinoto-Ushi"},
    {"丙寅", "ひのえとら", "Hinoe-Tora"},
    {"丁卯", "ひのとう", "Hinoto-U"},
    {"戊辰", "つちのえたつ", "Tsuchinoe-Tatsu"},
    {"己巳", "つちのとみ", "Tsuchinoto-Mi"},
    {"庚午", "かのえうま", "Kanoe-Uma"},
    {"辛未", "かのとひつじ", "Kanoto-Hitsuji"},
    {"壬申", "みずのえさる", "Mizunoe-Saru"},
    {"癸酉", "みずのととり", "Mizunoto-Tori"},
    {"甲戌", "きのえいぬ", "Kinoe-Inu"},
    {"乙亥", "きのとい", "Kinoto-I"},
    {"丙子", "ひのえね", "Hinoe-Ne"},
    {"丁丑", "ひのとうし", "Hinoto-Ushi"},
    {"戊寅", "つちのえとら", "Tsuchinoe-Tora"},
    {"己卯", "つちのとう", "Tsuchinoto-U"},
    {"庚辰", "かのえたつ", "Kanoe-Tatsu"},
    {"辛巳", "かのとみ", "Kanoto-Mi"},
    {"壬午", "みずのえうま", "Mizunoe-Uma"},
    {"癸未", "みずのとひつじ", "Mizunoto-Hitsuji"},
    {"甲申", "きのえさる", "Kinoe-Saru"},
    {"乙酉", "きのととり", "Kinoto-Tori"},
    {"丙戌", "ひのえいぬ", "Hinoe-Inu"},
    {"丁亥", "ひのとい", "Hinoto-I"},
    {"戊子", "つちのえね", "Tsuchinoe-Ne"},
    {"己丑", "つちのとうし", "Tsuchinoto-Ushi"},
    {"庚寅", "かのえとら", "Kanoe-Tora"},
    {"辛卯", "かのとう", "Kanoto-U"},
    {"壬辰", "みずのえたつ", "Mizunoe-Tatsu"},
    {"癸巳", "みずのとみ", "Mizunoto-Mi"},
    {"甲午", "きのえうま", "Kinoe-Uma"},
    {"乙未", "きのとひつじ", "Kinoto-Hitsuji"},
    {"丙申", "ひのえさる", "Hinoe-Saru"},
    {"丁酉", "ひのととり", "Hinoto-Tori"},
    {"戊戌", "つちのえいぬ", "Tsuchinoe-Inu"},
    {"己亥", "つちのとい", "Tsuchinoto-I"},
    {"庚子", "かのえね", "Kanoe-Ne"},
    {"辛丑", "かのとうし", "Kanoto-Ushi"},
    {"壬寅", "みずのえとら", "Mizunoe-Tora"},
    {"癸卯", "みずのとう", "Mizunoto-U"},
    {"甲辰", "きのえたつ", "Kinoe-Tatsu"},
    {"乙巳", "きのとみ", "Kinoto-Mi"},
    {"丙午", "ひのえうま", "Hinoe-Uma"},
    {"丁未", "ひのとひつじ", "Hinoto-Hitsuji"},
    {"戊申", "つちのえさる", "Tsuchinoe-Saru"},
    {"己酉", "つちのととり", "Tsuchinoto-Tori"},
    {"庚戌", "かのえいぬ", "Kanoe-Inu"},
    {"辛亥", "かのとい", "Kanoto-I"},
    {"壬子", "みずのえね", "Mizunoe-Ne"},
    {"癸丑", "みずのとうし", "Mizunoto-Ushi"},
    {"甲寅", "きのえとら", "Kinoe-Tora"},
    {"乙卯", "きのとう", "Kinoto-U"},
    {"丙辰", "ひのえたつ", "Hinoe-Tatsu"},
    {"丁巳", "ひのとみ", "Hinoto-Mi"},
    {"戊午", "つちのえうま", "Tsuchinoe-Uma"},
    {"己未", "つちのとひつじ", "Tsuchinoto-Hitsuji"},
    {"庚申", "かのえさる", "Kanoe-Saru"},
    {"辛酉", "かのととり", "Kanoto-Tori"},
    {"壬戌", "みずのえいぬ", "Mizunoe-Inu"},
    {"癸亥", "みずのとい", "Mizunoto-I"},
}};

constexpr std::array<TNames, 9> kNineStars = {{
    {"一白水星", "", "Ippaku Suisei"},
    {"二黒土星", "", "Jikoku Dosei"},
    {"三碧木星", "", "Sanpeki Mokusei"},
    {"四緑木星", "", "Shiroku Mokusei"},
    {"五黄土星", "", "Goo Dosei"},
    {"六白金星", "", "Roppaku Kinsei"},
    {"七赤金星", "", "Shichiseki Kinsei"},
    {"八白土星", "", "Happaku Dosei"},
    {"九紫火星", "", "Kyushi Kasei"},
}};

constexpr std::array<TNames, 12> kOfficers = {{
    {"建", "たつ", "Tatsu"},   {"除", "のぞく", "Nozoku"}, {"満", "みつ", "Mitsu"},
    {"平", "たいら", "Taira"}, {"定", "さだん", "Sadan"},  {"執", "とる", "Toru"},
    {"破", "やぶる", "Yaburu"}, {"危", "あやぶ", "Ayau"},  {"成", "なる", "Naru"},
    {"納", "おさん", "Osamu"}, {"開", "ひらく", "Hiraku"}, {"閉", "とず", "Tozu"},
}};

constexpr std::array<std::string_view, 28> kMansions = {
    "角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛", "女", "虚", "危", "室", "壁",
    "奎", "婁", "胃", "昴", "畢", "觜", "参", "井", "鬼", "柳", "星", "張", "翼", "軫"};
constexpr std::array<std::string_view, 27> kMansions27 = {
    "角", "亢", "氐", "房", "心", "尾", "箕", "斗", "女", "虚", "危", "室", "壁", "奎",
    "婁", "胃", "昴", "畢", "觜", "参", "井", "鬼", "柳", "星", "張", "翼", "軫"};
// The 二十七宿 of day 1 of lunisolar months 1 to 12: 室 奎 胃 畢 参 鬼 張 角 氐 心 斗 虚.
constexpr std::array<unsigned, 12> kFirstMansion27 = {11, 13, 15, 17, 19, 21, 24, 0, 2, 4, 7, 9};

constexpr std::array<TNames, kSelectedDayCount> kSelectedNames = {{
    {"一粒万倍日", "", "Ichiryu Manbai"},
    {"天赦日", "", "Tensha"},
    {"不成就日", "", "Fujoju"},
    {"三隣亡", "", "Sanrinbo"},
    {"大明日", "", "Daimyo"},
    {"母倉日", "", "Boso"},
    {"寅の日", "", "Tora"},
    {"巳の日", "", "Mi"},
    {"己巳の日", "", "Tsuchinoto-Mi"},
    {"甲子の日", "", "Kinoe-Ne"},
    {"庚申の日", "", "Kanoe-Saru"},
}};

// Branches as bits (1 << 支, 0 子 to 11 亥).
constexpr unsigned Branches(std::initializer_list<unsigned> Of) {
  unsigned Bits = 0;
  for (const unsigned Branch : Of) Bits |= 1u << Branch;
  return Bits;
}
enum : unsigned { kRat, kOx, kTiger, kRabbit, kDragon, kSnake, kHorse, kGoat,
                  kMonkey, kRooster, kDog, kPig };

// By 節月 1 (寅月) to 12 (丑月).
constexpr std::array<unsigned, 12> kIchiryuManbai = {
    Branches({kOx, kHorse}),     Branches({kRooster, kTiger}), Branches({kRat, kRabbit}),
    Branches({kRabbit, kDragon}), Branches({kSnake, kHorse}),  Branches({kRooster, kHorse}),
    Branches({kRat, kGoat}),     Branches({kRabbit, kMonkey}), Branches({kRooster, kHorse}),
    Branches({kRooster, kDog}),  Branches({kPig, kRat}),       Branches({kRabbit, kRat})};
constexpr std::array<unsigned, 12> kBoso = {
    Branches({kPig, kRat}),     Branches({kPig, kRat}),     Branches({kSnake, kHorse}),
    Branches({kTiger, kRabbit}), Branches({kTiger, kRabbit}), Branches({kSnake, kHorse}),
    Branches({kDragon, kDog, kOx, kGoat}), Branches({kDragon, kDog, kOx, kGoat}),
    Branches({kSnake, kHorse}),
    Branches({kMonkey, kRooster}), Branches({kMonkey, kRooster}), Branches({kSnake, kHorse})};
// 三隣亡 by 節月 mod 3: 寅巳申亥月 on 亥, 卯午酉子月 on 寅, 辰未戌丑月 on 午.
constexpr std::array<unsigned, 3> kSanrinbo = {kPig, kTiger, kHorse};
// 天赦日 by season (節月 1–3, 4–6, 7–9, 10–12): 戊寅, 甲午, 戊申, 甲子.
constexpr std::array<unsigned, 4> kTensha = {14, 30, 44, 0};
// 大明日: the 25 干支 the calendar publishers print.
constexpr std::uint64_t Sexagenaries(std::initializer_list<unsigned> Of) {
  std::uint64_t Bits = 0;
  for (const unsigned Index : Of) Bits |= std::uint64_t{1} << Index;
  return Bits;
}
// 己巳 庚午 辛未 壬申 癸酉 甲戌 丁丑 己卯 庚辰 辛巳 壬午 甲申 丁亥 壬辰 乙未
// 壬寅 甲辰 乙巳 丙午 丁未 己酉 庚戌 辛亥 丙辰 己未.
constexpr std::uint64_t kDaimyo = Sexagenaries(
    {5, 6, 7, 8, 9, 10, 13, 15, 16, 17, 18, 20, 23, 28, 31,
     38, 40, 41, 42, 43, 45, 46, 47, 52, 55});
// 不成就日: the first of the four days of each pair of lunisolar months (1
// and 7 on 3, 11, 19, 27, …), by (month − 1) mod 6; the others follow 8 days
// apart.
constexpr std::array<unsigned, 6> kFirstFujoju = {3, 2, 1, 4, 5, 6};

// The 干支 of 甲子の日, 己巳の日 and 庚申の日.
enum : unsigned { kKinoeNe = 0, kTsuchinotoMi = 5, kKanoeSaru = 56 };

void CheckIndex(unsigned Index, std::size_t Size, const char* What) {
  if (Index >= Size)
    throw std::invalid_argument(std::string(What) + " " + std::to_string(Index) +
                                " lies outside 0 to " + std::to_string(Size - 1));
}

const TNames& SexagenaryOf(TSexagenary Value) {
  CheckIndex(Value.Index, kSexagenary.size(), "sexagenary index");
  return kSexagenary[Value.Index];
}

const TNames& NineStarNames(TNineStar Value) {
  if (Value.Number < 1 || Value.Number > 9)
    throw std::invalid_argument("nine-star number " + std::to_string(Value.Number) +
                                " lies outside 1 to 9");
  return kNineStars[Value.Number - 1];
}

TSexagenary SexagenaryOfDay(TDaySerial Day) {
  return {Mod(std::int64_t{Day} + kSexagenaryOfSerial0, 60)};
}

TSexagenary SexagenaryOfYear(int Year) { return {Mod(Year - 4, 60)}; }

TSexagenary SexagenaryOfMonth(TSolarMonth Month) {
  const unsigned Stem = Mod(Month.Year - 4, 10);
  return {(Stem % 5 * 12 + 2 + Month.Month - 1) % 60};
}

TNineStar YearStarOf(TSolarMonth Month) { return {Mod(2026 - Month.Year, 9) + 1}; }

TNineStar MonthStarOf(TSolarMonth Month) {
  // The 寅月's star: 8 in 子卯午酉 years, 5 in 丑辰未戌 years, 2 in 寅巳申亥.
  constexpr std::array<unsigned, 3> kFirst = {8, 5, 2};
  const unsigned First = kFirst[Mod(Month.Year - 4, 12) % 3];
  return {Mod(std::int64_t{First} - Month.Month, 9) + 1};
}

TDayOfficer OfficerOf(TSexagenary Day, TSolarMonth Month) {
  const unsigned MonthBranch = (Month.Month + 1) % 12;
  return static_cast<TDayOfficer>((Day.Index % 12 + 12 - MonthBranch) % 12);
}

TLunarMansion MansionOf(TDaySerial Day) {
  return {Mod(std::int64_t{Day} + kMansionOfSerial0, 28)};
}

TLunarMansion27 Mansion27Of(const TLunisolarDate& Date) {
  return {(kFirstMansion27[Date.Month - 1] + Date.Day - 1) % 27};
}

TSelectedDays SelectedOf(TSexagenary Sexagenary, TSolarMonth Month,
                         const TLunisolarDate& Lunisolar) {
  TSelectedDays Days;
  const unsigned Index = Sexagenary.Index;
  const unsigned Branch = 1u << (Index % 12);
  const std::size_t M = Month.Month - 1;
  const auto AddIf = [&Days](bool Holds, TSelectedDay Day) {
    if (Holds) Days.Add(Day);
  };
  AddIf((kIchiryuManbai[M] & Branch) != 0, TSelectedDay::IchiryuManbai);
  AddIf(kTensha[M / 3] == Index, TSelectedDay::Tensha);
  AddIf(Lunisolar.Day % 8 == kFirstFujoju[(Lunisolar.Month - 1) % 6],
        TSelectedDay::Fujoju);
  AddIf(kSanrinbo[M % 3] == Index % 12, TSelectedDay::Sanrinbo);
  AddIf(((kDaimyo >> Index) & 1) != 0, TSelectedDay::Daimyo);
  AddIf((kBoso[M] & Branch) != 0, TSelectedDay::Boso);
  AddIf(Index % 12 == kTiger, TSelectedDay::Tora);
  AddIf(Index % 12 == kSnake, TSelectedDay::Mi);
  AddIf(Index == kTsuchinotoMi, TSelectedDay::TsuchinotoMi);
  AddIf(Index == kKinoeNe, TSelectedDay::KinoeNe);
  AddIf(Index == kKanoeSaru, TSelectedDay::KanoeSaru);
  return Days;
}

}  // namespace

TSolarMonth SolarMonthOfDay(TDaySerial Day, int GregorianYear) {
  const TSetsuDays* Days = &SetsuDaysOf(GregorianYear);
  int Cycle = GregorianYear;
  // Before 小寒, in the 子月 that the last cycle's 大雪 opened.
  if (Day < (*Days)[0]) Days = &SetsuDaysOf(--Cycle);
  std::size_t I = 12;
  while ((*Days)[I] > Day) --I;
  if (I == 0) return {Cycle - 1, 12};
  return {Cycle, static_cast<unsigned>(I)};
}

void FillDayNotes(TDaySerial Day, int GregorianYear, TAlmanacDay& Out) {
  Out.Sexagenary = SexagenaryOfDay(Day);
  Out.YearSexagenary = SexagenaryOfYear(GregorianYear);
  Out.SolarMonth = SolarMonthOfDay(Day, GregorianYear);
  Out.MonthSexagenary = SexagenaryOfMonth(Out.SolarMonth);
  Out.YearStar = YearStarOf(Out.SolarMonth);
  Out.MonthStar = MonthStarOf(Out.SolarMonth);
  Out.Officer = OfficerOf(Out.Sexagenary, Out.SolarMonth);
  Out.Mansion = MansionOf(Day);
  Out.Mansion27 = Mansion27Of(Out.Lunisolar);
  Out.Selected = SelectedOf(Out.Sexagenary, Out.SolarMonth, Out.Lunisolar);
}

}  // namespace almanac_detail

using namespace almanac_detail;

TSexagenary DaySexagenary(std::chrono::year_month_day Date) {
  return SexagenaryOfDay(CheckedDaySerial(Date));
}

TSexagenary YearSexagenary(std::chrono::year Year) {
  if (!(Year >= std::chrono::year{kFirstYear} && Year <= std::chrono::year{kLastYear}))
    throw DateConversionError("year " + std::to_string(int{Year}) +
                              " lies outside the years 1 to 9999");
  return SexagenaryOfYear(int{Year});
}

std::string_view SexagenaryName(TSexagenary Value) { return SexagenaryOf(Value).Name; }
std::string_view SexagenaryReading(TSexagenary Value) { return SexagenaryOf(Value).Reading; }
std::string_view SexagenaryEnglishName(TSexagenary Value) {
  return SexagenaryOf(Value).English;
}

TSolarMonth SolarMonthOf(std::chrono::year_month_day Date) {
  return SolarMonthOfDay(CheckedDaySerial(Date), int{Date.year()});
}

TSexagenary MonthSexagenary(std::chrono::year_month_day Date) {
  return SexagenaryOfMonth(SolarMonthOf(Date));
}

TNineStar NineStarOfYear(std::chrono::year_month_day Date) {
  return YearStarOf(SolarMonthOf(Date));
}

TNineStar NineStarOfMonth(std::chrono::year_month_day Date) {
  return MonthStarOf(SolarMonthOf(Date));
}

std::string_view NineStarName(TNineStar Value) { return NineStarNames(Value).Name; }
std::string_view NineStarEnglishName(TNineStar Value) { return NineStarNames(Value).English; }

TDayOfficer DayOfficer(std::chrono::year_month_day Date) {
  const TDaySerial Day = CheckedDaySerial(Date);
  return OfficerOf(SexagenaryOfDay(Day), SolarMonthOfDay(Day, int{Date.year()}));
}

std::string_view DayOfficerName(TDayOfficer Value) noexcept {
  return kOfficers[static_cast<std::size_t>(Value) % kOfficers.size()].Name;
}
std::string_view DayOfficerEnglishName(TDayOfficer Value) noexcept {
  return kOfficers[static_cast<std::size_t>(Value) % kOfficers.size()].English;
}

TLunarMansion LunarMansion(std::chrono::year_month_day Date) {
  return MansionOf(CheckedDaySerial(Date));
}

std::string_view LunarMansionName(TLunarMansion Value) {
  CheckIndex(Value.Index, kMansions.size(), "lunar mansion index");
  return kMansions[Value.Index];
}

TLunarMansion27 LunarMansion27(std::chrono::year_month_day Date) {
  return Mansion27Of(LunisolarDate(Date));
}

std::string_view LunarMansion27Name(TLunarMansion27 Value) {
  CheckIndex(Value.Index, kMansions27.size(), "lunar mansion index");
  return kMansions27[Value.Index];
}

TSelectedDays SelectedDaysOf(std::chrono::year_month_day Date) {
  const TDaySerial Day = CheckedDaySerial(Date);
  return SelectedOf(SexagenaryOfDay(Day), SolarMonthOfDay(Day, int{Date.year()}),
                    LunisolarDate(Date));
}

std::string_view SelectedDayName(TSelectedDay Value) noexcept {
  return kSelectedNames[static_cast<std::size_t>(Value) % kSelectedNames.size()].Name;
}
std::string_view SelectedDayEnglishName(TSelectedDay Value) noexcept {
  return kSelectedNames[static_cast<std::size_t>(Value) % kSelectedNames.size()].English;
}

}  // namespace koyomi
