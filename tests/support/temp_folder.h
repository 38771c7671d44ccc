// Folders of a test's own under the system's temporary one.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace dravix::testing {

// A new empty folder "<stem>-XXXXXX"; the caller removes it.
inline std::filesystem::path makeTemporaryFolder(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make the folder " + pattern);
  return pattern;
}

// A new empty folder removed with everything in it when the object goes, even when a test
// took its own rights away.
class TempFolder {
 public:
  explicit TempFolder(const std::string& stem = "dravix-test") : path_(makeTemporaryFolder(stem)) {}
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace dravix::testing
