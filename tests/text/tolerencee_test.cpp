// Tolerencee: the L and T fields of a picked tolerance, replaced in every tolerance of model
// space that holds them, anywhere in its text; the ends of the questions.
#include "command_script.h"

namespace dravix::text::testing {
namespace {

using automation::utf8;

const std::u16string kSelect = u"\r\nSelect Tolerence";
std::u16string question(std::u16string_view l, std::u16string_view t) {
  return u"\r\nWhich Text You Want Replace:[L= " + std::u16string(l) + u" Or T= " +
         std::u16string(t) + u" ] L/T ?";
}
std::u16string newText(std::u16string_view old) {
  return u"\r\nEnter New Text: <" + std::u16string(old) + u">: ";
}
const std::u16string kReady = u"Autocad Ready.";

// tests/fixtures/text2/tolerance.dxf, in the host's order; the last one is on a locked layer.
const std::vector<std::u16string> kFrames{
    u"X%%v.05%%v%%vA%%v%%v%%vB", u"{\\Fgdt;j}%%v.05%%vM%%vA%%v%%v%%vB%%vC",
    u"Y%%V.05%%V%%VA%%V%%V%%VB", u"Z%%v.01%%v%%vB%%v%%v%%vD",
    u"Q%%v.05 .05%%v",           u"W",
    u"L%%v.05%%v%%vA%%v%%v%%vB"};
const std::u16string kPicked = kFrames[0];

class TolerenceeTest : public ScriptedCommandTest,
                       public ::testing::WithParamInterface<CommandCase> {
 protected:
  std::vector<std::int32_t> textColours() const {
    std::vector<std::int32_t> out;
    for (const auto& obj :
         host::api::each<host::api::AcadEntity>(active()->ModelSpace()->NewEnum()))
      if (obj->ObjectName() == u"AcDbFcf")
        out.push_back(host::api::as<host::api::AcadTolerance>(obj)->TextColor());
    return out;
  }
};

// Each changed tolerance gets text colour 2; the others keep theirs.
TEST_P(TolerenceeTest, ReplacesTheFieldEverywhere) {
  const CommandCase& c = GetParam();
  prepare("text2/tolerance.dxf", c);
  if (!hostTypes<host::api::AcadTolerance>(active(), u"AcDbFcf"))
    GTEST_SKIP() << "the host has no tolerance kind yet";
  const auto coloursBefore = textColours();
  runPrepared(u"Tolerencee", c);
  const auto after = edited(kFrames, c.edits);
  const auto colours = textColours();
  ASSERT_EQ(colours.size(), kFrames.size());
  for (std::size_t i = 0; i < kFrames.size(); ++i)
    EXPECT_EQ(colours[i], after[i] != kFrames[i] ? 2 : coloursBefore[i]) << utf8(kFrames[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TolerenceeTest,
    ::testing::Values(
        CommandCase{"FieldL",
                    {},
                    {u"@" + kPicked, u"L", u".1"},
                    kSelect + question(u".05", u"B") + newText(u".05") + kReady,
                    {{kFrames[0], u"X%%v.1%%v%%vA%%v%%v%%vB"},
                     {kFrames[1], u"{\\Fgdt;j}%%v.1%%vM%%vA%%v%%v%%vB%%vC"},
                     {kFrames[2], u"Y%%V.1%%V%%VA%%V%%V%%VB"},
                     {kFrames[4], u"Q%%v.1 .05%%v"}}},
        // The T field ends most texts: found there too, and in the middle of others.
        CommandCase{"FieldTAtTheEnd",
                    {},
                    {u"@" + kPicked, u"t", u"E"},
                    kSelect + question(u".05", u"B") + newText(u"B") + kReady,
                    {{kFrames[0], u"X%%v.05%%v%%vA%%v%%v%%vE"},
                     {kFrames[1], u"{\\Fgdt;j}%%v.05%%vM%%vA%%v%%v%%vE%%vC"},
                     {kFrames[2], u"Y%%V.05%%V%%VA%%V%%V%%VE"},
                     {kFrames[3], u"Z%%v.01%%v%%vE%%v%%v%%vD"}}},
        CommandCase{"UpperCaseSeparatorsAndEmptyNewText",
                    {},
                    {u"@" + kFrames[2], u"L", u""},
                    kSelect + question(u".05", u"B") + newText(u".05") + kReady,
                    {{kFrames[0], u"X%%v%%v%%vA%%v%%v%%vB"},
                     {kFrames[1], u"{\\Fgdt;j}%%v%%vM%%vA%%v%%v%%vB%%vC"},
                     {kFrames[2], u"Y%%V%%V%%VA%%V%%V%%VB"},
                     {kFrames[4], u"Q%%v .05%%v"}}},
        // An empty field would put the new text in front of every tolerance.
        CommandCase{"EmptyFieldChangesNothing",
                    {},
                    {u"@W", u"L", u"new"},
                    kSelect + question(u"", u"") + newText(u"") + kReady,
                    {}},
        CommandCase{"ShortTextHasNoT",
                    {},
                    {u"@" + kFrames[4], u"T", u"new"},
                    kSelect + question(u".05 .05", u"") + newText(u"") + kReady,
                    {}},
        CommandCase{"EscAtThePick", {}, {u"<Esc>"}, kSelect, {}},
        CommandCase{
            "EscAtTheField", {}, {u"@" + kPicked, u"<Esc>"}, kSelect + question(u".05", u"B"), {}},
        CommandCase{"EscAtTheNewText",
                    {},
                    {u"@" + kPicked, u"L", u"<Esc>"},
                    kSelect + question(u".05", u"B") + newText(u".05"),
                    {}}),
    caseName);

// Any other pick has no fields: the question shows them empty and nothing changes.
TEST_F(ScriptedCommandTest, TolerenceeOnALine) {
  open("text2/tolerance.dxf");
  const auto before = contents();
  answerAll({u"@AcDbLine", u"L", u"new"});
  EXPECT_TRUE(call(u"Tolerencee").isEmpty());
  EXPECT_EQ(utf8(transcript()), utf8(kSelect + question(u"", u"") + newText(u"") + kReady));
  EXPECT_EQ(contents(), before);
}

TEST_F(ScriptedCommandTest, TolerenceeThroughTheProgram) {
  const auto drawing = copyOf("text2/tolerance.dxf");
  const auto out = folder() / "out.dxf";
  open("text2/tolerance.dxf");
  if (!hostTypes<host::api::AcadTolerance>(active(), u"AcDbFcf"))
    GTEST_SKIP() << "the host has no tolerance kind yet";
  // The first tolerance stands at (0, 400).
  const ProcessResult r =
      runDravix({"call", "--open", drawing.string(), "--answer", "0,400", "--answer", "T",
                 "--answer", "E", "--save-as", out.string(), "Tolerencee"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(
      r.output,
      "\nSelect Tolerence0,400\nWhich Text You Want Replace:[L= .05 Or T= B ] L/T ?T\nEnter New "
      "Text: <B>: E\nAutocad Ready.\nResult: Empty\nSaved " +
          out.string() + "\n");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(out, R"(
contents = [e.dxf.content for e in msp.query('TOLERANCE')]
assert contents[0] == "X%%v.05%%v%%vA%%v%%v%%vE", contents
assert contents[3] == "Z%%v.01%%v%%vE%%v%%v%%vD", contents
assert contents[6] == "L%%v.05%%v%%vA%%v%%v%%vB", contents
)"));
}

}  // namespace
}  // namespace dravix::text::testing
