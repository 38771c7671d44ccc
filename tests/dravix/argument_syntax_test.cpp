#include "argument_syntax.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dravix::tool {
namespace {

struct Case {
    const char* text;
    Literal expected;
};
// Each case is named by its text in the test list.
void PrintTo(const Case& c, std::ostream* os) { *os << '<' << c.text << '>'; }

class ArgumentSyntax : public testing::TestWithParam<Case> {};

TEST_P(ArgumentSyntax, ReadsTheLiteralOfEachForm) {
    const auto& c = GetParam();
    auto arg = parseArgument(c.text);
    EXPECT_FALSE(arg.name);
    EXPECT_EQ(arg.value, c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Forms, ArgumentSyntax, testing::Values(
    Case{"_", Omitted{}},
    Case{"\"_\"", std::string("_")},
    Case{"12", std::int16_t{12}},
    Case{"-32768", std::int16_t{-32768}},
    Case{"32768", std::int32_t{32768}},
    Case{"+40000", std::int32_t{40000}},
    Case{"3000000000", 3e9},
    Case{"3.5", 3.5},
    Case{".5", 0.5},
    Case{"5.", 5.0},
    Case{"1e-3", 1e-3},
    Case{"\"12\"", std::string("12")},
    Case{"\"\"", std::string()},
    Case{"TRUE", true},
    Case{"false", false},
    Case{"1,2,3", Point{1, 2, 3}},
    Case{"-1.5,2", Point{-1.5, 2, 0}},
    Case{"1,2,3,4", std::string("1,2,3,4")},
    Case{"1,,3", std::string("1,,3")},
    Case{"inf", std::string("inf")},
    Case{"0x1F", std::string("0x1F")},
    Case{"1e", std::string("1e")},
    Case{"Walls", std::string("Walls")},
    Case{"", std::string()},
    Case{"\"a:=b\"", std::string("a:=b")},
    Case{"x y", std::string("x y")}));

TEST(ArgumentSyntax, NamedArgumentsCarryTheirName) {
    auto arg = parseArgument("Angle:=90");
    ASSERT_TRUE(arg.name);
    EXPECT_EQ(*arg.name, "Angle");
    EXPECT_EQ(arg.value, Literal(std::int16_t{90}));
    // Only an identifier before ":=" names an argument; anything else is a plain text.
    EXPECT_FALSE(parseArgument("1 :=2").name);
    EXPECT_THROW(parseArgument("Angle:=_"), SyntaxError);
}

TEST(ArgumentSyntax, OverlongNumbersAreErrors) {
    EXPECT_THROW(parseArgument("1e999"), SyntaxError);
}

}  // namespace
}  // namespace dravix::tool
