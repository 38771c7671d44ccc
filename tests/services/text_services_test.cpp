// GetFolder, GetFileName, GetNs (with its LeadingNumber reading) and the four case services
// through the class's dispatch; the case services write their result back.
#include "automation/conversions.h"
#include "frame/services/leading_number.h"
#include "frame/services/letter_case.h"
#include "service_fixture.h"

namespace dravix::frame::services::testing {
namespace {

struct TextCase {
  const char* method;
  std::u16string input;
  std::u16string result;  // when error is 0
  int error = 0;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.method << "(" << automation::utf8(c.input) << ")";
}

class TextServiceTest : public ServiceTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextServiceTest, ResultAndError) {
  const TextCase& c = GetParam();
  Variant cell = c.input;
  const std::u16string name = automation::utf16(c.method);
  if (c.error) {
    EXPECT_EQ(failure(name, {automation::byRef(cell)}), c.error);
    return;
  }
  EXPECT_EQ(automation::toText(call(name, {automation::byRef(cell)})), c.result);
  // The case services replace the caller's text; the others leave it.
  const bool writesBack = name.ends_with(u"Case");
  EXPECT_EQ(*cell.string(), writesBack ? c.result : c.input);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TextServiceTest,
    ::testing::Values(
        TextCase{"GetFolder", u"C:\\a\\b.dwg", u"C:\\a"},
        TextCase{"GetFolder", u"C:\\a\\", u"C:\\a"},
        TextCase{"GetFolder", u"b.dwg", u"b.dwg"},
        TextCase{"GetFolder", u"C:\\", u"C:"},
        TextCase{"GetFolder", u"\\\\srv\\share\\f.dwg", u"\\\\srv\\share"},
        TextCase{"GetFolder", u"/home/u/plans/a.dwg", u"/home/u/plans"},
        TextCase{"GetFolder", u"/a.dwg", u""},
        TextCase{"GetFolder", u"", u"", 9},
        TextCase{"GetFileName", u"a.dwg", u"a"},
        TextCase{"GetFileName", u".dwg", u""},
        TextCase{"GetFileName", u"abc", u"", 5},
        TextCase{"GetFileName", u"", u"", 5}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, TextServiceTest,
    ::testing::Values(
        TextCase{"GetNs", u"Dravix Host 2007", u"2007"},
        TextCase{"GetNs", u"2007abc", u"7"},
        TextCase{"GetNs", u"R2013", u"13"},
        TextCase{"GetNs", u"abc5", u"0"},
        TextCase{"GetNs", u"no digits", u"0"},
        TextCase{"GetNs", u"", u"0"},
        TextCase{"GetNs", u"x13.5", u"4"},   // the second window "3.5" rounds to even
        TextCase{"GetNs", u"x12.5", u"2"},
        TextCase{"GetNs", u"a 9E99", u"", 6}));

INSTANTIATE_TEST_SUITE_P(
    Case, TextServiceTest,
    ::testing::Values(
        TextCase{"UpperCase", u"äbc", u"ÄBC"},
        TextCase{"UpperCase", u"straße Ωμέγα", u"STRASSE ΩΜΈΓΑ"},
        TextCase{"LowerCase", u"ÄBC-Ω", u"äbc-ω"},
        TextCase{"TitleCase", u"eng-hatch LAYER", u"Eng-hatch Layer"},
        TextCase{"TitleCase", u"o'neil", u"O'neil"},
        TextCase{"TitleCase", u"a.b 2nd\tx\ry\0z", u"A.b 2nd\tX\rY\0Z"},
        TextCase{"TitleCase", u"  ÉCOLE  ", u"  École  "},
        TextCase{"ReverseCase", u"Abc-Ä", u"aBC-Ä"},
        TextCase{"ReverseCase", u"Ω z€", u"? Z€"},
        TextCase{"ReverseCase", u"", u""}));

struct NumberCase {
  std::u16string text;
  double value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << "'" << automation::utf8(c.text) << "'"; }

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheSameUnderEveryLocale) {
  for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
    EnvScope lang("LC_ALL", locale);
    EXPECT_EQ(leadingNumber(GetParam().text), GetParam().value)
        << automation::utf8(GetParam().text) << " under " << locale;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LeadingNumberTest,
    ::testing::Values(NumberCase{u"", 0}, NumberCase{u"abc", 0}, NumberCase{u"12ab", 12},
                      NumberCase{u" 1 2\t3\n4", 1234}, NumberCase{u"-  5", -5},
                      NumberCase{u"+7", 7}, NumberCase{u"1.5", 1.5}, NumberCase{u"1,5", 1},
                      NumberCase{u"1.2.3", 1.2}, NumberCase{u".5", 0.5}, NumberCase{u"-", 0},
                      NumberCase{u"1E3", 1000}, NumberCase{u"2d2", 200}, NumberCase{u"1e-2", 0.01},
                      NumberCase{u"1E", 1}, NumberCase{u"1E+ 2", 100}, NumberCase{u"1e-999", 0},
                      NumberCase{u"&H1F", 31}, NumberCase{u"&hff", 255},
                      NumberCase{u"&HFFFF", -1}, NumberCase{u"&H8000", -32768},
                      NumberCase{u"&H10000", 65536}, NumberCase{u"&O17", 15},
                      NumberCase{u"&O8", 0}, NumberCase{u"&X1", 0}, NumberCase{u"& H 1 0", 16}));

TEST(LeadingNumber, AMagnitudeBeyondTheDoubleRangeOverflows) {
  try {
    leadingNumber(u"1E999");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), 6);
  }
}

TEST(SwapCaseChar, OnlyTheAsciiLettersChangeCase) {
  EXPECT_EQ(swapCaseChar(65), u"a");
  EXPECT_EQ(swapCaseChar(122), u"Z");
  EXPECT_EQ(swapCaseChar(64), u"@");
  EXPECT_EQ(swapCaseChar(91), u"[");
  EXPECT_EQ(swapCaseChar(0xC4), u"Ä");
  EXPECT_EQ(swapCaseChar(0x80), u"€");
}

TEST_F(ServiceTest, SwapCaseCharIsNoMemberOfTheInterface) {
  EXPECT_NE(failure(u"SwapCaseChar", {Variant(std::int16_t{65})}), 0);
}

}  // namespace
}  // namespace dravix::frame::services::testing
