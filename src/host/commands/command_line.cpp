#include "host/commands/command_line.h"

#include "host/api/host_errors.h"
#include "host/commands/command_table.h"

namespace dravix::host::commands {

namespace {
// Enough for any probe that explodes and undoes, without keeping every drawing of a session.
constexpr std::size_t kUndoDepth = 16;
}  // namespace

void CommandLine::run(Document& doc, std::u16string_view text) {
    Answers answers(text);
    while (!answers.empty()) {
        std::u16string name = answers.next(u"Command");
        if (name.empty()) continue;  // Enter at an empty command line
        const CommandSpec* spec = findCommand(name);
        if (!spec) throw api::hostError(api::HostFailure::InvalidInput, u"Unknown command \"" + name + u"\"");
        if (!spec->changesDrawing) {
            Run r{doc, answers, *this};
            spec->run(r);
            continue;
        }
        std::string before = doc.drawing().toBytes();
        try {
            Run r{doc, answers, *this};
            spec->run(r);
        } catch (...) {
            doc.replaceDrawing(model::Drawing::fromBytes(std::move(before), doc.drawing().name()));
            throw;
        }
        history_.push_back(std::move(before));
        if (history_.size() > kUndoDepth) history_.erase(history_.begin());
    }
}

std::size_t CommandLine::undo(Document& doc, std::size_t steps) {
    std::size_t done = 0;
    std::string back;
    while (done < steps && !history_.empty()) {
        back = std::move(history_.back());
        history_.pop_back();
        ++done;
    }
    if (done) doc.replaceDrawing(model::Drawing::fromBytes(std::move(back), doc.drawing().name()));
    return done;
}

}  // namespace dravix::host::commands
