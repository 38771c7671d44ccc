// Test support: every test process runs in a temporary home of its own.
#pragma once

#include <filesystem>

#include "support/env_scope.h"

namespace dravix::platform::testing {

// The temporary folder DRAVIX_HOME, HOME and the XDG folders point into for this process.
const std::filesystem::path& tempHome();

using dravix::testing::EnvScope;

}  // namespace dravix::platform::testing
