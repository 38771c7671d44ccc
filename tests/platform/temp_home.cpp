#include "temp_home.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace dravix::platform::testing {
namespace fs = std::filesystem;

namespace {

class TempHome : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dravix-platform-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        path() = pattern;
        ::setenv("HOME", pattern.c_str(), 1);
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

EnvScope::EnvScope(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    if (value)
        ::setenv(name_.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

EnvScope::~EnvScope() {
    if (previous_)
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

}  // namespace dravix::platform::testing
