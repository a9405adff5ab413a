// The icon as its generator draws it, read back through Qt's image readers:
// MAINICON, the desktop's sizes and the scalable drawing.
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <string>
#include <vector>

#include "form1.h"
#include "platform/qt/widgets.h"

namespace {

QImage Load(const char* Name) {
  return QImage(QStringLiteral(KOYOMI_ICON_DIR "/") + QLatin1String(Name))
      .convertToFormat(QImage::Format_ARGB32);
}

int Count(const QImage& Image, QColor Color) {
  int N = 0;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X) N += Image.pixelColor(X, Y) == Color;
  return N;
}

TEST(MainIcon, IsACalendarPageOnATransparentGround) {
  const QImage Png = Load("MAINICON.png");
  ASSERT_EQ(Png.size(), QSize(32, 32));
  for (QPoint Corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
    EXPECT_EQ(qAlpha(Png.pixel(Corner)), 0);
  EXPECT_GT(Count(Png, QColor(32, 32, 64)), 100);  // the outline
  // Four rows of a red, two white and a blue cell; one white cell is green.
  EXPECT_EQ(Count(Png, QColor(230, 30, 30)), 4 * 20);
  EXPECT_EQ(Count(Png, QColor(40, 80, 230)), 4 * 20);
  EXPECT_EQ(Count(Png, QColor(40, 170, 60)), 20);
  EXPECT_EQ(Count(Png, Qt::white), 7 * 20);
  // The page leans left: its bottom row starts left of its top row.
  auto FirstOpaque = [&](int Y) {
    for (int X = 0; X < 32; ++X)
      if (qAlpha(Png.pixel(X, Y)) == 255) return X;
    return 32;
  };
  EXPECT_LT(FirstOpaque(30), FirstOpaque(8));
}

// Read byte by byte: Qt's icon reader ignores the mask of 24-bit images.
TEST(MainIcon, WindowsIconIs24BitWithAMaskMatchingThePng) {
  QFile File(QStringLiteral(KOYOMI_ICON_DIR "/MAINICON.ico"));
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QByteArray B = File.readAll();
  auto U8 = [&](int At) { return static_cast<unsigned char>(B.at(At)); };
  auto U16 = [&](int At) { return U8(At) | U8(At + 1) << 8; };
  ASSERT_EQ(B.size(), 22 + 40 + 32 * 96 + 32 * 4);
  EXPECT_EQ(U16(2), 1);   // an icon
  EXPECT_EQ(U16(4), 1);   // one image
  EXPECT_EQ(U8(6), 32);   // 32 x 32
  EXPECT_EQ(U8(7), 32);
  EXPECT_EQ(U16(12), 24); // bits per pixel
  EXPECT_EQ(U16(22 + 14), 24);
  const QImage Png = Load("MAINICON.png");
  const int Xor = 22 + 40, And = Xor + 32 * 96;
  for (int Y = 0; Y < 32; ++Y) {
    const int Row = 31 - Y;  // bottom row first
    for (int X = 0; X < 32; ++X) {
      const QRgb Want = Png.pixel(X, Y);
      const bool Clear = (U8(And + Row * 4 + X / 8) >> (7 - X % 8)) & 1;
      ASSERT_EQ(Clear, qAlpha(Want) < 128) << X << "," << Y;
      if (Clear) continue;
      const int P = Xor + Row * 96 + X * 3;
      ASSERT_EQ(qRgb(U8(P + 2), U8(P + 1), U8(P)), Want) << X << "," << Y;
    }
  }
}

// ---- the desktop's sizes

QImage LoadDesktop(int Size) {
  return Load(QStringLiteral("hicolor/%1x%1/apps/koyomi.png").arg(Size).toUtf8().constData());
}

bool Opaque(const QImage& Image, int X, int Y) { return qAlpha(Image.pixel(X, Y)) >= 128; }

// The 4-connected areas of one exact colour (or, with Any, of opaque pixels,
// 8-connected) within the rows [FromY, ToY).
struct TArea {
  QColor Color;
  int Pixels = 0;
  double X = 0, Y = 0;  // centroid
};
std::vector<TArea> Areas(const QImage& Image, const QColor& Color, bool Any = false,
                         int FromY = 0, int ToY = -1) {
  if (ToY < 0) ToY = Image.height();
  const int W = Image.width();
  std::vector<char> Seen(size_t(W) * Image.height());
  auto In = [&](int X, int Y) {
    return X >= 0 && X < W && Y >= FromY && Y < ToY &&
           (Any ? Opaque(Image, X, Y) : Image.pixelColor(X, Y) == Color);
  };
  std::vector<TArea> Found;
  for (int Y0 = FromY; Y0 < ToY; ++Y0)
    for (int X0 = 0; X0 < W; ++X0) {
      if (Seen[size_t(Y0) * W + X0] || !In(X0, Y0)) continue;
      TArea A{Color};
      std::vector<QPoint> Stack{{X0, Y0}};
      Seen[size_t(Y0) * W + X0] = 1;
      while (!Stack.empty()) {
        const QPoint P = Stack.back();
        Stack.pop_back();
        ++A.Pixels, A.X += P.x(), A.Y += P.y();
        for (int DY = -1; DY <= 1; ++DY)
          for (int DX = -1; DX <= 1; ++DX) {
            if ((DX == 0 && DY == 0) || (!Any && DX != 0 && DY != 0)) continue;
            const int X = P.x() + DX, Y = P.y() + DY;
            if (In(X, Y) && !Seen[size_t(Y) * W + X]) {
              Seen[size_t(Y) * W + X] = 1;
              Stack.push_back({X, Y});
            }
          }
      }
      A.X /= A.Pixels, A.Y /= A.Pixels;
      Found.push_back(A);
    }
  return Found;
}

// The longest run of opaque pixels in a row: the page is wider than half
// the icon, a row through the rings has only short runs.
int LongestRun(const QImage& Image, int Y) {
  int Best = 0, Run = 0;
  for (int X = 0; X < Image.width(); ++X) {
    Run = Opaque(Image, X, Y) ? Run + 1 : 0;
    Best = std::max(Best, Run);
  }
  return Best;
}

class DesktopIcon : public testing::TestWithParam<int> {};

TEST_P(DesktopIcon, IsTheCalendarPageWithItsSixteenCells) {
  const int Size = GetParam();
  const QImage Png = LoadDesktop(Size);
  ASSERT_EQ(Png.size(), QSize(Size, Size));
  // The ground is clear; at 16 x 16 the page's lean reaches the bottom left.
  for (QPoint Corner : {QPoint(0, 0), QPoint(Size - 1, 0), QPoint(Size - 1, Size - 1)})
    EXPECT_EQ(qAlpha(Png.pixel(Corner)), 0) << Corner.x() << "," << Corner.y();

  // Every cell is one area of its colour, apart from the others.
  const QColor Red(230, 30, 30), White(Qt::white), Green(40, 170, 60), Blue(40, 80, 230);
  std::vector<TArea> Cells;
  for (const QColor& C : {Red, White, Green, Blue}) {
    const auto Found = Areas(Png, C);
    Cells.insert(Cells.end(), Found.begin(), Found.end());
  }
  ASSERT_EQ(Cells.size(), 16u);
  std::vector<int> Sizes;
  for (const TArea& A : Cells) Sizes.push_back(A.Pixels);
  std::sort(Sizes.begin(), Sizes.end());
  EXPECT_GE(Sizes.front(), Sizes.back() * 3 / 4) << "cells of unequal size";

  // Four rows from the top, each left to right: red, white, white, blue;
  // the third row's second cell is green.
  std::sort(Cells.begin(), Cells.end(), [](const TArea& A, const TArea& B) { return A.Y < B.Y; });
  const QColor Want[4][4] = {{Red, White, White, Blue}, {Red, White, White, Blue},
                             {Red, Green, White, Blue}, {Red, White, White, Blue}};
  for (int Row = 0; Row < 4; ++Row) {
    auto First = Cells.begin() + Row * 4;
    EXPECT_LT(First[3].Y - First[0].Y, 1) << "row " << Row << " is not level";
    std::sort(First, First + 4, [](const TArea& A, const TArea& B) { return A.X < B.X; });
    for (int Col = 0; Col < 4; ++Col)
      EXPECT_EQ(First[Col].Color, Want[Row][Col]) << "row " << Row << ", column " << Col;
  }
}

TEST_P(DesktopIcon, HasFourRingsAboveThePage) {
  const int Size = GetParam();
  const QImage Png = LoadDesktop(Size);
  int PageTop = 0;
  while (PageTop < Size && LongestRun(Png, PageTop) <= Size / 2) ++PageTop;
  ASSERT_LT(PageTop, Size);
  EXPECT_EQ(Areas(Png, {}, true, 0, PageTop).size(), 4u);
}

// An image scaled up from 32 x 32 pixels would step its left edge by a
// whole scaled pixel at once; a drawn one leans by at most a pixel a row.
TEST_P(DesktopIcon, LeansLeftPixelByPixel) {
  const int Size = GetParam();
  const QImage Png = LoadDesktop(Size);
  std::vector<int> Left;  // the page's left edge, row by row
  for (int Y = 0; Y < Size; ++Y) {
    if (LongestRun(Png, Y) <= Size / 2) continue;
    int X = 0;
    while (!Opaque(Png, X, Y)) ++X;
    Left.push_back(X);
  }
  ASSERT_GT(Left.size(), size_t(Size) / 2);
  EXPECT_GE(Left.front() - Left.back(), int(Left.size()) / 8 - 1) << "does not lean left";
  for (size_t Row = 1; Row < Left.size(); ++Row) {
    EXPECT_LE(Left[Row], Left[Row - 1]) << "row " << Row;
    EXPECT_GE(Left[Row], Left[Row - 1] - 1) << "row " << Row;
  }
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, DesktopIcon, testing::Values(16, 24, 32, 48, 64, 128, 256));

TEST(DesktopIcon32, IsMainIcon) { EXPECT_EQ(LoadDesktop(32), Load("MAINICON.png")); }

// The scalable icon is the same drawing. Qt renders it with its own
// smoothing, which differs from the generator's and between processors, so
// the two are compared within tolerances, each pixel premultiplied by its
// alpha (a faint pixel's colour means little):
// - everywhere, edges included, within kAnyPixel: the two smoothings of one
//   edge differ by at most 84 levels here (ring corners at 256), while a
//   pixel of the wrong one of the design's colours is off by at least 138
//   (green against the outline) and a pixel on the wrong side of a moved
//   edge by up to 255, so a shape a pixel out of place fails;
// - where the drawing is one colour over a pixel and its neighbours (inside
//   a cell, the outline, the ground), within kInside: the same fill.
// Only sizes that are whole multiples of the design's 32 share its measures
// exactly (48 rounds its cells to whole pixels; 32 and below are drawn
// unsmoothed). Returns "" when they agree, else where they do not.
std::string SvgDisagreement(const QImage& Png, const QImage& Rendered) {
  constexpr int kAnyPixel = 128, kInside = 8;
  const int Size = Png.width();
  int Inside = 0;
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X) {
      const QRgb W = Png.pixel(X, Y), G = Rendered.pixel(X, Y);  // straight; premultiplied
      auto Pre = [A = qAlpha(W)](int C) { return (C * A + 127) / 255; };
      const int Diff = std::max({std::abs(qRed(G) - Pre(qRed(W))), std::abs(qGreen(G) - Pre(qGreen(W))),
                                 std::abs(qBlue(G) - Pre(qBlue(W))), std::abs(qAlpha(G) - qAlpha(W))});
      bool Uniform = X > 0 && Y > 0 && X < Size - 1 && Y < Size - 1;
      for (int DY = -1; DY <= 1 && Uniform; ++DY)
        for (int DX = -1; DX <= 1 && Uniform; ++DX) Uniform = Png.pixel(X + DX, Y + DY) == W;
      Inside += Uniform;
      if (Diff > (Uniform ? kInside : kAnyPixel))
        return "off by " + std::to_string(Diff) + " at " + std::to_string(X) + "," + std::to_string(Y);
    }
  return Inside > Size * Size / 3 ? "" : "too few pixels inside shapes";
}

QImage RenderSvg(int Size) {
  QSvgRenderer Svg(QStringLiteral(KOYOMI_ICON_DIR "/hicolor/scalable/apps/koyomi.svg"));
  QImage Rendered(Size, Size, QImage::Format_ARGB32_Premultiplied);
  Rendered.fill(Qt::transparent);
  QPainter P(&Rendered);
  Svg.render(&P);
  return Rendered;
}

TEST(ScalableIcon, RendersAsTheDrawnSizes) {
  for (int Size : {64, 128, 256})
    EXPECT_EQ(SvgDisagreement(LoadDesktop(Size), RenderSvg(Size)), "") << "at " << Size;
}

// The tolerances above still catch the faults they are there for: the
// drawing broken on purpose in three ways, each must disagree.
TEST(ScalableIcon, ToleranceCatchesABrokenDrawing) {
  const int Size = 256;
  const QImage Png = LoadDesktop(Size), Rendered = RenderSvg(Size);
  int PageTop = 0;
  while (LongestRun(Png, PageTop) <= Size / 2) ++PageTop;

  QImage RingsMoved = Png;  // the rings a pixel to the right
  for (int Y = 0; Y < PageTop; ++Y)
    for (int X = Size - 1; X > 0; --X) RingsMoved.setPixel(X, Y, Png.pixel(X - 1, Y));
  EXPECT_NE(SvgDisagreement(RingsMoved, Rendered), "") << "rings moved";

  QImage CellMissing = Png;  // the green cell drawn as the outline
  const TArea Green = Areas(Png, QColor(40, 170, 60)).at(0);
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X)
      if (Png.pixelColor(X, Y) == QColor(40, 170, 60)) CellMissing.setPixel(X, Y, qRgb(32, 32, 64));
  EXPECT_GT(Green.Pixels, 100);
  EXPECT_NE(SvgDisagreement(CellMissing, Rendered), "") << "cell missing";

  const QImage ScaledUp = LoadDesktop(32).scaled(Size, Size);  // a small size scaled up
  EXPECT_NE(SvgDisagreement(ScaledUp, Rendered), "") << "scaled up";
}

// The images of an icon file, read byte by byte as its bitmaps hold them:
// 32-bit entries as straight (not premultiplied) ARGB, PNG entries through
// the PNG reader, which gives straight ARGB too. Qt's own icon reader hands
// back premultiplied pixels, and undoing that rounds faint pixels one way
// or the other depending on the processor's code path.
std::vector<QImage> ReadIcoImages(const QByteArray& B, std::string& Error) {
  auto U8 = [&](qsizetype At) { return static_cast<unsigned char>(B.at(At)); };
  auto U16 = [&](qsizetype At) { return U8(At) | U8(At + 1) << 8; };
  auto U32 = [&](qsizetype At) { return quint32(U16(At)) | quint32(U16(At + 2)) << 16; };
  std::vector<QImage> Images;
  if (B.size() < 6 || U16(0) != 0 || U16(2) != 1) return Error = "not an icon file", Images;
  for (int I = 0; I < U16(4); ++I) {
    const qsizetype Entry = 6 + 16 * I;
    if (Entry + 16 > B.size()) return Error = "directory cut short", Images;
    const quint32 Bytes = U32(Entry + 8), Offset = U32(Entry + 12);
    if (Offset + quint64(Bytes) > quint64(B.size())) return Error = "entry past the end", Images;
    const QByteArray Data = B.mid(Offset, Bytes);
    if (Data.startsWith("\x89PNG")) {
      Images.push_back(QImage::fromData(Data, "PNG").convertToFormat(QImage::Format_ARGB32));
      continue;
    }
    const int N = U8(Entry) ? U8(Entry) : 256;
    const qsizetype Pixels = Offset + 40;
    if (U32(Offset) != 40 || U16(Offset + 14) != 32 || Pixels + qsizetype(N) * N * 4 > B.size())
      return Error = "entry " + std::to_string(I) + " is no 32-bit bitmap", Images;
    QImage Image(N, N, QImage::Format_ARGB32);
    for (int Y = 0; Y < N; ++Y)
      for (int X = 0; X < N; ++X) {
        const qsizetype P = Pixels + (qsizetype(N - 1 - Y) * N + X) * 4;  // bottom row first
        Image.setPixel(X, Y, qRgba(U8(P + 2), U8(P + 1), U8(P), U8(P + 3)));
      }
    Images.push_back(Image);
  }
  return Images;
}

// The installer's icon holds each drawn size, pixel for pixel. Exact, not
// within a tolerance: the generator computes every pixel in whole numbers,
// never through Qt's painting, so it draws the same on any processor, and
// the bitmaps are read without any conversion. Any change to the drawing
// (a ring a pixel over, a cell missing, a small size scaled up) fails.
// The tree's copy is what the Windows build takes (it has no Qt to draw).
TEST(InstallerIcon, HoldsEveryDrawnSize) {
  for (const char* Path : {KOYOMI_ICON_DIR "/koyomi.ico", KOYOMI_SOURCE_ICON_DIR "/koyomi.ico"}) {
    QFile File(QString::fromUtf8(Path));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly)) << Path;
    std::string Error;
    const std::vector<QImage> Images = ReadIcoImages(File.readAll(), Error);
    ASSERT_EQ(Error, "") << Path;
    std::vector<int> Sizes;
    for (const QImage& Image : Images) {
      ASSERT_FALSE(Image.isNull()) << Path;
      Sizes.push_back(Image.width());
      EXPECT_EQ(Image, LoadDesktop(Image.width()))
          << Path << " at " << Image.width() << " is not the generator's drawing; after changing "
          << "the design, refresh the tree's copies: cp " KOYOMI_ICON_DIR "/koyomi.ico "
          << KOYOMI_ICON_DIR "/MAINICON.ico " KOYOMI_SOURCE_ICON_DIR "/";
    }
    EXPECT_EQ(Sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256})) << Path;
  }
}

TEST(MainIcon, IsTheFormsWindowIcon) {
  TForm1 Form;
  const QWidget& Window = *koyomi::platform::qt::Widget(Form);
  EXPECT_FALSE(Window.windowIcon().isNull());
  EXPECT_EQ(Window.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
            Load("MAINICON.png"));
}

}  // namespace
