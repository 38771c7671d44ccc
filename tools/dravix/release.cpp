#include "release.h"

#include <array>
#include <system_error>
#include <vector>

namespace dravix::tool {

namespace {

constexpr std::array kReleases{
    Release{16, "Dravix2004", "DravixMenu.Dravix16"},
    Release{17, "Dravix2007", "DravixMenu.Dravix17"},
    Release{18, "Dravix2011-2012-32bit", "DravixMenu.Dravix18a"},
    Release{19, "Dravix2013-64bit", "DravixMenu.Dravix19"},
};

std::filesystem::path programFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

std::span<const Release> releases() { return kReleases; }

const Release* findRelease(int number) {
    for (const auto& r : kReleases)
        if (r.number == number) return &r;
    return nullptr;
}

LibraryLookup locateLibrary(const Release& release, const std::optional<std::filesystem::path>& explicitPath) {
    LibraryLookup result;
    std::vector<std::filesystem::path> candidates;
    if (explicitPath) {
        candidates.push_back(*explicitPath);
    } else {
        const auto here = programFolder();
        std::vector<std::filesystem::path> folders{here, here / ".." / "lib" / "dravix"};
#ifdef DRAVIX_BUILD_LIBRARY_DIR
        folders.emplace_back(DRAVIX_BUILD_LIBRARY_DIR);
#endif
        const std::string stem(release.build);
        for (const auto& folder : folders)
            for (const auto& name : {"lib" + stem + ".so", stem + ".so"}) candidates.push_back(folder / name);
    }
    for (const auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) {
            result.found = std::filesystem::weakly_canonical(c, ec);
            if (ec) result.found = c;
            return result;
        }
        if (!result.tried.empty()) result.tried += ", ";
        result.tried += c.string();
    }
    return result;
}

}  // namespace dravix::tool
