// What the host was asked to do to files and views, in order, for tests and the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dravix::host::session {

enum class LogKind : std::uint8_t { Open, Save, SaveAs, Close, Purge, Regen, ZoomExtents,
                                   ZoomWindow, Command, Process, Unload, Reload };

struct LogEntry {
    LogKind kind;
    std::u16string text;     // file name, command string, process command line, block name
    std::int32_t value = 0;  // save-as type, close flag (1 saves), regen mode
    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class CallLog {
public:
    void add(LogKind kind, std::u16string text = {}, std::int32_t value = 0) {
        entries_.push_back({kind, std::move(text), value});
    }
    const std::vector<LogEntry>& entries() const noexcept { return entries_; }
    std::vector<LogEntry> of(LogKind kind) const {
        std::vector<LogEntry> out;
        for (const auto& e : entries_)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    void clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

}  // namespace dravix::host::session
