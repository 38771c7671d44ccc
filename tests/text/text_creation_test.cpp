// Text: the new text's place, height, rotation, layer, visibility and colour rule, the two
// write-backs, and what a failing step leaves.
#include "automation/utf.h"
#include "text_fixture.h"

namespace dravix::text::testing {
namespace {

using automation::byRef;

constexpr double kDegree = 0.0174532925199433;

// The nine arguments of Text, in order, as the caller's variables.
struct TextArgs {
  Variant textString, x, y, ro = 0.0, h = 2.5, layerName = u"", hidden = false,
                                color = std::int32_t{0}, hndltext = u"";
  std::vector<Argument> refs() {
    return {byRef(textString), byRef(x), byRef(y), byRef(ro), byRef(h), byRef(layerName),
            byRef(hidden), byRef(color), byRef(hndltext)};
  }
};

struct ColourCase {
  std::u16string content;
  std::int32_t color;
  std::int32_t expected;
};

void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << "'" << automation::utf8(c.content) << "' colour " << c.color;
}

class TextColour : public TextCommandTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(TextColour, FollowsThePrefixRuleUnlessGiven) {
  const ColourCase& c = GetParam();
  open("text/blank.dxf");
  TextArgs a{c.content, 0, 0};
  a.color = c.color;
  call(u"Text", a.refs());
  EXPECT_EQ(textReading(c.content)->Color(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, TextColour,
    ::testing::Values(ColourCase{u"Section A-A", 0, 3}, ColourCase{u"Sectional", 0, 3},
                      ColourCase{u"Scale 1:50", 0, 7}, ColourCase{u"scale 1:50", 0, 1},
                      ColourCase{u"SECTION", 0, 1}, ColourCase{u"Sect", 0, 1},
                      ColourCase{u"Scal", 0, 1}, ColourCase{u"Plan", 0, 1},
                      ColourCase{u"Section A-A", 256, 256}, ColourCase{u"Section A-A", 5, 5}));

TEST_F(TextCommandTest, TextPlacesTheTextAndHandsBackRadians) {
  open("text/blank.dxf");
  TextArgs a{u"Section A-A", 100, 50, 90.0, 2.5};
  EXPECT_TRUE(call(u"Text", a.refs()).isEmpty());
  const auto t = textReading(u"Section A-A");
  const Variant at = t->InsertionPoint();
  EXPECT_EQ(*at.doubles(), (std::vector<double>{100, 50, 0}));
  EXPECT_EQ(t->Height(), 2.5);
  EXPECT_EQ(t->Rotation(), 90 * kDegree);
  EXPECT_EQ(t->Rotation(), 1.570796326794897);
  EXPECT_EQ(t->Layer(), u"0");  // the current layer
  EXPECT_TRUE(t->Visible());
  EXPECT_EQ(a.ro, Variant(1.570796326794897));
  EXPECT_EQ(a.textString, Variant(u"Section A-A"));

  // The same variable passed again is taken as degrees once more.
  Variant content = u"Second";
  TextArgs b{content, 0, 0};
  std::vector<Argument> refs = b.refs();
  refs[3] = byRef(a.ro);
  call(u"Text", std::move(refs));
  EXPECT_EQ(textReading(u"Second")->Rotation(), 1.570796326794897 * kDegree);
  EXPECT_EQ(transcript(), u"");
}

TEST_F(TextCommandTest, TextReadsNumbersFromTextsAndMakesTheLayer) {
  open("text/blank.dxf");
  TextArgs a{u"Notes 1", u"12.5", Variant(), 0.0, 1.0, u"Annotations", true};
  call(u"Text", a.refs());
  const auto t = textReading(u"Notes 1");
  const Variant at = t->InsertionPoint();
  EXPECT_EQ(*at.doubles(), (std::vector<double>{12.5, 0, 0}));
  EXPECT_EQ(t->Layer(), u"Annotations");
  EXPECT_FALSE(t->Visible());
  EXPECT_EQ(active()->Layers()->Item(Variant(u"Annotations"))->Name(), u"Annotations");
}

TEST_F(TextCommandTest, TextCopiesTheContentOfAnotherText) {
  open("text/blank.dxf");
  TextArgs a{u"ignored", 5, 5};
  a.hndltext = handleOf(u"Level +3.00");
  call(u"Text", a.refs());
  EXPECT_EQ(a.textString, Variant(u"Level +3.00"));
  EXPECT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts().back()->TextString(), u"Level +3.00");
}

TEST_F(TextCommandTest, TextFailsBeforeAddingOnBadInput) {
  open("text/blank.dxf");
  const auto line = active()->ModelSpace()->AddLine(Variant::point(0, 0, 0), Variant::point(1, 1, 0));
  const std::string was = census();
  struct Bad {
    Variant x, hndltext;
    bool hostError;
  };
  for (const Bad& bad : {Bad{u"abc", u"", false}, Bad{1, line->Handle(), false}, Bad{1, u"FFFF", true}}) {
    TextArgs a{u"T", bad.x, 0, 90.0};
    a.hndltext = bad.hndltext;
    const Error e = failure(u"Text", a.refs());
    if (bad.hostError) EXPECT_NE(e.number(), 13);
    else EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(census(), was);
    EXPECT_EQ(a.textString, Variant(u"T"));
    EXPECT_EQ(a.ro, Variant(90.0));
  }
}

TEST_F(TextCommandTest, TextThroughTheProgram) {
  const auto drawing = copyOf("text/blank.dxf");
  const ProcessResult r = runDravix({"call", "--open", drawing.string(), "--save", "Text",
                                     "Section A-A", "100", "50", "90", "2.5", "Notes", "true"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output,
            "Result: Empty\nByRef RO = 1.5707963267949 (Double)\nSaved " + drawing.string() + "\n");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(drawing, R"(
[t] = texts("Section A-A")
assert t.dxf.insert.isclose((100, 50, 0)), t.dxf.insert
assert t.dxf.height == 2.5 and t.dxf.color == 3 and t.dxf.layer == "Notes"
assert abs(t.dxf.rotation - 90) < 1e-9, t.dxf.rotation
assert t.dxf.invisible == 1
)"));
}

}  // namespace
}  // namespace dravix::text::testing
