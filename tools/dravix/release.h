// Which library build belongs to a host release, and where its file is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "builds/build_table.h"

namespace dravix::tool {

// "DravixMenu.Dravix17": the programmatic identifier of the build's class.
std::string progIdOf(const builds::BuildRow& build);

// Where the build's library is: `explicitPath` when given, else the first existing file among
// the program's own folder, ../lib and ../lib/dravix beside it.
// When none exists, `found` is empty and `tried` lists the candidates for the error message.
struct LibraryLookup {
    std::optional<std::filesystem::path> found;
    std::string tried;
};
LibraryLookup locateLibrary(const builds::BuildRow& build,
                            const std::optional<std::filesystem::path>& explicitPath);

}  // namespace dravix::tool
