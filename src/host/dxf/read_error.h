// The error of malformed input: names the file and the line (ASCII) or byte offset (binary).
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace dravix::host::dxf {

class ReadError : public std::runtime_error {
public:
    enum class Where { Line, Byte, None };
    ReadError(std::string file, Where where, std::uint64_t position, const std::string& what);
    const std::string& file() const noexcept { return file_; }
    Where where() const noexcept { return where_; }
    std::uint64_t position() const noexcept { return position_; }
    // The reason alone, without file and position.
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string file_;
    Where where_;
    std::uint64_t position_;
    std::string reason_;
};

}  // namespace dravix::host::dxf
