// The program's command line: which command to run, with its options, method and arguments.
#pragma once

#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "commands.h"

namespace dravix::tool {

enum class Command { RoundTrip, Call, Shell, Register, Unregister, List, Help };

struct CommandLine {
    Command command = Command::Help;
    Options options;
    std::string method;                  // Call only
    std::vector<std::string> arguments;  // Call only, as written
    std::string help;                    // Help only: the text to show
};

// Reads `args` (without the program name). Options may stand before the command, after it,
// or between the method and its arguments; "--" ends them. When the line asks for help or is
// wrong, the parser's text goes to `out` or `err` and the exit status is returned instead.
std::variant<CommandLine, int> parseCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                                std::ostream& err);

}  // namespace dravix::tool
