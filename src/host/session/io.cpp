#include "host/session/io.h"

#include "automation/utf.h"

namespace dravix::host::session {

Answer Answer::parse(std::u16string_view scripted) {
    if (scripted == u"<Esc>") return escape();
    return typed(std::u16string(scripted));
}

ScriptedInput::ScriptedInput(std::initializer_list<std::u16string_view> scripted) {
    for (auto s : scripted) push(s);
}

Answer ScriptedInput::next(std::u16string_view) {
    if (queue_.empty()) return Answer::escape();
    Answer a = std::move(queue_.front());
    queue_.pop_front();
    return a;
}

Answer TerminalInput::next(std::u16string_view) {
    std::fflush(stdout);
    std::string line;
    int c;
    bool any = false;
    while ((c = std::fgetc(in_)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!any) return Answer::escape();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "\x1b") return Answer::escape();
    return Answer::typed(automation::utf16(line));
}

void TerminalOutput::write(std::u16string_view text) {
    std::string bytes = automation::utf8(text);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out.push_back(bytes[i]);
    }
    std::fwrite(out.data(), 1, out.size(), out_);
    std::fflush(out_);
}

}  // namespace dravix::host::session
