#include "handle.h"

#include <charconv>

#include "../dxf/number_text.h"

namespace dravix::host::model {

std::optional<Handle> parseHandle(std::string_view text) noexcept { return dxf::parseHex(text); }

std::string handleText(Handle h) {
    char buf[20];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, h, 16);
    std::string s(buf, p);
    for (char& c : s)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    return s;
}

}  // namespace dravix::host::model
