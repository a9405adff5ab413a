// Draws the program's icon, a small calendar page, at every size it ships in:
//   MAINICON.ico   32 x 32, 24-bit colour with a transparency mask (Windows)
//   MAINICON.png   the same 32 x 32 image (the window's icon on Linux)
//   hicolor/NxN/apps/koyomi.png   each SIZE asked for (the desktop's sizes)
//   hicolor/scalable/apps/koyomi.svg   the same drawing as vector graphics
//   koyomi.ico     the SIZEs up to 256 in one icon (the Windows installer's)
// Every size is drawn from the design's measures, not scaled from another
// image. Usage: make_icon OUT_DIR SIZE...
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMainIconSize = 32;  // MAINICON, the design's own size
constexpr int kMinSize = 16, kMaxSize = 1024;  // room for the cells' lines and a sane file
const QColor kOutline(32, 32, 64);
const QColor kRed(230, 30, 30), kBlue(40, 80, 230), kGreen(40, 170, 60);
// The page leans left going down: x shifts back 1 pixel every 8 rows.
constexpr double kLean = 0.125;

// The design in whole pixels at one size. At 32 x 32 these are the measures
// it was drawn with; other sizes scale them, cells and band rounded down so
// the page fits and lines to the nearest pixel, never below one.
struct TLayout {
  int Line;          // outline between and around the cells
  int CellW, CellH;  // a cell's inside
  int Band;          // the dark band above the first row
  int Width, Height; // the page, outline included
  int Left, Top;     // the page's top-left corner, before the lean
  int RingW, RingH;  // a ring's box, stroked with a line of Line pixels
  int RingInset;     // from its cell's left edge
  int RingTop;
  double RingRadius;

  int CellLeft(int Col) const { return Left + Line + Col * (CellW + Line); }
  int CellTop(int Row) const { return Top + Band + Line + Row * (CellH + Line); }
  int RingLeft(int I) const { return CellLeft(I) + RingInset; }
};

TLayout LayoutFor(int Size) {
  const double K = Size / double(kMainIconSize);
  auto Down = [K](double V) { return std::max(1, int(std::floor(V * K))); };
  auto Near = [K](double V) { return std::max(1, int(std::lround(V * K))); };
  TLayout L{};
  L.Line = Near(1);
  L.CellW = Down(5);
  L.CellH = Down(4);
  L.Band = Down(3);
  L.Width = 4 * (L.CellW + L.Line) + L.Line;
  L.Height = L.Band + 4 * (L.CellH + L.Line) + L.Line;
  L.Top = Size - L.Height - int(std::floor(K));  // a margin of K below the page
  // Centred once leaning: the lean moves the bottom left by kLean * Height.
  L.Left = int(std::lround((Size - L.Width) / 2.0 + kLean * L.Height / 2));
  L.RingW = Near(2);
  L.RingH = Near(6);
  L.RingInset = Near(2);
  L.RingTop = L.Top - Near(4);  // rings stand half above the page
  L.RingRadius = K;
  return L;
}

QColor CellColor(int Row, int Col) {
  if (Row == 2 && Col == 1) return kGreen;
  return Col == 0 ? kRed : Col == 3 ? kBlue : QColor(Qt::white);
}

// The drawing is computed here, pixel by pixel, in whole numbers, rather than
// painted with QPainter: Qt's raster engine picks its smoothing code by the
// processor it runs on, and two processors gave two different 256 x 256
// icons. These pixels are the same on any machine, so the tree's copies can
// be compared with the build's exactly.
//
// Each pixel is sampled on a grid of kSamples x kSamples points (one point,
// its centre, at 32 x 32 and below, where the design wants every pixel
// opaque or clear); a point takes the colour of the topmost shape over it
// (ring, then cell, then the page), and the pixel the mean of its points,
// with the share of covered points as its alpha.
constexpr int kSamples = 16;

// Positions in units of 1/Unit(Samples) of a pixel: fine enough that every
// sample point, the lean (1/8), half a line and the rings' radius (Size/32
// pixels) are whole numbers of units.
constexpr std::int64_t Unit(int Samples) { return 2 * Samples * 8 * 32; }

struct TShapes {
  TLayout L;
  std::int64_t U;     // units a pixel
  std::int64_t Half;  // half a line

  // A point (X, Y) of the page before the lean, given a point of the image.
  std::int64_t Unlean(std::int64_t X, std::int64_t Y) const { return X + (Y - L.Top * U) / 8; }

  bool InRect(std::int64_t X, std::int64_t Y, int Left, int Top, int W, int H) const {
    return X >= Left * U && X < (Left + W) * U && Y >= Top * U && Y < (Top + H) * U;
  }

  // Within half a line of ring I's path: a rectangle of RingW x RingH whose
  // top left is half a line below and right of (RingLeft, RingTop), its
  // corners rounded by RingRadius when smoothed. Unsmoothed (one sample a
  // pixel) the corners stay square, as the 32 x 32 design has them. The
  // band includes its inner edge and not its outer one, so a point exactly
  // between two pixels goes to one of them.
  bool OnRing(int I, std::int64_t X, std::int64_t Y, bool Smoothed) const {
    const std::int64_t A = L.RingW * U / 2, B = L.RingH * U / 2;  // half width, height
    const std::int64_t R =
        Smoothed ? std::min<std::int64_t>({std::llround(L.RingRadius * double(U)), A, B}) : 0;
    const std::int64_t Cx = L.RingLeft(I) * U + Half + A, Cy = L.RingTop * U + Half + B;
    const std::int64_t Qx = std::abs(X - Cx) - (A - R), Qy = std::abs(Y - Cy) - (B - R);
    const std::int64_t Out = R + Half, In = R - Half;  // the band's edges from the corner centre
    if (Qx > 0 && Qy > 0) {
      const std::int64_t D2 = Qx * Qx + Qy * Qy;
      return D2 < Out * Out && (In <= 0 || D2 >= In * In);
    }
    if (Qx > 0 || Qy > 0) {
      const std::int64_t D = std::max(Qx, Qy);
      return D < Out && D >= In;
    }
    return std::max(Qx, Qy) >= In;
  }

  // The colour at a point of the image, or none (alpha 0).
  QColor At(std::int64_t X, std::int64_t Y, bool Smoothed) const {
    const std::int64_t Px = Unlean(X, Y);
    if (Y >= L.RingTop * U && Y <= (L.RingTop + L.RingH) * U + 2 * Half)  // the rings' rows
      for (int I = 0; I < 4; ++I)
        if (OnRing(I, Px, Y, Smoothed)) return kOutline;
    if (!InRect(Px, Y, L.Left, L.Top, L.Width, L.Height)) return QColor(0, 0, 0, 0);
    for (int Row = 0; Row < 4; ++Row)
      for (int Col = 0; Col < 4; ++Col)
        if (InRect(Px, Y, L.CellLeft(Col), L.CellTop(Row), L.CellW, L.CellH))
          return CellColor(Row, Col);
    return kOutline;
  }
};

QImage Draw(int Size) {
  const int Samples = Size > kMainIconSize ? kSamples : 1;
  const std::int64_t U = Unit(Samples), Step = U / Samples;
  const TLayout L = LayoutFor(Size);
  const TShapes Shapes{L, U, L.Line * U / 2};
  QImage Image(Size, Size, QImage::Format_ARGB32);
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X) {
      int Covered = 0, Red = 0, Green = 0, Blue = 0;
      for (int J = 0; J < Samples; ++J)
        for (int I = 0; I < Samples; ++I) {
          const QColor C =
              Shapes.At(X * U + I * Step + Step / 2, Y * U + J * Step + Step / 2, Samples > 1);
          if (C.alpha() == 0) continue;
          ++Covered, Red += C.red(), Green += C.green(), Blue += C.blue();
        }
      const int All = Samples * Samples;
      auto Mean = [Covered](int Sum) { return Covered ? (2 * Sum + Covered) / (2 * Covered) : 0; };
      Image.setPixel(X, Y, qRgba(Mean(Red), Mean(Green), Mean(Blue), (510 * Covered + All) / (2 * All)));
    }
  return Image;
}

// The same drawing as SVG, in the 32 x 32 design's units; its strokes are
// centred on their paths, so the rings move half a line as when smoothed.
QByteArray ToSvg() {
  const TLayout L = LayoutFor(kMainIconSize);
  auto Rect = [](double X, double Y, int W, int H, const QColor& C) {
    return QStringLiteral(R"(    <rect x="%1" y="%2" width="%3" height="%4" fill="%5"/>)")
               .arg(X).arg(Y).arg(W).arg(H).arg(C.name()) + '\n';
  };
  QString S = QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
      "  <g transform=\"matrix(1 0 %2 1 %3 0)\">\n")
      .arg(kMainIconSize).arg(-kLean).arg(kLean * L.Top);
  S += Rect(L.Left, L.Top, L.Width, L.Height, kOutline);
  for (int Row = 0; Row < 4; ++Row)
    for (int Col = 0; Col < 4; ++Col)
      S += Rect(L.CellLeft(Col), L.CellTop(Row), L.CellW, L.CellH, CellColor(Row, Col));
  const double Half = L.Line / 2.0;
  for (int I = 0; I < 4; ++I)
    S += QStringLiteral(
             R"(    <rect x="%1" y="%2" width="%3" height="%4" rx="%5" fill="none" stroke="%6" stroke-width="%7"/>)")
             .arg(L.RingLeft(I) + Half).arg(L.RingTop + Half).arg(L.RingW).arg(L.RingH)
             .arg(L.RingRadius).arg(kOutline.name()).arg(L.Line) + '\n';
  S += QStringLiteral("  </g>\n</svg>\n");
  return S.toUtf8();
}

// Icon files are little-endian.
void Put16(QByteArray& B, quint16 V) { B.append(char(V & 0xFF)).append(char(V >> 8)); }
void Put32(QByteArray& B, quint32 V) { Put16(B, V & 0xFFFF); Put16(B, V >> 16); }

// One 32 x 32 image: a 24-bit colour bitmap and a 1-bit AND mask, both
// stored bottom row first.
QByteArray ToIco(const QImage& Image) {
  constexpr int kSize = kMainIconSize;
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

// The installer's icon, every size in one file: 32-bit images with alpha
// (and the AND mask Windows still reads) below 256 pixels, PNG at 256, as
// Windows' own icons hold them.
QByteArray ToMultiIco(const std::vector<QImage>& Images) {
  std::vector<QByteArray> Entries;
  for (const QImage& Image : Images) {
    const int N = Image.width();
    QByteArray E;
    if (N >= 256) {
      QBuffer Png(&E);
      Png.open(QIODevice::WriteOnly);
      Image.save(&Png, "PNG");
    } else {
      const int AndRow = (N + 31) / 32 * 4;  // 1 bit a pixel, rows of whole 32-bit words
      Put32(E, 40); Put32(E, N); Put32(E, N * 2);
      Put16(E, 1); Put16(E, 32); Put32(E, 0); Put32(E, N * (N * 4 + AndRow));
      Put32(E, 0); Put32(E, 0); Put32(E, 0); Put32(E, 0);
      for (int Y = N - 1; Y >= 0; --Y)
        for (int X = 0; X < N; ++X) {
          const QRgb Px = Image.pixel(X, Y);
          E.append(char(qBlue(Px))).append(char(qGreen(Px))).append(char(qRed(Px)))
              .append(char(qAlpha(Px)));
        }
      for (int Y = N - 1; Y >= 0; --Y)
        for (int Byte = 0; Byte < AndRow; ++Byte) {
          unsigned char Bits = 0;
          for (int Bit = 0; Bit < 8; ++Bit) {
            const int X = Byte * 8 + Bit;
            if (X < N && qAlpha(Image.pixel(X, Y)) == 0) Bits |= 0x80 >> Bit;
          }
          E.append(char(Bits));
        }
    }
    Entries.push_back(E);
  }
  QByteArray B;
  Put16(B, 0); Put16(B, 1); Put16(B, quint16(Images.size()));
  quint32 Offset = 6 + 16 * quint32(Images.size());
  for (size_t I = 0; I < Images.size(); ++I) {
    const int N = Images[I].width();
    B.append(char(N >= 256 ? 0 : N)).append(char(N >= 256 ? 0 : N));  // 0 is 256
    B.append(char(0)).append(char(0));
    Put16(B, 1); Put16(B, 32); Put32(B, quint32(Entries[I].size())); Put32(B, Offset);
    Offset += quint32(Entries[I].size());
  }
  for (const QByteArray& E : Entries) B.append(E);
  return B;
}

bool WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  if (File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size()) return true;
  std::fprintf(stderr, "make_icon: cannot write %s: %s\n", qPrintable(Path),
               qPrintable(File.errorString()));
  return false;
}

bool SavePng(const QImage& Image, const QString& Path) {
  if (Image.save(Path, "PNG")) return true;
  std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(Path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> Sizes;
  for (int I = 2; I < argc; ++I) {
    char* End = nullptr;
    const long Size = std::strtol(argv[I], &End, 10);
    if (*End != '\0' || Size < kMinSize || Size > kMaxSize) {
      std::fprintf(stderr, "make_icon: size '%s' is not a whole number of pixels from %d to %d\n",
                   argv[I], kMinSize, kMaxSize);
      return 2;
    }
    Sizes.push_back(int(Size));
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR SIZE...\n", argv[0]);
    return 2;
  }
  const QDir Out(QString::fromLocal8Bit(argv[1]));
  const QString Hicolor = QStringLiteral("hicolor/%1x%1/apps");
  for (int Size : Sizes)
    if (!Out.mkpath(Hicolor.arg(Size))) {
      std::fprintf(stderr, "make_icon: cannot make %s\n", qPrintable(Out.filePath(Hicolor.arg(Size))));
      return 1;
    }
  if (!Out.mkpath(QStringLiteral("hicolor/scalable/apps"))) return 1;

  const QImage Main = Draw(kMainIconSize);
  bool Ok = WriteFile(Out.filePath(QStringLiteral("MAINICON.ico")), ToIco(Main)) &&
            SavePng(Main, Out.filePath(QStringLiteral("MAINICON.png"))) &&
            WriteFile(Out.filePath(QStringLiteral("hicolor/scalable/apps/koyomi.svg")), ToSvg());
  std::vector<QImage> Installer;
  for (int Size : Sizes) {
    const QImage Image = Size == kMainIconSize ? Main : Draw(Size);
    Ok = Ok && SavePng(Image, Out.filePath(Hicolor.arg(Size) + QStringLiteral("/koyomi.png")));
    if (Size <= 256) Installer.push_back(Image);
  }
  return Ok && WriteFile(Out.filePath(QStringLiteral("koyomi.ico")), ToMultiIco(Installer)) ? 0 : 1;
}
