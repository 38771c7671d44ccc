// ChangeLetterCase: the four cases on a picked text, the remembered choice, and multi-line
// texts whose formatting codes keep their meaning.
#include "command_script.h"
#include "platform/text_case.h"
#include "text/mtext_literals.h"

namespace dravix::text::testing {
namespace {

using automation::utf16;
using automation::utf8;

// The transcript is compared whole, so prompts must match to the character. Each opens with its
// own line break and none closes with one, so they join without a separator; typed answers do not
// show up in between.
const std::u16string kSelect = u"\r\nSelect Text";
std::u16string question(std::u16string_view remembered) {
  return u"\r\n[Upper,Lower,Title,Invert] <" + std::u16string(remembered) + u">:";
}

const std::nullopt_t none = std::nullopt;
// Expected both when nothing is remembered and when Upper itself is. It has to stand below
// kSelect, since these objects are initialised in the order they are written.
const std::u16string kAsked = kSelect + question(u"Upper");
// Serves on both sides of a case: in the state before, nullopt removes CLT; in the state after, it
// demands that CLT is absent.
Remembered stored(std::optional<std::string> value) { return {{"CLT", std::move(value)}}; }

class SingleLine : public ScriptedCommandTest, public ::testing::WithParamInterface<CommandCase> {};
// The contents of the whole model space are compared, so a case also fails when a text it did not
// pick changes. Empty edits mean that nothing may change.
TEST_P(SingleLine, RewritesThePick) { run(u"ChangeLetterCase", "text2/case.dxf", GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, SingleLine,
                         ::testing::Values(CommandCase{"FirstUseEnterIsUpperAndSavesNothing",
                                                       stored(none),
                                                       {u"@Abc def", u""},
                                                       kAsked,
                                                       {{u"Abc def", u"ABC DEF"}},
                                                       stored(none)},
                                           CommandCase{"InvertSaved",
                                                       stored(none),
                                                       {u"@AbC", u"I"},
                                                       kAsked,
                                                       {{u"AbC", u"aBc"}},
                                                       stored("Invert")},
                                           CommandCase{"RememberedInvertOnEnter",
                                                       stored("Invert"),
                                                       {u"@AbC", u""},
                                                       kSelect + question(u"Invert"),
                                                       {{u"AbC", u"aBc"}},
                                                       stored("Invert")},
                                           CommandCase{"LowerSaved",
                                                       stored("Upper"),
                                                       {u"@Abc def", u"l"},
                                                       kAsked,
                                                       {{u"Abc def", u"abc def"}},
                                                       stored("Lower")},
                                           CommandCase{"TitleSaved",
                                                       stored(none),
                                                       {u"@Abc def", u"T"},
                                                       kAsked,
                                                       {{u"Abc def", u"Abc Def"}},
                                                       stored("Title")},
                                           CommandCase{"LineStillAskedAndSaved",
                                                       stored(none),
                                                       {u"@AcDbLine", u"L"},
                                                       kAsked,
                                                       {},
                                                       stored("Lower")},
                                           CommandCase{"UnknownRememberedChangesNothing",
                                                       stored("Xyz"),
                                                       {u"@Abc def", u""},
                                                       kSelect + question(u"Xyz"),
                                                       {},
                                                       stored("Xyz")},
                                           CommandCase{"EscAtThePickAsksNothing",
                                                       stored("Lower"),
                                                       {u"<Esc>"},
                                                       kSelect,
                                                       {},
                                                       stored("Lower")},
                                           CommandCase{"EscAtTheCaseIsEnter",
                                                       stored("Lower"),
                                                       {u"@Abc def", u"<Esc>"},
                                                       kSelect + question(u"Lower"),
                                                       {{u"Abc def", u"abc def"}},
                                                       stored("Lower")},
                                           CommandCase{"LockedTextKeptQuietly",
                                                       stored(none),
                                                       {u"@Locked Text", u"L"},
                                                       kAsked,
                                                       {},
                                                       stored("Lower")}),
                         caseName);

// The multi-line texts of case.dxf. Only what follows the last "X;" changes, and of that only
// the literal text: codes and the cut itself come back as they were written.
class MultiLine : public ScriptedCommandTest, public ::testing::WithParamInterface<CommandCase> {};
TEST_P(MultiLine, ConvertsTheLiteralTextOfTheLastPiece) {
  // The two halves of run are called apart because the check below needs the drawing open.
  prepare("text2/case.dxf", GetParam());
  // False when the first object of that name cannot be had as AcadMText, and also when the drawing
  // has none. GTEST_SKIP returns from the test, so the command is then not called.
  if (!hostTypes<host::api::AcadMText>(active(), u"AcDbMText"))
    GTEST_SKIP() << "the host has no multi-line text kind yet";
  runPrepared(u"ChangeLetterCase", GetParam());
}

// The pick goes by raw content, codes included, and takes the first match, so two texts with the
// same content could not be told apart. Where after equals content, the case checks that the text
// stayed as it was.
CommandCase converted(const char* name, const char* answer, const char* saved,
                      std::u16string_view content, std::u16string_view after) {
  return {name,
          stored(none),
          {u"@" + std::u16string(content), utf16(answer)},
          kAsked,
          {{std::u16string(content), std::u16string(after)}},
          stored(saved)};
}
CommandCase upper(const char* name, std::u16string_view content, std::u16string_view after) {
  return converted(name, "U", "Upper", content, after);
}
CommandCase lower(const char* name, std::u16string_view content, std::u16string_view after) {
  return converted(name, "L", "Lower", content, after);
}

// In aX;bX;c only c lies after the last cut, so the result is aX;bX;C. Codes differ by case: \L
// turns underlining on and \l turns it off, so converting the raw string would change the
// formatting. Title case sees the text without its codes: wo{\C1;rd} pair reads as word pair,
// hence Wo and Pair but no capital R after the code.
INSTANTIATE_TEST_SUITE_P(
    Cases, MultiLine,
    ::testing::Values(
        upper("AfterTheCut", u"abcX;def", u"abcX;DEF"),
        upper("AfterTheLastCut", u"aX;bX;c", u"aX;bX;C"),
        upper("LowerCaseCutKept", u"abcx;def", u"abcx;DEF"), upper("NoCut", u"hello", u"HELLO"),
        upper("Empty", u"", u""),
        upper("ParagraphBreak", u"\\H2.5x;first\\Psecond", u"\\H2.5x;FIRST\\PSECOND"),
        lower("ParagraphBreakStaysUpper", u"\\H2.5x;first\\Psecond", u"\\H2.5x;first\\Psecond"),
        upper("UnderlineOffStaysOff", u"{\\LUnder}lined\\l and \\Oover\\o",
              u"{\\LUNDER}LINED\\l AND \\OOVER\\o"),
        lower("UnderlineOnStaysOn", u"{\\LUnder}lined\\l and \\Oover\\o",
              u"{\\Lunder}lined\\l and \\Oover\\o"),
        upper("FontAndStackKept", u"\\A1;\\fArial|b1;fit \\SH7^h6; done",
              u"\\A1;\\fArial|b1;FIT \\SH7^h6; DONE"),
        upper("EscapedCharacters", u"back\\\\slash \\{x\\}", u"BACK\\\\SLASH \\{X\\}"),
        converted("TitleRunsAcrossCodes", "T", "Title", u"wo{\\C1;rd} pair", u"Wo{\\C1;rd} Pair")),
    caseName);

// What the conversion is given and what comes back around it, for codes the drawings above
// do not hold.
TEST(MTextLiterals, ConversionSeesOnlyTheShownText) {
  struct Row {
    std::u16string_view content, shown, upper;
  };
  // \P and \N reach the conversion as a line feed and \~ as a space, yet come back as written.
  // Character codes are withheld whole: \U+00e9 keeps its small e, and of \M+1814Ax only the x is
  // text. \U+00g has too few hex digits for a code, so +00g is converted. An \f without a
  // semicolon runs to the end, and a lone backslash at the end is kept but not shown.
  const Row rows[] = {
      {u"a\\Pb\\Nc\\~d", u"a\nb\nc d", u"A\\PB\\NC\\~D"},
      {u"\\U+00e9t\\M+1814Ax", u"tx", u"\\U+00e9T\\M+1814AX"},
      {u"\\U+00g", u"+00g", u"\\U+00G"},
      {u"\\C1;red\\c255;x", u"redx", u"\\C1;RED\\c255;X"},
      {u"\\H2;\\Q15;\\T1.2;\\W0.8;\\p-i1;t", u"t", u"\\H2;\\Q15;\\T1.2;\\W0.8;\\p-i1;T"},
      {u"open \\fArial", u"open ", u"OPEN \\fArial"},
      {u"end\\", u"end", u"END\\"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(utf8(r.content));
    std::u16string seen;
    convertLiterals(r.content, [&](std::u16string s) {
      // Each call overwrites seen, so the comparison below holds only if the last call carries all
      // the shown text.
      seen = s;
      return s;
    });
    EXPECT_EQ(utf8(seen), utf8(r.shown));
    EXPECT_EQ(
        utf8(convertLiterals(r.content, [](std::u16string s) { return platform::toUpper(s); })),
        utf8(r.upper));
  }
}

// A conversion that changes the length is applied run by run, so the codes still stand.
TEST(MTextLiterals, LengthChangingConversion) {
  // Upper-casing makes SS of ß, so the shown text grows from 11 characters to 13 and positions in
  // it no longer match those in the content. Converted apart, the two words give STRASSE and GROSS
  // with \P still between them.
  EXPECT_EQ(utf8(convertLiterals(u"stra\u00dfe\\Pgro\u00df",
                                 [](std::u16string s) { return platform::toUpper(s); })),
            utf8(u"STRASSE\\PGROSS"));
}

TEST_F(ScriptedCommandTest, ChangeLetterCaseThroughTheProgram) {
  const auto drawing = copyOf("text2/case.dxf");
  const auto out = folder() / "out.dxf";
  // The program reads the same settings, so a CLT left from elsewhere would alter the <Upper>
  // expected below.
  rememberBefore("CLT", std::nullopt);
  // 'Abc def' stands at (0, 100).
  const ProcessResult r =
      runDravix({"call", "--open", drawing.string(), "--answer", "0,100", "--answer", "T",
                 "--save-as", out.string(), "ChangeLetterCase"});
  ASSERT_EQ(r.status, 0) << r.output;
  // Unlike the transcript, the output carries the answers, each straight after its prompt, and the
  // \r\n of the prompts arrives as \n.
  EXPECT_EQ(r.output,
            "\nSelect Text0,100\n[Upper,Lower,Title,Invert] <Upper>:T\nResult: Empty\nSaved " +
                out.string() + "\n");
  EXPECT_EQ(remembered("CLT"), "Title");
  if (!haveEzdxf()) GTEST_SKIP() << kPython << " has no ezdxf (python3-ezdxf not installed)";
  EXPECT_TRUE(ezdxfAgrees(out, R"(
assert len(texts("Abc Def")) == 1 and not texts("Abc def")
)"));
}

}  // namespace
}  // namespace dravix::text::testing
