// The names the DXF and entity tests know the shared test support by, with the DXF fixtures.
#pragma once

// Targets that name the source tree the older way still find it.
#if !defined(DRAVIX_TEST_SOURCE_DIR) && defined(DRAVIX_SOURCE_DIR)
#define DRAVIX_TEST_SOURCE_DIR DRAVIX_SOURCE_DIR
#endif

#include <iostream>
#include <string>
#include <vector>

#include "../support/file_contents.h"
#include "../support/source_tree.h"
#include "../support/temp_folder.h"

#if __has_include("support/child_process.h")
#include "support/child_process.h"
#include "support/ezdxf.h"
#else
// A target without the test support on its include path runs programs with this alone.
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace dravix::test {

namespace fs = std::filesystem;

using dravix::testing::sharedDir;
using dravix::testing::slurp;
using dravix::testing::sourceDir;
using TempDir = dravix::testing::TempFolder;

inline fs::path fixtureDir() { return sourceDir() / "tests" / "fixtures" / "dxf"; }

#if __has_include("support/child_process.h")
using dravix::testing::haveEzdxf;
using dravix::testing::kPython;

// Runs a program (no shell) and gives its exit status, -1 when it could not run; what it
// printed goes to the test's output.
inline int run(std::vector<std::string> args) {
    const dravix::testing::ProcessResult r = dravix::testing::runProcess(std::move(args));
    std::cout << r.output;
    return r.status;
}
#else
inline constexpr const char* kPython = "/usr/bin/python3";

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
#endif

}  // namespace dravix::test
