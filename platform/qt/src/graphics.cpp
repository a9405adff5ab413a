#include "platform/qt/graphics.h"

#include <QStringList>

namespace koyomi::platform::qt {

TSystemColors SystemColors(const QPalette& Palette) {
  const auto Active = [&](QPalette::ColorRole Role) {
    return FromQColor(Palette.color(QPalette::Active, Role));
  };
  TSystemColors Colors{Active(QPalette::WindowText), Active(QPalette::HighlightedText),
                       Active(QPalette::Button)};
  Colors.Window = Active(QPalette::Base);
  Colors.Highlight = Active(QPalette::Highlight);
  Colors.GrayText = FromQColor(Palette.color(QPalette::Disabled, QPalette::Text));
  Colors.Dark = IsDarkScheme(Colors.Window, Active(QPalette::Text));
  return Colors;
}

QFont ToQFont(const TFont& Font, int Pixels) {
  QFont Result;
  Result.setFamilies({QString::fromStdString(Font.Name), QStringLiteral("Lato"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
  Result.setStyleHint(QFont::SansSerif);
  // Stems on whole pixels, as the desktop fonts of the stored layout are
  // drawn: thin figures stay solid at 13 to 20 pixels.
  Result.setHintingPreference(QFont::PreferFullHinting);
  Result.setPixelSize(Pixels > 0 ? Pixels : FontPixels(Font));
  return Result;
}

}  // namespace koyomi::platform::qt
