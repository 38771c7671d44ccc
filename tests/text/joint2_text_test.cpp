// Joint2Text: the two remembered questions, joining and deleting cycle by cycle, the ends of
// the repetition, and a text picked twice.
#include "command_script.h"

namespace dravix::text::testing {
namespace {

// The second question follows the first with nothing between, as typed answers are not part of the
// transcript. Each shows its own remembered answer, or y and sp when there is none.
std::u16string questions(std::u16string_view deleteSecond, std::u16string_view separator) {
  return u"\r\nDo you want to delete second text y/n <" + std::u16string(deleteSecond) +
         u"> :\r\nEnter Seperator between texts (Enter sp for Space) <" +
         std::u16string(separator) + u"> :";
}
const std::u16string kFirst = u"\r\nSelect First Text";
const std::u16string kSecond = u"\r\nSelect Second Text";
// One full cycle of picks. A further kFirst behind it is the next cycle asking again; with no
// answer left for it, the command ends there without the closing message.
const std::u16string kPair = kFirst + kSecond;
// Appears where a cycle breaks off after its second pick because the second is a line or either
// text is locked. It does not appear when the first pick is cancelled, nor when the first is a
// line.
const std::u16string kReady = u"\r\nAutocad Ready.";
const std::u16string kDefaults = questions(u"y", u"sp");

// Has two uses: an absent key in Remembered and a deleted object in Edits. A nullopt_t converts to
// both kinds of optional.
const std::nullopt_t none = std::nullopt;
// J2TA holds the answer about deleting and J2T the separator. Both are named so that
// rememberBefore removes them; a key left out would keep whatever value it had.
const Remembered kFirstUse{{"J2TA", none}, {"J2T", none}};
Remembered stored(const char* deleteSecond, const char* separator) {
  return {{"J2TA", deleteSecond}, {"J2T", separator}};
}

class Joint2TextTest : public ScriptedCommandTest,
                       public ::testing::WithParamInterface<CommandCase> {};

// Contents are compared in the host's order, so the joined text has to stand where the first one
// stood and not at the end as a new object.
TEST_P(Joint2TextTest, JoinsPickedPairs) { run(u"Joint2Text", "text2/join.dxf", GetParam()); }

// With the defaults the first text becomes AB CD and the second is deleted. Enter stores the
// default it accepts, so both keys exist after a first use. Remembering and deleting follow
// different rules: yeah is stored as y yet keeps the second text, while Yes is stored as y and
// deletes it. Esc at the question leaves the stored n but ends the command at the first pick, with
// @AB still unused. A line as the second text ends the run without undoing earlier cycles.
INSTANTIATE_TEST_SUITE_P(
    Cases, Joint2TextTest,
    ::testing::Values(CommandCase{"FirstUseDefaults",
                                  kFirstUse,
                                  {u"", u"", u"@AB", u"@CD"},
                                  kDefaults + kPair + kFirst,
                                  {{u"AB", u"AB CD"}, {u"CD", none}},
                                  stored("y", "sp")},
                      CommandCase{
                          "TwoCycles",
                          kFirstUse,
                          {u"", u"", u"@AB", u"@CD", u"@EF", u"@GH"},
                          kDefaults + kPair + kPair + kFirst,
                          {{u"AB", u"AB CD"}, {u"CD", none}, {u"EF", u"EF GH"}, {u"GH", none}},
                          stored("y", "sp")},
                      CommandCase{"NoKeepsTheSecond",
                                  kFirstUse,
                                  {u"N", u"", u"@AB", u"@CD"},
                                  kDefaults + kPair + kFirst,
                                  {{u"AB", u"AB CD"}},
                                  stored("n", "sp")},
                      CommandCase{"RememberedNo",
                                  stored("n", "sp"),
                                  {u"", u"", u"@AB", u"@CD"},
                                  questions(u"n", u"sp") + kPair + kFirst,
                                  {{u"AB", u"AB CD"}},
                                  stored("n", "sp")},
                      CommandCase{"MixedCaseYesDeletes",
                                  stored("n", "sp"),
                                  {u"Yes", u"", u"@AB", u"@CD"},
                                  questions(u"n", u"sp") + kPair + kFirst,
                                  {{u"AB", u"AB CD"}, {u"CD", none}},
                                  stored("y", "sp")},
                      CommandCase{"YeahIsRememberedAsYesButKeeps",
                                  kFirstUse,
                                  {u"yeah", u"", u"@AB", u"@CD"},
                                  kDefaults + kPair + kFirst,
                                  {{u"AB", u"AB CD"}},
                                  stored("y", "sp")},
                      CommandCase{"SpaceByNameInAnyCase",
                                  kFirstUse,
                                  {u"", u"Sp", u"@AB", u"@CD"},
                                  kDefaults + kPair + kFirst,
                                  {{u"AB", u"AB CD"}, {u"CD", none}},
                                  stored("y", "sp")},
                      CommandCase{"OwnSeparator",
                                  kFirstUse,
                                  {u"", u"-", u"@AB", u"@CD"},
                                  kDefaults + kPair + kFirst,
                                  {{u"AB", u"AB-CD"}, {u"CD", none}},
                                  stored("y", "-")},
                      CommandCase{"RememberedSeparatorShown",
                                  stored("y", "-"),
                                  {u"", u"", u"@AB", u"@CD"},
                                  questions(u"y", u"-") + kPair + kFirst,
                                  {{u"AB", u"AB-CD"}, {u"CD", none}},
                                  stored("y", "-")},
                      CommandCase{"EscAtTheFirstPick",
                                  kFirstUse,
                                  {u"", u"", u"<Esc>"},
                                  kDefaults + kFirst,
                                  {},
                                  stored("y", "sp")},
                      CommandCase{"EscAtTheQuestionEndsAtTheFirstPick",
                                  stored("n", "sp"),
                                  {u"<Esc>", u"", u"@AB"},
                                  questions(u"n", u"sp") + kFirst,
                                  {},
                                  stored("n", "sp")},
                      CommandCase{"LineAsSecondEndsWithClosingMessage",
                                  kFirstUse,
                                  {u"", u"", u"@AB", u"@AcDbLine"},
                                  kDefaults + kPair + kReady,
                                  {},
                                  stored("y", "sp")},
                      CommandCase{"LineAsSecondInALaterCycle",
                                  kFirstUse,
                                  {u"", u"", u"@AB", u"@CD", u"@EF", u"@AcDbLine"},
                                  kDefaults + kPair + kPair + kReady,
                                  {{u"AB", u"AB CD"}, {u"CD", none}},
                                  stored("y", "sp")},
                      CommandCase{"LineAsFirstEndsQuietlyAfterTheSecondPick",
                                  kFirstUse,
                                  {u"", u"", u"@AcDbLine", u"@AB"},
                                  kDefaults + kPair,
                                  {},
                                  stored("y", "sp")},
                      CommandCase{"LockedFirstTextJoinsAndDeletesNothing",
                                  kFirstUse,
                                  {u"", u"", u"@Locked", u"@AB"},
                                  kDefaults + kPair + kReady,
                                  {},
                                  stored("y", "sp")},
                      // A second text that cannot be deleted leaves the join in place.
                      CommandCase{"LockedSecondTextStaysJoined",
                                  kFirstUse,
                                  {u"", u"", u"@AB", u"@Locked"},
                                  kDefaults + kPair + kReady,
                                  {{u"AB", u"AB Locked"}},
                                  stored("y", "sp")},
                      // The same text twice would be joined to itself and then deleted: nothing
                      // happens and the next pair is asked for.
                      CommandCase{"SameTextTwiceKeepsIt",
                                  kFirstUse,
                                  {u"", u"", u"@AB", u"@AB", u"@AB", u"@CD"},
                                  kDefaults + kPair + kPair + kFirst,
                                  {{u"AB", u"AB CD"}, {u"CD", none}},
                                  stored("y", "sp")}),
    caseName);

TEST_F(ScriptedCommandTest, Joint2TextThroughTheProgram) {
  const auto drawing = copyOf("text2/join.dxf");
  const auto out = folder() / "out.dxf";
  // Both questions show their defaults only if no earlier answer is stored, and the program reads
  // the same settings as the test.
  rememberBefore("J2TA", std::nullopt);
  rememberBefore("J2T", std::nullopt);
  // AB and CD stand at (0, 100) and (20, 100).
  const ProcessResult r =
      runDravix({"call", "--open", drawing.string(), "--answer", "n", "--answer", "+", "--answer",
                 "0,100", "--answer", "20,100", "--save-as", out.string(), "Joint2Text"});
  // Running out of answers is a normal end of the repetition, so the status is still 0.
  ASSERT_EQ(r.status, 0) << r.output;
  // Four answers cover both questions and one pair. The repetition then asks for another first
  // text, which shows as *Cancel*, and the command still returns Empty and the drawing is saved.
  // The \r\n of the prompts shows as \n, and the answers follow their prompts.
  EXPECT_EQ(r.output,
            "\nDo you want to delete second text y/n <y> :n\nEnter Seperator between texts "
            "(Enter sp for Space) <sp> :+\nSelect First Text0,100\nSelect Second Text20,100\n"
            "Select First Text*Cancel*\nResult: Empty\nSaved " +
                out.string() + "\n");
  EXPECT_EQ(remembered("J2TA"), "n");
  // A separator is stored as typed, here +; a space is the exception and is kept under its name
  // sp.
  EXPECT_EQ(remembered("J2T"), "+");
  // Skipping comes after the checks on output and settings, which thus count even without ezdxf.
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  // With n the second text stays: AB becomes AB+CD, CD is still there once, and no text reads AB
  // alone any more.
  EXPECT_TRUE(ezdxfAgrees(out, R"(
assert len(texts("AB+CD")) == 1 and len(texts("CD")) == 1 and not texts("AB")
)"));
}

}  // namespace
}  // namespace dravix::text::testing
