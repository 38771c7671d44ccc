// Writing records as DXF: untouched groups byte for byte, changed ones formatted anew.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "record.h"

namespace dravix::host::dxf {

// Appends the group in `out` spelled as `to` asks; `from` is how the store spells it.
void writeGroup(std::string& out, const Store& store, const Group& g, const Format& to);

// Writes `bytes` to `target` through a temporary file beside it and a rename, so a failed
// save leaves the old file whole. Throws std::system_error.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace dravix::host::dxf
