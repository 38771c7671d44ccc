// Where a test finds the source tree and the shared fixtures beside it.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace dravix::testing {

inline std::filesystem::path sourceDir() { return DRAVIX_TEST_SOURCE_DIR; }

// $DRAVIX_SHARED when set, else the shared folder that stands beside the checkout (as it does
// in CI, which sets nothing).
inline std::filesystem::path sharedDir() {
  if (const char* s = std::getenv("DRAVIX_SHARED"); s && *s) return s;
  return sourceDir() / ".." / "shared";
}

}  // namespace dravix::testing
