// Writing records as DXF: untouched groups byte for byte, changed ones formatted anew.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "format.h"
#include "record.h"
#include "text_codec.h"

namespace dravix::host::dxf {

class Writer {
public:
    // Groups of `from` written as `to` asks (ASCII or binary, version, code page).
    Writer(const Store& from, Format to);
    void group(std::string& out, const Group& g) const;
    // A group whose value text is given (in the source store's spelling).
    void group(std::string& out, int code, std::string_view text) const;
    void record(std::string& out, const Record& r) const;
    const Format& format() const noexcept { return to_; }
    // True when untouched groups can be copied as their bytes.
    bool verbatim() const noexcept { return verbatim_; }

private:
    void formatted(std::string& out, int code, std::string_view text) const;
    const Store& from_;
    Format to_;
    TextCodec codec_;
    bool verbatim_;
    bool recode_;
};

// The start of a binary file, written before its first group.
std::string_view binarySentinel() noexcept;

// Writes `bytes` to `target` through a temporary file beside it and a rename, so a failed
// save leaves the old file whole. Throws std::system_error.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace dravix::host::dxf
