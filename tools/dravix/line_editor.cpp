#include "line_editor.h"

#include <editline/readline.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace dravix::tool {

namespace {

// The history that stays between sessions; older lines are dropped.
constexpr int kHistoryLines = 1000;

std::optional<std::string> readPlainLine(std::FILE* in) {
    char* got = nullptr;
    std::size_t capacity = 0;
    const ssize_t n = ::getline(&got, &capacity, in);
    std::unique_ptr<char, decltype(&std::free)> owned(got, &std::free);
    if (n < 0) return std::nullopt;
    std::string line(got, static_cast<std::size_t>(n));
    for (const char end : {'\n', '\r'})
        if (!line.empty() && line.back() == end) line.pop_back();
    return line;
}

}  // namespace

LineEditor::LineEditor() : editing_(isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (!editing_) return;
    // The editor counts characters of the terminal's encoding, not bytes.
    std::setlocale(LC_CTYPE, "");
    rl_readline_name = "dravix";
    using_history();
    stifle_history(kHistoryLines);
}

std::optional<std::string> LineEditor::read(std::string_view prompt) {
    std::fflush(stdout);
    if (!editing_) return readPlainLine(stdin);
    const std::string shown(prompt);
    std::unique_ptr<char, decltype(&std::free)> got(readline(shown.c_str()), &std::free);
    if (!got) {
        // Ctrl-D leaves the cursor after the prompt.
        std::fputc('\n', stdout);
        return std::nullopt;
    }
    return std::string(got.get());
}

void LineEditor::remember(const std::string& line) {
    if (!editing_ || line.empty()) return;
    add_history(line.c_str());
    if (historyFile_) write_history(historyFile_->c_str());
}

void LineEditor::keepHistoryIn(std::filesystem::path file) {
    if (!editing_) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    read_history(file.c_str());
    historyFile_ = std::move(file);
}

}  // namespace dravix::tool
