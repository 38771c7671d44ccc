#include "platform/special_folders.h"

#include <fstream>
#include <gtest/gtest.h>

#include "temp_home.h"

namespace dravix::platform {
namespace {
namespace fs = std::filesystem;
using testing::EnvScope;
using testing::tempHome;

TEST(SpecialFolder, ApplicationDataIsTheXdgDataFolder) {
    const std::string home = tempHome().string();
    struct Case {
        std::optional<std::string> xdgData;
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data"},
        {"/srv/data/", "/srv/data"},
        {"relative/data", home + "/.local/share"},  // invalid by the XDG rules
        {std::nullopt, home + "/.local/share"},
    };
    for (const auto& c : cases) {
        EnvScope data("XDG_DATA_HOME", c.xdgData);
        EXPECT_EQ(specialFolderPath(26), c.expected) << c.xdgData.value_or("-");
        EXPECT_EQ(specialFolderPath(28), c.expected) << c.xdgData.value_or("-");
    }
}

TEST(SpecialFolder, UserFoldersFollowUserDirs) {
    const std::string home = tempHome().string();
    const fs::path config = tempHome() / "config";
    fs::create_directories(config);
    EnvScope xdgConfig("XDG_CONFIG_HOME", config.string());
    fs::remove(config / "user-dirs.dirs");
    EXPECT_EQ(specialFolderPath(5), home + "/Documents");
    EXPECT_EQ(specialFolderPath(0), home + "/Desktop");

    std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                                "XDG_DOCUMENTS_DIR=\"/data/docs\"\n";
    EXPECT_EQ(specialFolderPath(0), home + "/Schreibtisch");
    EXPECT_EQ(specialFolderPath(16), home + "/Schreibtisch");
    EXPECT_EQ(specialFolderPath(5), "/data/docs");
    EXPECT_EQ(specialFolderPath(40), home);
}

TEST(SpecialFolder, NumbersThatNameNoFolder) {
    for (std::int32_t n : {-1, 3, 10, 27, 9999, INT32_MIN, INT32_MAX})
        EXPECT_EQ(specialFolderPath(n), std::nullopt) << n;
}

}  // namespace
}  // namespace dravix::platform
