#include "platform/qt/graphics.h"

#include <QStringList>

namespace koyomi::platform::qt {

TSystemColors SystemColors(const QPalette& Palette) {
  return {FromQColor(Palette.color(QPalette::Active, QPalette::WindowText)),
          FromQColor(Palette.color(QPalette::Active, QPalette::HighlightedText)),
          FromQColor(Palette.color(QPalette::Active, QPalette::Button))};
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
