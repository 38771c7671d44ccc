// Files and processes the DXF tests share: fixture folders, whole-file reads, ezdxf runs.
#pragma once
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace dravix::test {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline fs::path sourceDir() { return DRAVIX_SOURCE_DIR; }
inline fs::path fixtureDir() { return sourceDir() / "tests" / "fixtures" / "dxf"; }
inline fs::path sharedDir() {
    if (const char* s = std::getenv("DRAVIX_SHARED")) return s;
    return sourceDir() / ".." / "shared";
}

// Debian's own python, which has python3-ezdxf (the first python3 on PATH may not).
inline const char* kPython = "/usr/bin/python3";

// Runs a program (no shell) and returns its exit status, -1 when it could not run.
inline int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool haveEzdxf() { return run({kPython, "-c", "import ezdxf"}) == 0; }

// A fresh folder under the system's temporary one, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& stem) {
        std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const noexcept { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

}  // namespace dravix::test
