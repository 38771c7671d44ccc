// TextIndex: numbers or letters in picking order, the remembered choice, and where the
// picking ends, quietly or with the closing message.
#include "command_script.h"

namespace dravix::text::testing {
namespace {

const std::u16string kPut = u"\r\nPut Text Index";
const std::u16string kSelect = u"\r\nSelect Text";
const std::u16string kReady = u"\r\nAutocad Ready.";
std::u16string question(std::u16string_view remembered) {
  return kPut + u"\r\n[Numbers,Letters] <" + std::u16string(remembered) + u">:";
}
std::u16string selects(int n) {
  std::u16string s;
  for (int i = 0; i < n; ++i) s += kSelect;
  return s;
}

class TextIndexTest : public ScriptedCommandTest,
                      public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TextIndexTest, PrefixesPicksInOrder) { run(u"TextIndex", "text2/join.dxf", GetParam()); }

const std::nullopt_t none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextIndexTest,
    ::testing::Values(
        CommandCase{"FirstUseNumbers",
                    {{"TI", none}},
                    {u"", u"@Wall", u"@Door", u"@Roof"},
                    question(u"N") + selects(4),
                    {{u"Wall", u"1) Wall"}, {u"Door", u"2) Door"}, {u"Roof", u"3) Roof"}},
                    {{"TI", "N"}}},
        CommandCase{"Letters",
                    {{"TI", "N"}},
                    {u"L", u"@Wall", u"@Door"},
                    question(u"N") + selects(3),
                    {{u"Wall", u"A) Wall"}, {u"Door", u"B) Door"}},
                    {{"TI", "L"}}},
        CommandCase{"KeywordInAnyCase",
                    {{"TI", "N"}},
                    {u"l", u"@Wall"},
                    question(u"N") + selects(2),
                    {{u"Wall", u"A) Wall"}},
                    {{"TI", "L"}}},
        CommandCase{"SameTextTwice",
                    {{"TI", "N"}},
                    {u"", u"@Wall", u"@Wall"},
                    question(u"N") + selects(3),
                    {{u"Wall", u"2) 1) Wall"}},
                    {{"TI", "N"}}},
        CommandCase{"LineEndsWithClosingMessage",
                    {{"TI", "N"}},
                    {u"", u"@Wall", u"@Door", u"@AcDbLine"},
                    question(u"N") + selects(3) + kReady,
                    {{u"Wall", u"1) Wall"}, {u"Door", u"2) Door"}},
                    {{"TI", "N"}}},
        CommandCase{"LockedTextKeepsItsContent",
                    {{"TI", "N"}},
                    {u"", u"@Wall", u"@Locked"},
                    question(u"N") + selects(2) + kReady,
                    {{u"Wall", u"1) Wall"}},
                    {{"TI", "N"}}},
        CommandCase{"LowerCaseRememberedGivesLetters",
                    {{"TI", "n"}},
                    {u"", u"@Wall"},
                    question(u"n") + selects(2),
                    {{u"Wall", u"A) Wall"}},
                    {{"TI", "n"}}},
        CommandCase{"EscAtTheQuestionKeepsTheChoiceAndEndsAtThePick",
                    {{"TI", "L"}},
                    {u"<Esc>", u"@Wall"},
                    question(u"L") + selects(1),
                    {},
                    {{"TI", "L"}}},
        CommandCase{"EscAtThePick",
                    {{"TI", none}},
                    {u"N", u"<Esc>"},
                    question(u"N") + selects(1),
                    {},
                    {{"TI", "N"}}}),
    caseName);

// The letters run out after Z: from the 27th pick on the prefix is ") " alone.
TEST_F(ScriptedCommandTest, TextIndexLettersEndAtZ) {
  rememberBefore("TI", "L");
  open("text2/join.dxf");
  std::vector<std::u16string> answers{u""};
  for (int i = 0; i < 28; ++i) answers.push_back(i < 26 ? u"@Wall" : u"@Door");
  answerAll(answers);
  call(u"TextIndex");
  std::u16string wall = u"Wall";
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
    wall = std::u16string(1, letter) + u") " + wall;
  EXPECT_TRUE(textReading(wall));
  EXPECT_TRUE(textReading(u") ) Door"));
}

TEST_F(ScriptedCommandTest, TextIndexThroughTheProgram) {
  const auto drawing = copyOf("text2/join.dxf");
  const auto out = folder() / "out.dxf";
  rememberBefore("TI", std::nullopt);
  // Wall and Door stand at (80, 100) and (100, 100).
  const ProcessResult r =
      runDravix({"call", "--open", drawing.string(), "--answer", "L", "--answer", "80,100",
                 "--answer", "100,100", "--save-as", out.string(), "TextIndex"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output,
            "\nPut Text Index\n[Numbers,Letters] <N>:L\nSelect Text80,100\nSelect Text100,100\n"
            "Select Text*Cancel*\nResult: Empty\nSaved " +
                out.string() + "\n");
  EXPECT_EQ(remembered("TI"), "L");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(out, R"(
assert len(texts("A) Wall")) == 1 and len(texts("B) Door")) == 1
assert len(texts("Roof")) == 1 and not texts("Wall")
)"));
}

}  // namespace
}  // namespace dravix::text::testing
