// Handles: hexadecimal text in the file, a 64-bit number in memory.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dravix::host::model {

using Handle = std::uint64_t;  // 0 is no handle

std::optional<Handle> parseHandle(std::string_view text) noexcept;  // nullopt when not hex
std::string handleText(Handle h);  // upper case, no leading zeros

}  // namespace dravix::host::model
