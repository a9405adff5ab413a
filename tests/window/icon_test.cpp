// MAINICON as its generator draws it, read back through Qt's image readers.
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>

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

TEST(MainIcon, IsTheFormsWindowIcon) {
  TForm1 Form;
  const QWidget& Window = *koyomi::platform::qt::Widget(Form);
  EXPECT_FALSE(Window.windowIcon().isNull());
  EXPECT_EQ(Window.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
            Load("MAINICON.png"));
}

}  // namespace
