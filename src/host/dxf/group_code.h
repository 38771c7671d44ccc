// What kind of value a DXF group code carries, from the format's fixed code ranges.
#pragma once
#include <cstdint>

namespace dravix::host::dxf {

enum class ValueKind : std::uint8_t { String, Real, Int16, Int32, Int64, Bool, Binary, Handle };

// Kind of the value of `code`; codes outside every range are strings.
ValueKind kindOf(int code) noexcept;

// Size of the value in binary DXF for fixed-size kinds (0 for strings and chunks).
int binarySize(ValueKind kind) noexcept;

}  // namespace dravix::host::dxf
