// Draws MAINICON, the program's icon: a small calendar page, and writes it as
// a Windows icon (32 x 32, 24-bit colour with a transparency mask) and as a
// PNG for the Linux desktop and the window.
// Usage: make_icon OUT.ico OUT.png
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

constexpr int kSize = 32;
const QColor kOutline(32, 32, 64);

QImage DrawIcon() {
  QImage Image(kSize, kSize, QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  QPainter P(&Image);  // no antialiasing: every pixel is opaque or clear
  // The page leans left going down: x shifts back 1 pixel every 8 rows.
  constexpr int Top = 7;
  P.setTransform(QTransform(1, 0, -0.125, 1, 0.125 * Top, 0));
  constexpr int Left = 5, CellW = 5, CellH = 4, Band = 3;
  constexpr int Width = 4 * (CellW + 1) + 1, Height = Band + 4 * (CellH + 1) + 1;  // 25, 24
  P.fillRect(Left, Top, Width, Height, kOutline);
  for (int Row = 0; Row < 4; ++Row) {
    for (int Col = 0; Col < 4; ++Col) {
      QColor C = Col == 0 ? QColor(230, 30, 30) : Col == 3 ? QColor(40, 80, 230) : Qt::white;
      if (Row == 2 && Col == 1) C = QColor(40, 170, 60);
      P.fillRect(Left + 1 + Col * (CellW + 1), Top + Band + 1 + Row * (CellH + 1), CellW, CellH, C);
    }
  }
  // Four rings along the top edge, half above the page.
  P.setPen(kOutline);
  P.setBrush(Qt::NoBrush);
  for (int I = 0; I < 4; ++I) P.drawRoundedRect(Left + 3 + I * 6, Top - 4, 2, 6, 1, 1);
  return Image;
}

// Icon files are little-endian.
void Put16(QByteArray& B, quint16 V) { B.append(char(V & 0xFF)).append(char(V >> 8)); }
void Put32(QByteArray& B, quint32 V) { Put16(B, V & 0xFFFF); Put16(B, V >> 16); }

// One 32 x 32 image: a 24-bit colour bitmap and a 1-bit AND mask, both
// stored bottom row first.
QByteArray ToIco(const QImage& Image) {
  constexpr int XorRow = kSize * 3;  // 96, already a multiple of 4
  constexpr int AndRow = 4;          // 32 bits
  constexpr quint32 ImageBytes = 40 + kSize * (XorRow + AndRow);
  QByteArray B;
  Put16(B, 0); Put16(B, 1); Put16(B, 1);                  // icon directory, one image
  B.append(char(kSize)); B.append(char(kSize)); B.append(char(0)); B.append(char(0));
  Put16(B, 1); Put16(B, 24); Put32(B, ImageBytes); Put32(B, 22);
  Put32(B, 40); Put32(B, kSize); Put32(B, kSize * 2);     // height counts both bitmaps
  Put16(B, 1); Put16(B, 24); Put32(B, 0); Put32(B, kSize * (XorRow + AndRow));
  Put32(B, 0); Put32(B, 0); Put32(B, 0); Put32(B, 0);
  for (int Y = kSize - 1; Y >= 0; --Y)
    for (int X = 0; X < kSize; ++X) {
      const QRgb Px = Image.pixel(X, Y);
      const bool Clear = qAlpha(Px) < 128;
      B.append(char(Clear ? 0 : qBlue(Px))).append(char(Clear ? 0 : qGreen(Px)))
          .append(char(Clear ? 0 : qRed(Px)));
    }
  for (int Y = kSize - 1; Y >= 0; --Y) {
    // The leftmost pixel is the first byte's high bit; 1 is transparent.
    for (int Byte = 0; Byte < AndRow; ++Byte) {
      unsigned char Bits = 0;
      for (int Bit = 0; Bit < 8; ++Bit)
        if (qAlpha(Image.pixel(Byte * 8 + Bit, Y)) < 128) Bits |= 0x80 >> Bit;
      B.append(char(Bits));
    }
  }
  return B;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUT.ico OUT.png\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "minimal");
  QGuiApplication App(argc, argv);  // QPainter on images wants the font setup
  const QImage Icon = DrawIcon();
  QFile Ico(QString::fromLocal8Bit(argv[1]));
  if (!Ico.open(QIODevice::WriteOnly) || Ico.write(ToIco(Icon)) < 0) return 1;
  return Icon.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
