#include "calendar/almanac_text.h"

#include <array>

namespace koyomi {
namespace {

struct TShort {
  std::string_view Japanese, English;
};

// By TRokuyo: the character that tells each apart (先勝 and 先負 share
// their first), and the initials of its two syllables.
constexpr std::array<TShort, 6> kRokuyoShort = {{
    {"勝", "SS"}, {"友", "TB"}, {"負", "SB"}, {"仏", "BM"}, {"安", "TA"}, {"赤", "SK"},
}};

}  // namespace

std::string LunisolarText(TLanguage Language, const TLunisolarDate& Date) {
  const std::string Month = std::to_string(Date.Month);
  const std::string Day = std::to_string(Date.Day);
  if (Language == TLanguage::Japanese)
    return std::string("旧") + (Date.Leap ? "閏" : "") + Month + "月" + Day + "日";
  return std::string("lunar ") + (Date.Leap ? "leap " : "") + "month " + Month + ", day " + Day;
}

std::string_view RokuyoText(TLanguage Language, TRokuyo Value) noexcept {
  return Language == TLanguage::Japanese ? RokuyoName(Value) : RokuyoEnglishName(Value);
}

std::string_view RokuyoShortText(TLanguage Language, TRokuyo Value) noexcept {
  const TShort& Short = kRokuyoShort[static_cast<std::size_t>(Value)];
  return Language == TLanguage::Japanese ? Short.Japanese : Short.English;
}

std::string EraYearText(TLanguage Language, const TEraYear& Era) {
  if (Language == TLanguage::English)
    return std::string(EraEnglishName(Era.Era)) + " " + std::to_string(Era.Year);
  return std::string(Era.Era) + (Era.Year == 1 ? "元" : std::to_string(Era.Year)) + "年";
}

std::string_view AlmanacNameText(TLanguage Language, std::string_view Name) noexcept {
  return Language == TLanguage::Japanese ? Name : AlmanacEnglishName(Name);
}

std::string_view SexagenaryText(TLanguage Language, TSexagenary Value) {
  return Language == TLanguage::Japanese ? SexagenaryName(Value) : SexagenaryEnglishName(Value);
}

std::string_view DayOfficerText(TLanguage Language, TDayOfficer Value) noexcept {
  return Language == TLanguage::Japanese ? DayOfficerName(Value) : DayOfficerEnglishName(Value);
}

std::string_view NineStarText(TLanguage Language, TNineStar Value) {
  return Language == TLanguage::Japanese ? NineStarName(Value) : NineStarEnglishName(Value);
}

std::string_view SelectedDayText(TLanguage Language, TSelectedDay Value) noexcept {
  return Language == TLanguage::Japanese ? SelectedDayName(Value) : SelectedDayEnglishName(Value);
}

std::string AlmanacDayText(TLanguage Language, const TAlmanacDay& Day,
                           std::string_view Separator) {
  std::string Text;
  for (const std::string_view Name : {Day.SolarTerm, Day.SeasonalDay})
    if (!Name.empty()) {
      Text += AlmanacNameText(Language, Name);
      Text += Separator;
    }
  Text += LunisolarText(Language, Day.Lunisolar);
  Text += Separator;
  Text += RokuyoText(Language, Day.Rokuyo);
  Text += Separator;
  Text += SexagenaryText(Language, Day.Sexagenary);
  for (const TSelectedDay Selected : kTooltipSelectedDays)
    if (Day.Selected.Has(Selected)) {
      Text += Separator;
      Text += SelectedDayText(Language, Selected);
    }
  return Text;
}

}  // namespace koyomi
