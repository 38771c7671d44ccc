// MAX, MIN, Avr, Dis, DisF, R, RUP, RDN, Bt, ArcSin and ArcCos through the class's dispatch,
// with the write-back of the rounding services and the errors of each step.
#include <cmath>
#include <limits>

#include "automation/conversions.h"
#include "frame/services/numeric.h"
#include "service_fixture.h"

namespace dravix::frame::services::testing {
namespace {

struct Case {
  const char* method;
  std::vector<Variant> args;
  double result = 0;           // when error is 0
  int error = 0;
  std::optional<double> writtenBack = {};  // the caller's first argument afterwards
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.method << "(";
  for (std::size_t i = 0; i < c.args.size(); ++i)
    *os << (i ? ", " : "")
        << (c.args[i].string() ? "'" + automation::utf8(*c.args[i].string()) + "'"
                               : automation::utf8(automation::toText(c.args[i])));
  *os << ")";
}

class NumericTest : public ServiceTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NumericTest, ResultErrorAndWriteBack) {
  const Case& c = GetParam();
  std::vector<Variant> cells = c.args;
  std::vector<Argument> args;
  for (Variant& cell : cells) args.push_back(automation::byRef(cell));
  const std::u16string name = automation::utf16(c.method);
  if (c.error) {
    EXPECT_EQ(failure(name, std::move(args)), c.error);
  } else {
    const Variant r = call(name, std::move(args));
    EXPECT_EQ(automation::toDouble(r), c.result);
  }
  if (c.writtenBack) {
    ASSERT_NE(cells[0].doubleValue(), nullptr) << "the rounded number is written back";
    EXPECT_EQ(*cells[0].doubleValue(), *c.writtenBack);
  }
}

Variant txt(const char16_t* s) { return Variant(s); }
Variant num(double v) { return Variant(v); }
const double big = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Services, NumericTest,
    ::testing::Values(
        // Comparison by the variant rules: texts in binary order, numbers below texts.
        Case{"MAX", {num(3), num(5)}, 5}, Case{"MIN", {num(3), num(5)}, 3},
        Case{"MAX", {txt(u"10"), txt(u"9")}, 9}, Case{"MIN", {txt(u"10"), txt(u"9")}, 10},
        Case{"MAX", {num(3), txt(u"2")}, 2}, Case{"MIN", {num(3), txt(u"2")}, 3},
        Case{"MAX", {Variant(), num(-1)}, 0}, Case{"MIN", {Variant(), txt(u"x")}, 0},
        // Only the chosen argument is read as a number.
        Case{"MAX", {num(1), txt(u"abc")}, 0, 13}, Case{"MIN", {num(1), txt(u"abc")}, 1},
        Case{"Avr", {num(2), num(8)}, 5}, Case{"Avr", {num(8), num(2)}, 5},
        Case{"Avr", {txt(u"10"), txt(u"9")}, 9.5},
        Case{"Avr", {num(-big), num(big)}, 0, 6},
        Case{"Dis", {num(3), num(4)}, 5}, Case{"Dis", {num(big), num(1)}, 0, 6},
        Case{"DisF", {num(5), num(3)}, 4}, Case{"DisF", {num(3), num(5)}, 0, 5},
        Case{"DisF", {num(-5), txt(u"3")}, 4},
        // R goes up from half of A on; negative numbers go toward zero.
        Case{"R", {num(5), num(10)}, 10, 0, 5}, Case{"R", {num(4), num(10)}, 0, 0, 4},
        Case{"R", {num(15), num(10)}, 20, 0, 15}, Case{"R", {num(7), num(2)}, 8, 0, 7},
        Case{"R", {num(14.5), num(10)}, 10, 0, 14}, Case{"R", {num(15.5), num(10)}, 20, 0, 16},
        Case{"R", {num(-8), num(5)}, -5, 0, -8}, Case{"R", {txt(u"2.5"), num(10)}, 0, 0, 2},
        Case{"RUP", {num(11), num(5)}, 15}, Case{"RUP", {num(10), num(5)}, 10},
        Case{"RUP", {num(10), num(2.4)}, 10}, Case{"RUP", {num(11), num(2.4)}, 12},
        Case{"RUP", {num(-7), num(5)}, 0},
        Case{"RDN", {num(14), num(5)}, 10}, Case{"RDN", {num(-7), num(5)}, -5},
        // The rounded number is written back before the remainder fails.
        Case{"RUP", {num(7.5), num(0.5)}, 0, 11, 8}, Case{"R", {num(6.5), num(0.4)}, 0, 11, 6},
        Case{"RDN", {num(3), num(-0.5)}, 0, 11, 3},
        Case{"RDN", {num(3e9), num(5)}, 0, 6, 3e9}, Case{"RUP", {num(3), num(2147483648.0)}, 0, 6, 3},
        Case{"RUP", {txt(u"abc"), num(5)}, 0, 13},
        // Both ends are inside; text bounds are ordered as texts before they are numbers.
        Case{"Bt", {num(5), num(10), num(1)}, 1}, Case{"Bt", {num(10), num(1), num(10)}, 1},
        Case{"Bt", {num(10.5), num(1), num(10)}, 0}, Case{"Bt", {num(1), num(1), num(1)}, 1},
        Case{"Bt", {num(9.5), txt(u"9"), txt(u"10")}, 0}, Case{"Bt", {num(9.5), num(9), num(10)}, 1},
        Case{"Bt", {txt(u"x"), num(1), num(2)}, 0, 13},
        // The degree factor is the interface's constant, so the last digits are its own.
        Case{"ArcSin", {num(0.5)}, 29.999999999999996}, Case{"ArcCos", {num(0.5)}, 59.999999999999986},
        Case{"ArcCos", {num(0)}, 89.99999999999999}, Case{"ArcSin", {num(0)}, 0},
        Case{"ArcSin", {num(1)}, 0, 11}, Case{"ArcSin", {num(-1)}, 0, 11},
        Case{"ArcCos", {num(1)}, 0, 11}, Case{"ArcCos", {num(-1)}, 0, 11},
        Case{"ArcSin", {num(1.5)}, 0}, Case{"ArcCos", {num(-2)}, 0}));

TEST(WholeRemainder, SignOfTheDividendAndRangeChecks) {
  EXPECT_EQ(wholeRemainder(-7, 5), -2);
  EXPECT_EQ(wholeRemainder(7, -5), 2);
  EXPECT_EQ(wholeRemainder(7.5, 2.5), 0);  // 8 by 2
  EXPECT_EQ(wholeRemainder(-2147483648.0, -1), 0);
  EXPECT_THROW(wholeRemainder(2147483647.5, 3), Error);
}

TEST_F(ServiceTest, ArgumentTextsAreReadByTheUserRegionalSettings) {
  EnvScope lang("LC_ALL", "de_DE.UTF-8");
  EXPECT_EQ(automation::toDouble(call(u"Dis", {Variant(u"1,5"), Variant(u"2")})), 2.5);
}

}  // namespace
}  // namespace dravix::frame::services::testing
