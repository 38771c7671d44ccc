#include "platform/xdg_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace dravix::platform {

std::string environmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string homeFolder() {
    if (auto home = environmentValue("HOME"); !home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string xdgBaseFolder(const char* variable, std::string_view fallback) {
    if (auto value = environmentValue(variable); value.starts_with('/')) return value;
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/" + std::string(fallback);
}

}  // namespace dravix::platform
