#include "temp_home.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/temp_folder.h"

namespace dravix::platform::testing {
namespace fs = std::filesystem;

namespace {

class TempHome : public ::testing::Environment {
public:
    void SetUp() override {
        path() = dravix::testing::makeTemporaryFolder("dravix-platform");
        ::setenv("HOME", path().c_str(), 1);
        ::setenv("DRAVIX_HOME", (path() / "store").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path() / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (path() / "data").c_str(), 1);
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) ::unsetenv(name);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(path(), ignored);
    }
    static fs::path& path() {
        static fs::path p;
        return p;
    }
};

// gtest owns registered environments.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TempHome);

}  // namespace

const fs::path& tempHome() { return TempHome::path(); }

}  // namespace dravix::platform::testing
