// Reading what the user types: with line editing and history (libedit) when both ends are a
// terminal, as plain lines otherwise (a pipe or a file of commands).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dravix::tool {

class LineEditor {
public:
    LineEditor();
    // True when lines are edited at a terminal; otherwise they are read as they come and the
    // caller echoes them, so a transcript shows what was answered.
    bool editing() const noexcept { return editing_; }
    // The next line, shown after `prompt` when editing; nullopt at the end of input.
    std::optional<std::string> read(std::string_view prompt);
    // Adds a line to the history that the up arrow walks.
    void remember(const std::string& line);
    // Keeps the history in `file` from now on: loads it, and rewrites it after each line
    // remembered, so an interrupted session loses nothing.
    void keepHistoryIn(std::filesystem::path file);

private:
    bool editing_;
    std::optional<std::filesystem::path> historyFile_;
};

}  // namespace dravix::tool
