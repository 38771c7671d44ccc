#include "release.h"

#include <system_error>
#include <vector>

namespace dravix::tool {

namespace {

std::filesystem::path programFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

std::string progIdOf(const builds::BuildRow& build) {
    return std::string(builds::kTypeLibraryName) + "." + std::string(build.className);
}

LibraryLookup locateLibrary(const builds::BuildRow& build,
                            const std::optional<std::filesystem::path>& explicitPath) {
    LibraryLookup result;
    std::vector<std::filesystem::path> candidates;
    if (explicitPath) {
        candidates.push_back(*explicitPath);
    } else {
        const auto here = programFolder();
        // The build tree puts the program in bin/ and the builds in lib/; an installation may
        // keep them in lib/dravix/.
        const std::filesystem::path folders[] = {here, here / ".." / "lib", here / ".." / "lib" / "dravix"};
        const std::string stem(build.deliverable);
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
