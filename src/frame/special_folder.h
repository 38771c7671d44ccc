// SpecialFolder: the path of a shell special folder by its number (26: the user's roaming
// application data). An internal function of the library, not a method of the interface.
#pragma once

#include <cstdint>
#include <string>

namespace dravix::frame {

// The folder's path, unchanged; error 513 (source "SpecialFolder", "The folder path could not
// be detected") when the number names no folder or the folder has no path.
std::u16string specialFolder(std::int32_t number);

}  // namespace dravix::frame
