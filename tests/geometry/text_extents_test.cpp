// Text extents from real font metrics.
#include <gtest/gtest.h>

#include <cmath>

#include "host/geometry/text_extents.h"

namespace dravix::host::geometry {
namespace {

class TextExtentsTest : public ::testing::Test {
 protected:
  static FontLibrary& fonts() {
    static FontLibrary lib;  // one per test process: loading fonts is slow
    return lib;
  }
  TextLine line(std::u32string s) {
    TextLine t;
    t.text = std::move(s);
    t.fontFile = "txt";
    t.height = 2.5;
    return t;
  }
};

TEST_F(TextExtentsTest, ShapeFontsMapToAnInstalledFontAndMissingOnesFallBack) {
  auto txt = fonts().resolve("txt.shx");
  if (txt.empty()) GTEST_SKIP() << "no TrueType font is installed";
  EXPECT_EQ(txt.filename(), "DejaVuSans.ttf");
  EXPECT_EQ(fonts().resolve("C:\\Fonts\\ROMANS.SHX"), txt);
  EXPECT_EQ(fonts().resolve("no-such-font.ttf"), txt);
  EXPECT_EQ(fonts().resolve(""), txt);
  EXPECT_EQ(fonts().resolve("monotxt").filename(), "DejaVuSansMono.ttf");
  EXPECT_EQ(fonts().resolve("DejaVuSerif.ttf").filename(), "DejaVuSerif.ttf");
}

TEST_F(TextExtentsTest, WidthGrowsLinearlyWithTheWidthFactor) {
  TextLine t = line(U"HELLO world 123");
  double w1 = textExtents(fonts(), t).box.size().x;
  ASSERT_GT(w1, 0);
  for (double f : {0.5, 1.01, 1.5, 2.0, 3.0}) {
    t.widthFactor = f;
    auto e = textExtents(fonts(), t);
    EXPECT_NEAR(e.box.size().x, w1 * f, 1e-9 * w1) << f;
    EXPECT_NEAR(e.length, w1 * f, 0.2 * w1 * f);
  }
}

TEST_F(TextExtentsTest, HeightAndPlacement) {
  TextLine t = line(U"HH");
  t.insertion = {10, 20, 3};
  auto e = textExtents(fonts(), t);
  // Capitals sit on the baseline and reach the cap height, which is the text height.
  EXPECT_NEAR(e.box.lower().y, 20, 1e-9);
  EXPECT_NEAR(e.box.upper().y, 22.5, 0.02);
  EXPECT_NEAR(e.box.lower().x, 10, 1e-9);
  EXPECT_EQ(e.box.lower().z, 3);
  double w = e.box.size().x;

  TextLine lower = line(U"gy");
  EXPECT_LT(textExtents(fonts(), lower).box.lower().y, 0);  // descenders reach below

  t.rotation = kPi / 2;  // standing text: its length is the box height
  auto r = textExtents(fonts(), t);
  EXPECT_NEAR(r.box.size().y, w, 1e-9);
  EXPECT_NEAR(r.box.upper().x, 10, 1e-9);

  TextLine right = line(U"HH");
  right.halign = HAlign::Right;
  right.valign = VAlign::Top;
  right.alignment = {100, 50, 0};
  right.insertion = {-7, -7, 0};  // ignored by this justification
  auto rb = textExtents(fonts(), right).box;
  EXPECT_NEAR(rb.upper().x, 100, 1e-9);
  EXPECT_NEAR(rb.upper().y, 50, 0.02);

  TextLine middle = line(U"HH");
  middle.halign = HAlign::Center;
  middle.valign = VAlign::Middle;
  middle.alignment = {0, 0, 0};
  auto mb = textExtents(fonts(), middle).box;
  EXPECT_NEAR(mb.lower().x + mb.upper().x, 0, 1e-9);
  EXPECT_NEAR(mb.lower().y, -1.25, 1e-9);

  TextLine fit = line(U"HH");
  fit.halign = HAlign::Fit;
  fit.alignment = {40, 0, 0};
  auto fb = textExtents(fonts(), fit).box;
  EXPECT_NEAR(fb.size().x, 40, 1e-9);
  EXPECT_NEAR(fb.size().y, 2.5, 0.02);
  fit.halign = HAlign::Aligned;
  auto ab = textExtents(fonts(), fit).box;
  EXPECT_NEAR(ab.size().x, 40, 1e-9);
  EXPECT_GT(ab.size().y, 10);

  TextLine slanted = line(U"HH");
  slanted.oblique = kPi / 4;
  auto sb = textExtents(fonts(), slanted).box;
  EXPECT_NEAR(sb.size().x, w + 2.5, 0.03);
}

TEST_F(TextExtentsTest, ControlCodesAndMultiLineText) {
  EXPECT_EQ(decodeTextValue("45%%d %%p1 %%c5 100%%% %%uU%%u %%065 \\U+00E9"), U"45\u00B0 \u00B11 \u23005 100% U A \u00E9");
  EXPECT_EQ(plainMText("{\\fArial|b1;Bold} \\H2.5x;big\\Pnext\\~line \\S1/2; a\\\\b"), U"Bold big\nnext line 1 a\\b");

  TextBlock b;
  b.text = U"HH\nHH";
  b.height = 3;
  b.insertion = {0, 10, 0};
  auto e = textExtents(fonts(), b);  // top left attachment: hangs below the point
  EXPECT_NEAR(e.box.upper().y, 10, 1e-9);
  EXPECT_NEAR(e.box.lower().y, 10 - 3 - 5, 1e-9);
  b.attachment = 9;  // bottom right
  auto e9 = textExtents(fonts(), b);
  EXPECT_NEAR(e9.box.upper().x, 0, 1e-9);
  EXPECT_NEAR(e9.box.lower().y, 10, 1e-9);
  b.text = U"HH HH HH";
  b.attachment = 1;
  b.referenceWidth = e.box.size().x * 1.5;  // room for one word a line
  EXPECT_NEAR(textExtents(fonts(), b).box.size().y, 3 + 2 * 5, 1e-9);
}

}  // namespace
}  // namespace dravix::host::geometry
