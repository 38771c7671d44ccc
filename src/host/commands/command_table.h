// The commands this host's command line knows, each with the questions it asks.
#pragma once

#include "host/commands/answers.h"
#include "host/commands/command_line.h"

#include <span>

namespace dravix::host::commands {

struct Run {
    Document& doc;
    Answers& answers;
    CommandLine& line;
};

struct CommandSpec {
    std::u16string_view name;  // the English name, upper case
    bool changesDrawing;       // the drawing is kept before it runs, for undo
    void (*run)(Run&);
};

std::span<const CommandSpec> commandTable() noexcept;
// By name without regard to case; "_" (English name), "." (built-in) and "-" (no dialog)
// may stand before it. Nullptr for an unknown command.
const CommandSpec* findCommand(std::u16string_view typed);

void explodeCommand(Run& run);
void dimLinearCommand(Run& run);

}  // namespace dravix::host::commands
