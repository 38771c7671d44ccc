#include "handle.h"

#include <charconv>

namespace dravix::host::model {

std::optional<Handle> parseHandle(std::string_view text) noexcept {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    if (text.empty() || text.size() > 16) return std::nullopt;
    Handle h = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), h, 16);
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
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
