#include "scanner.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "group_code.h"
#include "number_text.h"

namespace dravix::host::dxf {
namespace {

constexpr int kMinCode = -5;
constexpr int kMaxCode = 1071;

// The code of a code line: blanks, an optional sign and digits. Most lines are "  0" or "330",
// so those are read here without the general integer parse.
std::optional<int> codeOf(std::string_view line) {
    std::size_t i = 0, end = line.size();
    while (i < end && line[i] == ' ') ++i;
    while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\r')) --end;
    bool negative = i < end && line[i] == '-';
    std::size_t first = i + (negative ? 1 : 0);
    if (end > first && end - first <= 4) {
        int v = 0;
        std::size_t k = first;
        for (; k < end && line[k] >= '0' && line[k] <= '9'; ++k) v = v * 10 + (line[k] - '0');
        if (k == end) return negative ? -v : v;
    }
    if (line.find('.') != std::string_view::npos) return std::nullopt;
    auto v = parseInteger(line);
    if (!v || *v < kMinCode || *v > kMaxCode) return std::nullopt;
    return static_cast<int>(*v);
}

// The line end at or after `from`: most lines are short, so a plain loop finds it before a
// library search would have started.
std::size_t lineEnd(std::string_view bytes, std::size_t from) noexcept {
    std::size_t stop = std::min(bytes.size(), from + 16);
    for (std::size_t i = from; i < stop; ++i)
        if (bytes[i] == '\n') return i;
    return stop == bytes.size() ? std::string_view::npos : bytes.find('\n', stop);
}

}  // namespace

bool AsciiScanner::next(ScannedGroup& out) {
    if (pos_ >= bytes_.size()) return false;
    const std::size_t codeStart = pos_;
    std::size_t nl = lineEnd(bytes_, pos_);
    if (nl == std::string_view::npos)
        throw ReadError(file_, where(), line_, "the file ends inside a group (no value after the code)");
    std::string_view codeLine = bytes_.substr(pos_, nl - pos_);
    auto code = codeOf(codeLine);
    if (!code || *code < kMinCode || *code > kMaxCode)
        throw ReadError(file_, where(), line_, "not a group code: \"" + std::string(codeLine.substr(0, 40)) + "\"");
    const std::size_t valueStart = nl + 1;
    if (valueStart - codeStart > 255)
        throw ReadError(file_, where(), line_, "group code line too long");
    if (valueStart > bytes_.size() || (valueStart == bytes_.size()))
        throw ReadError(file_, where(), line_ + 1, "the file ends before the value of group " + std::to_string(*code));
    if (valueStart > 0xFFFFFFFFu) throw ReadError(file_, where(), line_, "file too large (over 4 GiB)");
    std::size_t end = lineEnd(bytes_, valueStart);
    std::size_t valueEnd, suffix;
    if (end == std::string_view::npos) {
        valueEnd = bytes_.size();
        suffix = 0;
        pos_ = bytes_.size();
    } else {
        valueEnd = end;
        suffix = 1;
        pos_ = end + 1;
    }
    if (valueEnd > valueStart && bytes_[valueEnd - 1] == '\r') {
        --valueEnd;
        ++suffix;
    }
    out.group.code = static_cast<std::int16_t>(*code);
    out.group.prefix = static_cast<std::uint8_t>(valueStart - codeStart);
    out.group.bits = static_cast<std::uint8_t>(suffix << 1);
    out.group.offset = static_cast<std::uint32_t>(valueStart);
    out.group.length = static_cast<std::uint32_t>(valueEnd - valueStart);
    out.position = line_;
    line_ += 2;
    return true;
}

bool BinaryScanner::next(ScannedGroup& out) {
    if (pos_ >= bytes_.size()) return false;
    const std::size_t start = pos_;
    auto byte = [&](std::size_t at) -> unsigned {
        if (at >= bytes_.size())
            throw ReadError(file_, where(), start, "the binary file ends inside a group");
        return static_cast<unsigned char>(bytes_[at]);
    };
    int code;
    std::size_t p = pos_;
    if (shortCodes_) {
        unsigned c = byte(p++);
        if (c == 255) {
            code = static_cast<std::int16_t>(byte(p) | (byte(p + 1) << 8));
            p += 2;
        } else {
            code = static_cast<int>(c);
        }
    } else {
        code = static_cast<std::int16_t>(byte(p) | (byte(p + 1) << 8));
        p += 2;
    }
    if (code < kMinCode || code > kMaxCode)
        throw ReadError(file_, where(), start, "not a group code: " + std::to_string(code));
    if (start > 0xFFFFFFF0u) throw ReadError(file_, where(), start, "file too large (over 4 GiB)");
    ValueKind kind = kindOf(code);
    std::size_t valueStart = p, length = 0, suffix = 0;
    if (kind == ValueKind::Binary) {
        length = byte(p);
        valueStart = p + 1;
        if (length) byte(valueStart + length - 1);
    } else if (int size = binarySize(kind)) {
        length = static_cast<std::size_t>(size);
        byte(p + length - 1);
    } else {
        const void* nul = std::memchr(bytes_.data() + p, 0, bytes_.size() - p);
        if (!nul) throw ReadError(file_, where(), start, "the binary file ends inside a string");
        length = static_cast<const char*>(nul) - (bytes_.data() + p);
        suffix = 1;
    }
    out.group.code = static_cast<std::int16_t>(code);
    out.group.prefix = static_cast<std::uint8_t>(valueStart - start);
    out.group.bits = static_cast<std::uint8_t>(Group::kBinary | (suffix << 1));
    out.group.offset = static_cast<std::uint32_t>(valueStart);
    out.group.length = static_cast<std::uint32_t>(length);
    out.position = start;
    pos_ = valueStart + length + suffix;
    return true;
}

}  // namespace dravix::host::dxf
