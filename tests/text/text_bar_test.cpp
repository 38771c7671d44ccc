// TextBar: the leader lines and the label that each layout code draws, the type word written
// back first, and what stays when a step fails.
#include <cmath>

#include "automation/utf.h"
#include "text_fixture.h"

namespace dravix::text::testing {
namespace {

using automation::byRef;
using automation::utf8;

// 150 cos 75° and 150 sin 75°.
const double kC = 150 * std::cos(1.3089969389957474);
const double kS = 150 * std::sin(1.3089969389957474);

struct Line {
  double x0, y0, x1, y1;
  std::int32_t colour;
};

struct Label {
  double x, y;
  bool turned;
};

// The anchor is (1000, 2000) in every case.
std::vector<Line> verticalLeader(double arm) {
  return {{1000, 2000, 1000 + kC, 2000 + kS, 7}, {1000, 2000, 1000 - kC, 2000 + kS, 7},
          {1000, 2100, 1000 + kC, 2000 + kS, 7}, {1000, 2100, 1000 - kC, 2000 + kS, 7},
          {1000, 2000, 1000, 3000, 6},           {1000, 3000, 1000 + arm, 3000, 6}};
}
std::vector<Line> horizontalArrow(double s) {
  return {{1000, 2000, 1000 + s * kS, 2000 + kC, 7},
          {1000, 2000, 1000 + s * kS, 2000 - kC, 7},
          {1000 + s * 100, 2000, 1000 + s * kS, 2000 + kC, 7},
          {1000 + s * 100, 2000, 1000 + s * kS, 2000 - kC, 7},
          {1000, 2000, 1000, 2000, 6},
          {1000, 2000, 1000 + s * 2500, 2000, 6}};
}

struct LayoutCase {
  const char* ad;
  std::vector<Line> lines;
  Label label;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "AD '" << c.ad << "'"; }

class TextBarLayout : public TextCommandTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  std::vector<Line> lines() const {
    std::vector<Line> found;
    for (const auto& o : host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum())) {
      if (o->ObjectName() != u"AcDbLine") continue;
      const auto line = host::api::as<host::api::AcadLine>(o);
      const Variant a = line->StartPoint(), b = line->EndPoint();
      found.push_back({(*a.doubles())[0], (*a.doubles())[1], (*b.doubles())[0], (*b.doubles())[1],
                       line->Color()});
    }
    return found;
  }
};

TEST_P(TextBarLayout, DrawsTheLeaderAndPlacesTheLabel) {
  const LayoutCase& c = GetParam();
  open("text/blank.dxf");
  Variant xt = 1000, yt = 2000.0, d = 12, bm = 3, sp = std::int16_t{200}, n = 4, typ = u"l",
          ad = automation::utf16(c.ad);
  EXPECT_TRUE(call(u"TextBar", {byRef(xt), byRef(yt), byRef(d), byRef(bm), byRef(sp), byRef(n),
                                byRef(typ), byRef(ad)})
                  .isEmpty());
  EXPECT_EQ(typ, Variant(u"Link"));
  EXPECT_EQ(transcript(), u"");

  const auto drawn = lines();
  ASSERT_EQ(drawn.size(), c.lines.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_NEAR(drawn[i].x0, c.lines[i].x0, 1e-9);
    EXPECT_NEAR(drawn[i].y0, c.lines[i].y0, 1e-9);
    EXPECT_NEAR(drawn[i].x1, c.lines[i].x1, 1e-9);
    EXPECT_NEAR(drawn[i].y1, c.lines[i].y1, 1e-9);
    EXPECT_EQ(drawn[i].colour, c.lines[i].colour);
  }
  const auto label = textReading(u"4T12-3-200-Link");
  ASSERT_TRUE(label);
  const Variant at = label->InsertionPoint();
  EXPECT_EQ(*at.doubles(), (std::vector<double>{c.label.x, c.label.y, 0}));
  EXPECT_EQ(label->Height(), 62.5);
  EXPECT_EQ(label->Color(), 1);
  EXPECT_EQ(label->Rotation(), c.label.turned ? 1.570796326794897 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TextBarLayout,
    ::testing::Values(LayoutCase{"YR", verticalLeader(2500), {1400, 3010, false}},
                      LayoutCase{"YL", verticalLeader(-2500), {-1490, 3010, false}},
                      LayoutCase{"yr", verticalLeader(2500), {1400, 3010, false}},
                      // On top: the leader is drawn (arm to the left), the label stands over the anchor.
                      LayoutCase{"YT", verticalLeader(-2500), {1000, 2010, false}},
                      LayoutCase{"NR", horizontalArrow(1), {1400, 2010, false}},
                      LayoutCase{"n", horizontalArrow(-1), {-1490, 2010, false}},
                      LayoutCase{"V", {}, {-1490, 2010, true}},
                      LayoutCase{"VR", {}, {1400, 2010, true}},
                      LayoutCase{"vt", {}, {1000, 2010, true}},
                      LayoutCase{"", {}, {-1490, 2010, false}},
                      LayoutCase{"x", {}, {-1490, 2010, false}}),
    [](const auto& info) {
      const std::string ad = info.param.ad;
      return ad.empty() ? std::string("Empty") : ad + "_" + std::to_string(info.index);
    });

struct LabelCase {
  const char* name;
  Variant typ;
  Variant sp;
  Variant d;
  Variant typAfter;
  std::u16string label;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class TextBarLabel : public TextCommandTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TextBarLabel, JoinsThePartsAfterTheTypeWord) {
  const LabelCase& c = GetParam();
  open("text/blank.dxf");
  Variant xt = 0, yt = 0.0, d = c.d, bm = 3, sp = c.sp, n = 4, typ = c.typ, ad = u"";
  call(u"TextBar", {byRef(xt), byRef(yt), byRef(d), byRef(bm), byRef(sp), byRef(n), byRef(typ),
                    byRef(ad)});
  EXPECT_EQ(typ, c.typAfter);
  EXPECT_TRUE(textReading(c.label));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, TextBarLabel,
    ::testing::Values(
        LabelCase{"FirstLetterOnly", u"Hook", std::int16_t{200}, 12, u"Horizontal", u"4T12-3-200-Horizontal"},
        LabelCase{"LowerCaseLetter", u"v", std::int16_t{200}, 12, u"Vertical", u"4T12-3-200-Vertical"},
        LabelCase{"OtherWordKept", u"Bent", std::int16_t{200}, 12, u"Bent", u"4T12-3-200-Bent"},
        LabelCase{"EmptyType", u"", std::int16_t{200}, 12, u"", u"4T12-3-200-"},
        LabelCase{"EmptyVariantType", Variant(), std::int16_t{200}, 12, Variant(), u"4T12-3-200-"},
        LabelCase{"NegativeSpacing", u"L", std::int16_t{-5}, 12, u"Link", u"4T12-3--5-Link"},
        LabelCase{"DiameterAsText", u"L", std::int16_t{150}, u"16", u"Link", u"4T16-3-150-Link"}),
    [](const auto& info) { return std::string(info.param.name); });

using TextBarFailure = TextCommandTest;

TEST_F(TextBarFailure, AnAnchorThatIsNoNumberFailsAfterTheTypeWord) {
  open("text/blank.dxf");
  const std::string was = census();
  Variant xt = u"abc", yt = 0.0, d = 12, bm = 3, sp = std::int16_t{200}, n = 4, typ = u"h",
          ad = u"YR";
  EXPECT_EQ(failure(u"TextBar", {byRef(xt), byRef(yt), byRef(d), byRef(bm), byRef(sp), byRef(n),
                                 byRef(typ), byRef(ad)})
                .number(),
            13);
  EXPECT_EQ(typ, Variant(u"Horizontal"));
  EXPECT_EQ(census(), was);
}

TEST_F(TextBarFailure, ALabelThatCannotBeWrittenLeavesTheLeaderAlone) {
  open("text/blank.dxf");
  Variant xt = 0, yt = 0.0, d = 12, bm = 3, sp = std::int16_t{200}, n = Variant::point(1, 2, 3),
          typ = u"L", ad = u"YR";
  EXPECT_EQ(failure(u"TextBar", {byRef(xt), byRef(yt), byRef(d), byRef(bm), byRef(sp), byRef(n),
                                 byRef(typ), byRef(ad)})
                .number(),
            13);
  EXPECT_EQ(census(), "AcDbLine=6 AcDbText=1");
}

TEST_F(TextCommandTest, TextBarThroughTheProgram) {
  const auto drawing = copyOf("text/blank.dxf");
  const ProcessResult r =
      runDravix({"call", "--open", drawing.string(), "--save", "TextBar", "1000", "2000", "12", "3",
                 "200", "4", "l", "YR"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "Result: Empty\nByRef Typ = \"Link\" (String)\nSaved " + drawing.string() + "\n");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(drawing, R"(
ls = lines()
assert [l.dxf.color for l in ls] == [7, 7, 7, 7, 6, 6], [l.dxf.color for l in ls]
assert ls[4].dxf.start.isclose((1000, 2000, 0)) and ls[4].dxf.end.isclose((1000, 3000, 0))
assert ls[5].dxf.end.isclose((3500, 3000, 0)), ls[5].dxf.end
assert ls[0].dxf.end.isclose((1038.8229, 2144.8889, 0), rel_tol=1e-7), ls[0].dxf.end
[label] = texts("4T12-3-200-Link")
assert label.dxf.insert.isclose((1400, 3010, 0)), label.dxf.insert
assert label.dxf.height == 62.5 and label.dxf.color == 1
)"));
}

}  // namespace
}  // namespace dravix::text::testing
