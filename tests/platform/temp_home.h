// Test support: every test process runs in a temporary home of its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace dravix::platform::testing {

// The temporary folder DRAVIX_HOME, HOME and the XDG folders point into for this process.
const std::filesystem::path& tempHome();

// Sets (or, with nullopt, unsets) an environment variable for the scope's life.
class EnvScope {
public:
    EnvScope(std::string name, std::optional<std::string> value);
    ~EnvScope();
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace dravix::platform::testing
