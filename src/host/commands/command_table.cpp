#include "host/commands/command_table.h"

#include "host/api/host_errors.h"

namespace dravix::host::commands {

namespace {

// "Enter the number of operations to undo <1>": Enter is one.
void undoCommand(Run& run) {
    std::u16string a = run.answers.next(u"Enter the number of operations to undo");
    std::size_t steps = 1;
    if (!a.empty()) {
        auto n = readNumber(a);
        if (!n || *n < 1 || *n != static_cast<double>(static_cast<std::size_t>(*n)))
            throw api::hostError(api::HostFailure::InvalidInput, u"UNDO takes a number of operations: " + a);
        steps = static_cast<std::size_t>(*n);
    }
    run.line.undo(run.doc, steps);
}

// Commands that only open a dialog or redraw: the call log has them, the drawing stays.
void viewOnly(Run&) {}

constexpr CommandSpec kCommands[] = {
    {u"EXPLODE", true, explodeCommand},
    {u"DIMLINEAR", true, dimLinearCommand},
    {u"UNDO", false, undoCommand},
    {u"IMPORT", false, viewOnly},  // the import dialog
    {u"REGEN", false, viewOnly},
};

}  // namespace

std::span<const CommandSpec> commandTable() noexcept { return kCommands; }

const CommandSpec* findCommand(std::u16string_view typed) {
    while (!typed.empty() && (typed.front() == u'_' || typed.front() == u'.' || typed.front() == u'-'))
        typed.remove_prefix(1);
    std::u16string name = upperAscii(typed);
    for (const auto& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace dravix::host::commands
