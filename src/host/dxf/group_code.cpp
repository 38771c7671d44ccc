#include "group_code.h"

#include <array>

namespace dravix::host::dxf {
namespace {

struct Range {
    int first, last;
    ValueKind kind;
};

// The format's code ranges; anything not listed carries a string.
constexpr std::array kRanges{
    Range{5, 5, ValueKind::Handle},       Range{10, 59, ValueKind::Real},
    Range{60, 79, ValueKind::Int16},      Range{90, 99, ValueKind::Int32},
    Range{105, 105, ValueKind::Handle},   Range{110, 149, ValueKind::Real},
    Range{160, 169, ValueKind::Int64},    Range{170, 179, ValueKind::Int16},
    Range{210, 239, ValueKind::Real},     Range{270, 289, ValueKind::Int16},
    Range{290, 299, ValueKind::Bool},     Range{310, 319, ValueKind::Binary},
    Range{320, 369, ValueKind::Handle},   Range{370, 389, ValueKind::Int16},
    Range{390, 399, ValueKind::Handle},   Range{400, 409, ValueKind::Int16},
    Range{420, 429, ValueKind::Int32},    Range{440, 459, ValueKind::Int32},
    Range{460, 469, ValueKind::Real},     Range{480, 481, ValueKind::Handle},
    Range{1004, 1004, ValueKind::Binary}, Range{1005, 1005, ValueKind::Handle},
    Range{1010, 1059, ValueKind::Real},   Range{1060, 1070, ValueKind::Int16},
    Range{1071, 1071, ValueKind::Int32},
};

constexpr int kFirstCode = -5, kLastCode = 1071;

// The ranges spread out by code, as every group read or written asks for its kind.
constexpr auto kKinds = [] {
    std::array<ValueKind, kLastCode - kFirstCode + 1> kinds{};
    kinds.fill(ValueKind::String);
    for (const Range& r : kRanges)
        for (int c = r.first; c <= r.last; ++c) kinds[static_cast<std::size_t>(c - kFirstCode)] = r.kind;
    return kinds;
}();

}  // namespace

ValueKind kindOf(int code) noexcept {
    if (code < kFirstCode || code > kLastCode) return ValueKind::String;
    return kKinds[static_cast<std::size_t>(code - kFirstCode)];
}

int binarySize(ValueKind kind) noexcept {
    switch (kind) {
        case ValueKind::Real: return 8;
        case ValueKind::Int16: return 2;
        case ValueKind::Int32: return 4;
        case ValueKind::Int64: return 8;
        case ValueKind::Bool: return 1;
        default: return 0;
    }
}

}  // namespace dravix::host::dxf
