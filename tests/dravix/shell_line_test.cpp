#include "shell_line.h"

#include "argument_syntax.h"

#include <gtest/gtest.h>

namespace dravix::tool {
namespace {

using Words = std::vector<std::string>;

TEST(ShellLine, SplitsAsTheCommandLineWouldKeepingDoubleQuotes) {
    const std::pair<const char*, Words> cases[] = {
        {"", {}},
        {"  R  12.345 2 ", {"R", "12.345", "2"}},
        {"MLayer \"Living room\"", {"MLayer", "\"Living room\""}},
        {"Text Hndl:=\"12\"", {"Text", "Hndl:=\"12\""}},
        {"x 'it''s' \"a \\\"b\\\" \\\\\"", {"x", "its", "\"a \"b\" \\\""}},
        {"\t.open 'my plan.dxf'", {".open", "my plan.dxf"}},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(splitShellLine(line), words) << line;
}

TEST(ShellLine, AQuotedNumberStaysAText) {
    auto words = splitShellLine("R \"12\"");
    EXPECT_EQ(parseArgument(words[1]).value, Literal(std::string("12")));
    EXPECT_EQ(unquoted("\"my plan.dxf\""), "my plan.dxf");
}

TEST(ShellLine, AnUnclosedQuoteIsAnError) {
    EXPECT_THROW(splitShellLine("R \"12"), SyntaxError);
    EXPECT_THROW(splitShellLine("R '12"), SyntaxError);
}

}  // namespace
}  // namespace dravix::tool
