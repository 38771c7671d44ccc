// How a DXF file is spelled: ASCII or binary, version, line ends, code alignment.
#pragma once
#include <string>
#include <string_view>

namespace dravix::host::dxf {

struct Format {
    bool binary = false;
    std::string version = "AC1009";  // $ACADVER
    std::string codepage = "ANSI_1252";  // $DWGCODEPAGE
    bool crlf = false;        // ASCII line ends of new lines
    bool alignCodes = true;   // codes right-aligned to three columns ("  0")

    bool utf8() const noexcept { return version >= "AC1021"; }
    // Binary R12 files use one-byte group codes (255 escapes a two-byte code).
    bool shortCodes() const noexcept { return version <= "AC1009"; }
};

// The versions this host reads and writes: AC1009 and AC1012 to AC1032.
bool supportedVersion(std::string_view version) noexcept;

}  // namespace dravix::host::dxf
