// First stage of reading: the file's bytes as a sequence of groups (code, value span).
// The ASCII scanner works on line pairs, the binary one on typed values; both report where
// each group starts (line number or byte offset) so later stages can name it in errors.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "group.h"
#include "read_error.h"

namespace dravix::host::dxf {

struct ScannedGroup {
    Group group;
    std::uint64_t position = 0;  // line of the code (ASCII, from 1) or byte offset (binary)
};

class AsciiScanner {
public:
    AsciiScanner(std::string_view bytes, std::size_t start, const std::string& file)
        : bytes_(bytes), pos_(start), file_(file) {}
    // False at the end of the bytes; throws ReadError on a broken group.
    bool next(ScannedGroup& out);
    std::size_t offset() const noexcept { return pos_; }
    std::uint64_t line() const noexcept { return line_; }
    ReadError::Where where() const noexcept { return ReadError::Where::Line; }

private:
    std::string_view bytes_;
    std::size_t pos_;
    std::uint64_t line_ = 1;
    const std::string& file_;
};

class BinaryScanner {
public:
    // `shortCodes`: one-byte group codes as binary R12 files have them.
    BinaryScanner(std::string_view bytes, std::size_t start, bool shortCodes, const std::string& file)
        : bytes_(bytes), pos_(start), shortCodes_(shortCodes), file_(file) {}
    bool next(ScannedGroup& out);
    std::size_t offset() const noexcept { return pos_; }
    ReadError::Where where() const noexcept { return ReadError::Where::Byte; }

private:
    std::string_view bytes_;
    std::size_t pos_;
    bool shortCodes_;
    const std::string& file_;
};

inline constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

}  // namespace dravix::host::dxf
