// Splitting a line typed in `dravix shell` into words, the way the command line would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravix::tool {

// Words are separated by blanks. Double-quoted parts keep their quotes, so an argument
// written "12" stays a text exactly as it does on the command line; inside them a backslash
// escapes " or itself. Single-quoted parts are taken literally without their quotes.
// Throws SyntaxError (argument_syntax.h) for an unclosed quote.
std::vector<std::string> splitShellLine(std::string_view line);

// A word without the double quotes that wrap all of it (for file names).
std::string unquoted(std::string_view word);

}  // namespace dravix::tool
