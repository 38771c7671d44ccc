#include "automation/conversions.h"

#include <gtest/gtest.h>

#include "failure.h"

#include <cmath>
#include <limits>
#include <optional>

#include "automation/error.h"
#include "platform/settings_store.h"

using namespace dravix::automation;

namespace {
constexpr NumberFormat us{u'.', u','};
constexpr NumberFormat de{u',', u'.'};

template <class F>
int errorOf(F&& f) {
  return failureOf(std::forward<F>(f)).number();
}

struct ParseCase {
  std::u16string_view text;
  NumberFormat fmt;
  std::optional<double> expected;
};

TEST(ParseNumber, ReadsByTheLocaleSeparators) {
  const ParseCase cases[] = {
      {u"12", us, 12},           {u" 12 ", us, 12},          {u"-1.5", us, -1.5},
      {u"+3", us, 3},            {u"1,234.5", us, 1234.5},   {u"1,5", us, 15},
      {u"1.5E3", us, 1500},      {u"2.5e-2", us, 0.025},     {u"1D2", us, 100},
      {u".5", us, 0.5},          {u"5.", us, 5},             {u"0012", us, 12},
      {u"1,5", de, 1.5},         {u"1.234,5", de, 1234.5},   {u"1.5", de, 15},
      {u"-0,25E1", de, -2.5},    {u"1E-400", us, 0},
      {u"abc", us, std::nullopt}, {u"", us, std::nullopt},   {u"  ", us, std::nullopt},
      {u"1.2.3", us, std::nullopt}, {u"1e", us, std::nullopt}, {u"12abc", us, std::nullopt},
      {u",5", us, std::nullopt}, {u"1,", us, std::nullopt},  {u"-", us, std::nullopt},
      {u"1 2", us, std::nullopt}, {u"1,5", de, 1.5},         {u"2,5", us, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " decimal " + char(c.fmt.decimal));
    EXPECT_EQ(parseNumber(c.text, c.fmt), c.expected);
  }
}

TEST(ParseNumber, MagnitudeBeyondDoubleIsOverflow) {
  EXPECT_EQ(errorOf([] { parseNumber(u"1E400", us); }), err::overflow);
  EXPECT_EQ(errorOf([] { parseNumber(u"-123456E99999999999", us); }), err::overflow);
}

struct TextCase {
  double value;
  std::u16string_view us, de;
};

TEST(NumberToText, FifteenDigitsNoTrailingZerosNoGroups) {
  const TextCase cases[] = {
      {0, u"0", u"0"},
      {-0.0, u"0", u"0"},
      {1.5, u"1.5", u"1,5"},
      {100, u"100", u"100"},
      {1234567.25, u"1234567.25", u"1234567,25"},
      {0.1 + 0.2, u"0.3", u"0,3"},
      {1.0 / 3, u"0.333333333333333", u"0,333333333333333"},
      {2.0 / 3, u"0.666666666666667", u"0,666666666666667"},
      {123456789012345, u"123456789012345", u"123456789012345"},
      {1e15, u"1E+15", u"1E+15"},
      {1.5e20, u"1.5E+20", u"1,5E+20"},
      {1e100, u"1E+100", u"1E+100"},
      {0.0001, u"0.0001", u"0,0001"},
      {0.00001, u"1E-05", u"1E-05"},
      {-2.5e-7, u"-2.5E-07", u"-2,5E-07"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(numberToText(c.value, us), c.us);
    EXPECT_EQ(numberToText(c.value, de), c.de);
  }
}

TEST(RoundToEven, TiesGoToTheEvenNeighbour) {
  const std::pair<double, double> cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-0.5, 0}, {-1.5, -2},
      {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7},   {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
  };
  for (auto [in, out] : cases) EXPECT_EQ(roundToEven(in), out) << in;
}

TEST(RangeChecks, RoundThenCheckSixteenAndThirtyTwoBits) {
  EXPECT_EQ(checkedInteger16(32767), 32767);
  EXPECT_EQ(checkedInteger16(32766.5), 32766);
  EXPECT_EQ(checkedInteger16(-32768.5), -32768);
  EXPECT_EQ(checkedLong(2147483647.4), 2147483647);
  EXPECT_EQ(checkedLong(-2147483648.5), -2147483647 - 1);
  for (double bad : {32767.5, -32769.0, std::nan("")})
    EXPECT_EQ(errorOf([&] { checkedInteger16(bad); }), err::overflow) << bad;
  for (double bad : {2147483647.5, -2147483649.0, 1e300})
    EXPECT_EQ(errorOf([&] { checkedLong(bad); }), err::overflow) << bad;
}

TEST(VariantConversions, NumbersFromVariants) {
  EXPECT_EQ(toDouble(Variant(), us), 0);
  EXPECT_EQ(toDouble(Variant(true), us), -1);
  EXPECT_EQ(toDouble(Variant(false), us), 0);
  EXPECT_EQ(toDouble(Variant(std::int16_t{7}), us), 7);
  EXPECT_EQ(toDouble(Variant(u"12"), us), 12);
  EXPECT_EQ(toDouble(Variant(u"2,5"), de), 2.5);
  EXPECT_EQ(toInteger16(Variant(u"2.5")), 2);
  EXPECT_EQ(errorOf([] { toDouble(Variant(u"abc"), us); }), err::typeMismatch);
  EXPECT_EQ(errorOf([] { toDouble(Variant(null), us); }), err::invalidNull);
  EXPECT_EQ(errorOf([] { toDouble(Variant::point(1, 2, 3), us); }), err::typeMismatch);
  EXPECT_EQ(errorOf([] { toInteger16(Variant(u"1E10")); }), err::overflow);
  EXPECT_TRUE(toBoolean(Variant(u"true")));
  EXPECT_FALSE(toBoolean(Variant(u"0")));
  EXPECT_EQ(errorOf([] { toBoolean(Variant(u"x")); }), err::typeMismatch);
}

TEST(VariantConversions, TextFromVariants) {
  EXPECT_EQ(toText(Variant(), us), u"");
  EXPECT_EQ(toText(Variant(true), us), u"True");
  EXPECT_EQ(toText(Variant(std::int16_t{-5}), us), u"-5");
  EXPECT_EQ(toText(Variant(2.5), de), u"2,5");
  EXPECT_EQ(errorOf([] { toText(Variant(null), us); }), err::invalidNull);
}

TEST(VariantConversions, CoerceToDeclaredTypes) {
  EXPECT_EQ(coerce(Variant(u"12"), VarType::Integer), Variant(std::int16_t{12}));
  EXPECT_EQ(coerce(Variant(2.5), VarType::Long), Variant(std::int32_t{2}));
  EXPECT_EQ(coerce(Variant(), VarType::String), Variant(u""));
  EXPECT_EQ(coerce(Variant(u"x"), VarType::Variant), Variant(u"x"));
  EXPECT_EQ(errorOf([] { coerce(Variant(40000.0), VarType::Integer); }), err::overflow);
  EXPECT_EQ(errorOf([] { coerce(Variant(1.5), VarType::Object); }), err::typeMismatch);
  EXPECT_EQ(zeroOf(VarType::Double), Variant(0.0));
  EXPECT_EQ(zeroOf(VarType::String), Variant(u""));
  EXPECT_EQ(zeroOf(VarType::Boolean), Variant(false));
  EXPECT_TRUE(zeroOf(VarType::Variant).isEmpty());
  EXPECT_EQ(coerceResult(Variant(3.0), ResultType::Integer), Variant(std::int16_t{3}));
  EXPECT_TRUE(coerceResult(Variant(3.0), ResultType::None).isEmpty());
}

TEST(VariantCompare, NumbersBelowTextsEmptyAsZeroOrEmptyText) {
  using O = std::partial_ordering;
  struct Case {
    Variant a, b;
    O order;
  };
  const Case cases[] = {
      {3, 5, O::less},           {u"10", u"9", O::less},    {3, u"2", O::less},
      {u"2", 3, O::greater},     {Variant(), 0, O::equivalent}, {Variant(), u"", O::equivalent},
      {Variant(), u"a", O::less}, {Variant(), -1, O::greater}, {true, 0, O::less},
      {u"a", u"B", O::greater},  {Variant(), Variant(), O::equivalent}, {2.5, std::int16_t{2}, O::greater},
      {Variant(null), 1, O::unordered},
  };
  for (const auto& c : cases) EXPECT_EQ(compare(c.a, c.b), c.order) << toText(c.a, us).size();
  EXPECT_EQ(errorOf([] { compare(Variant::point(0, 0, 0), 1); }), err::typeMismatch);
}

TEST(UserNumberFormat, FollowsTheRegionalSettings) {
  auto store = dravix::platform::SettingsStore::user();
  store.set("International", "Locale", "sDecimal", ",");
  store.set("International", "Locale", "sThousand", ".");
  EXPECT_EQ(toDouble(Variant(u"1.234,5")), 1234.5);
  EXPECT_EQ(numberToText(2.5), u"2,5");
  EXPECT_EQ(toText(Variant(0.25)), u"0,25");
  store.set("International", "Locale", "sDecimal", ".");
  store.set("International", "Locale", "sThousand", ",");
  EXPECT_EQ(toDouble(Variant(u"1,234.5")), 1234.5);
  EXPECT_EQ(numberToText(2.5), u"2.5");
  store.removeSection("International", "Locale");
}

}  // namespace
