#include "argument_syntax.h"

#include <gtest/gtest.h>

namespace dravix::tool {
namespace {

struct Case {
    const char* text;
    bool quoted;
    Literal expected;
};

class ArgumentSyntax : public testing::TestWithParam<Case> {};

TEST_P(ArgumentSyntax, ReadsTheLiteralOfEachForm) {
    const auto& c = GetParam();
    auto arg = parseArgument(c.text, c.quoted);
    EXPECT_FALSE(arg.name);
    EXPECT_EQ(arg.value, c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Forms, ArgumentSyntax, testing::Values(
    Case{"_", false, Omitted{}},
    Case{"_", true, std::string("_")},
    Case{"12", false, std::int16_t{12}},
    Case{"-32768", false, std::int16_t{-32768}},
    Case{"32768", false, std::int32_t{32768}},
    Case{"+40000", false, std::int32_t{40000}},
    Case{"3000000000", false, 3e9},
    Case{"3.5", false, 3.5},
    Case{".5", false, 0.5},
    Case{"5.", false, 5.0},
    Case{"1e-3", false, 1e-3},
    Case{"12", true, std::string("12")},
    Case{"\"12\"", false, std::string("12")},
    Case{"\"\"", false, std::string()},
    Case{"TRUE", false, true},
    Case{"false", false, false},
    Case{"1,2,3", false, Point{1, 2, 3}},
    Case{"-1.5,2", false, Point{-1.5, 2, 0}},
    Case{"1,2,3,4", false, std::string("1,2,3,4")},
    Case{"1,,3", false, std::string("1,,3")},
    Case{"inf", false, std::string("inf")},
    Case{"0x1F", false, std::string("0x1F")},
    Case{"1e", false, std::string("1e")},
    Case{"Walls", false, std::string("Walls")},
    Case{"", false, std::string()},
    Case{"a:=b", true, std::string("a:=b")},
    Case{"x y", false, std::string("x y")}));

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
