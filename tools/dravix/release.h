// The host releases dravix can play, each with the library build that belongs to it.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dravix::tool {

struct Release {
    int number;                 // host object-model release, 16..19
    std::string_view build;     // deliverable name, the stem of the library file
    std::string_view progId;    // programmatic identifier of the build's class
};

std::span<const Release> releases();
const Release* findRelease(int number);

// Where the build's library is: `explicit` when given, else the first existing file among the
// program's own folder, ../lib/dravix beside it, and the build tree's builds folder.
// Returns the candidates tried when none exists, for the error message.
struct LibraryLookup {
    std::optional<std::filesystem::path> found;
    std::string tried;
};
LibraryLookup locateLibrary(const Release& release, const std::optional<std::filesystem::path>& explicitPath);

}  // namespace dravix::tool
