// What hosted tests share outside the library: temporary folders, child processes with their
// output, and checks of saved drawings by ezdxf under Debian's own interpreter.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace dravix::testing {

// A finished child process: its exit status and everything it wrote to stdout and stderr.
struct ProcessResult {
  int status = -1;
  std::string output;
};

inline std::filesystem::path makeTemporaryFolder(const char* stem) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs argv[0] (a path) with argv, in the test process's environment, stdin from /dev/null.
inline ProcessResult runProcess(const std::vector<std::string>& args) {
  namespace fs = std::filesystem;
  const fs::path out = makeTemporaryFolder("dravix-test-run") / "output";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  ProcessResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  result.output = slurp(out);
  std::error_code ec;
  fs::remove_all(out.parent_path(), ec);
  return result;
}

// Debian's own interpreter, which has python3-ezdxf.
inline constexpr const char* kPython = "/usr/bin/python3";
inline bool haveEzdxf() {
  static const bool present = runProcess({kPython, "-c", "import ezdxf"}).status == 0;
  return present;
}

// Runs `body` after `preamble`, which reads `dxf` with ezdxf into `doc` and `msp`; the body
// asserts. Success, or the script's output as the failure message.
inline ::testing::AssertionResult ezdxfScript(const std::filesystem::path& dxf,
                                              const std::string& preamble,
                                              const std::string& body) {
  const std::filesystem::path script = dxf.parent_path() / "check.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "msp = doc.modelspace()\n"
                        << preamble << body << "\n";
  const ProcessResult r = runProcess({kPython, script.string(), dxf.string()});
  if (r.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "ezdxf check of " << dxf << " failed:\n" << r.output;
}

}  // namespace dravix::testing
