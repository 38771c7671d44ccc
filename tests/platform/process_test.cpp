#include "platform/process.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include "temp_home.h"

namespace dravix::platform {
namespace {
namespace fs = std::filesystem;

TEST(Process, ArgumentsReachTheProgramUninterpreted) {
    // A shell would run the second command; posix_spawn passes the text as one file name.
    const fs::path target = testing::tempHome() / "a; touch injected";
    SpawnLauncher launcher;
    const LaunchResult r = launcher.launch({"touch", target.string()});
    ASSERT_TRUE(r) << r.error;
    for (int i = 0; i < 500 && !fs::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists("injected"));
}

TEST(Process, FailuresAreClearErrors) {
    SpawnLauncher launcher;
    const LaunchResult missing = launcher.launch({"dravix-no-such-program", "x"});
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("dravix-no-such-program"), std::string::npos) << missing.error;
    EXPECT_FALSE(launcher.launch({}));
}

}  // namespace
}  // namespace dravix::platform
