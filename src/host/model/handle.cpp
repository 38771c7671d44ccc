#include "handle.h"

#include <charconv>

namespace dravix::host::model {

std::optional<Handle> parseHandle(std::string_view text) noexcept {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty() || text.size() > 16) return std::nullopt;
    // By hand: reading a drawing parses a handle or two for every record.
    Handle h = 0;
    for (char c : text) {
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else return std::nullopt;
        h = h << 4 | d;
    }
    return h;
}

std::string handleText(Handle h) {
    char buf[20];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, h, 16);
    std::string s(buf, p);
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    return s;
}

}  // namespace dravix::host::model
