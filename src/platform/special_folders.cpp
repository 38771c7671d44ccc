#include "platform/special_folders.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/xdg_folders.h"

namespace dravix::platform {
namespace fs = std::filesystem;

namespace {

// A user folder from $XDG_CONFIG_HOME/user-dirs.dirs (lines XDG_DESKTOP_DIR="$HOME/Desktop"),
// else the usual name under home.
std::string userFolder(std::string_view key, std::string_view fallback) {
    const std::string home = homeFolder();
    std::ifstream dirs(xdgBaseFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string_view l(line);
        if (!l.starts_with(key) || l.substr(key.size(), 2) != "=\"" || !l.ends_with('"'))
            continue;
        std::string_view value = l.substr(key.size() + 2, l.size() - key.size() - 3);
        if (value.starts_with("$HOME")) {
            if (home.empty()) return {};
            return home + std::string(value.substr(5));
        }
        if (value.starts_with('/')) return std::string(value);
    }
    return home.empty() ? std::string() : home + "/" + std::string(fallback);
}

enum class Kind { Home, Base, User };

struct FolderEntry {
    std::int32_t number;  // the shell's folder number
    Kind kind;
    const char* variable;  // XDG variable or user-dirs key
    std::string_view fallback;
};

// Linux keeps no roaming/local split, so both application-data folders are the XDG data
// folder (the cache folder may be wiped at any time and holds nothing that must persist).
constexpr std::array folders{
    FolderEntry{0, Kind::User, "XDG_DESKTOP_DIR", "Desktop"},            // desktop
    FolderEntry{5, Kind::User, "XDG_DOCUMENTS_DIR", "Documents"},        // my documents
    FolderEntry{13, Kind::User, "XDG_MUSIC_DIR", "Music"},               // my music
    FolderEntry{14, Kind::User, "XDG_VIDEOS_DIR", "Videos"},             // my videos
    FolderEntry{16, Kind::User, "XDG_DESKTOP_DIR", "Desktop"},           // desktop folder
    FolderEntry{26, Kind::Base, "XDG_DATA_HOME", ".local/share"},        // roaming app data
    FolderEntry{28, Kind::Base, "XDG_DATA_HOME", ".local/share"},        // local app data
    FolderEntry{39, Kind::User, "XDG_PICTURES_DIR", "Pictures"},         // my pictures
    FolderEntry{40, Kind::Home, nullptr, ""},                            // user profile
};

}  // namespace

std::optional<std::string> specialFolderPath(std::int32_t number) {
    for (const auto& entry : folders) {
        if (entry.number != number) continue;
        std::string path;
        switch (entry.kind) {
            case Kind::Home: path = homeFolder(); break;
            case Kind::Base: path = xdgBaseFolder(entry.variable, entry.fallback); break;
            case Kind::User: path = userFolder(entry.variable, entry.fallback); break;
        }
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        if (path.empty()) return std::nullopt;
        return path;
    }
    return std::nullopt;
}

}  // namespace dravix::platform
