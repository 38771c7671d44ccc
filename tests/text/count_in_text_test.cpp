// CountInText: texts holding the keyword without regard to case, each counted once, and the
// report listing every layer once by its whole name in the order first met.
#include "automation/utf.h"
#include "text_fixture.h"

namespace dravix::text::testing {
namespace {

const std::u16string kQuestion = u"\r\nEnter KeyWord for search: ";

struct CountCase {
  const char* name;
  std::u16string keyword;
  std::int16_t count;
  std::u16string report;  // "" when none is printed
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CountInText : public TextCommandTest, public ::testing::WithParamInterface<CountCase> {};

// count.dxf: "Door D1" on A-Door, "door" on Text, "Window" on A-Door, "door door" on Door,
// "Doors" on A, "DOOR" on a-door, and a multi-line "door" on Text.
TEST_P(CountInText, CountsAndReportsTheLayers) {
  const CountCase& c = GetParam();
  open("text/count.dxf");
  answer({c.keyword});
  EXPECT_EQ(call(u"CountInText"), Variant(c.count));
  EXPECT_EQ(transcript(), kQuestion + c.report);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, CountInText,
    ::testing::Values(
        // "Door" and "A" lie inside "A-Door" but are layers of their own; "a-door" is A-Door.
        CountCase{"NestedLayerNamesEachListed", u"DOOR", 5,
                  u"\r\nCount of this specific word DOOR Is: 5 At Layer/Layers A-Door-Text-Door-A"},
        CountCase{"SpacesInTheKeyword", u"door d", 2,
                  u"\r\nCount of this specific word door d Is: 2 At Layer/Layers A-Door-Door"},
        CountCase{"NoText", u"Roof", 0, u"\r\nCount of this specific word Roof Is: 0 At Layer/Layers "},
        CountCase{"EnterEndsAtOnce", u"", 0, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextCommandTest, CountInTextCancelledFails) {
  open("text/count.dxf");
  answer({u"<Esc>"});
  failure(u"CountInText");
  EXPECT_EQ(transcript(), kQuestion);
}

TEST_F(TextCommandTest, CountInTextPastTheIntegerRangeOverflows) {
  open("text/blank.dxf");
  const auto space = active()->ModelSpace();
  for (int i = 0; i < 32768; ++i) space->AddText(u"k", Variant::point(i, 0, 0), 1);
  answer({u"k"});
  EXPECT_EQ(failure(u"CountInText").number(), 6);
  EXPECT_EQ(transcript(), kQuestion);
}

TEST_F(TextCommandTest, CountInTextThroughTheProgram) {
  const auto drawing = copyOf("text/count.dxf");
  const ProcessResult r = runDravix(
      {"call", "--open", drawing.string(), "--answer", "door", "--save", "CountInText"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output,
            "\nEnter KeyWord for search: door\nCount of this specific word door Is: 5 At "
            "Layer/Layers A-Door-Text-Door-A\nResult: 5 (Integer)\nSaved " + drawing.string() + "\n");
  // Counting changes nothing in the drawing.
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(drawing, R"(
assert [t.dxf.text for t in msp.query('TEXT')] == ["Door D1", "door", "Window", "door door", "Doors", "DOOR"]
assert [t.text for t in msp.query('MTEXT')] == ["door"]
)"));
}

}  // namespace
}  // namespace dravix::text::testing
