// Child processes run as a user runs them (no shell): standard input from a text, what they
// printed and how they exited.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_contents.h"
#include "support/temp_folder.h"

extern char** environ;

namespace dravix::testing {

// A finished child process: its exit status (-1 when it did not run or exit normally) and what
// it wrote.
struct ProcessResult {
  int status = -1;
  std::string output;  // standard output, with standard error unless that was kept apart
  std::string errors;  // standard error, when kept apart
};

struct RunOptions {
  std::string input;                // standard input, a file (never a terminal)
  std::vector<std::string> env;     // "NAME=value" over the test process's environment
  bool errorsApart = false;         // standard error to `errors` instead of into `output`
};

// Runs argv[0] (a path) with argv. The streams go through files, so no pipe can fill up and
// block either side.
inline ProcessResult runProcess(std::vector<std::string> argv, const RunOptions& options = {}) {
  const TempFolder streams("dravix-test-run");
  const auto in = streams / "stdin", out = streams / "stdout", err = streams / "stderr";
  std::ofstream(in, std::ios::binary) << options.input;

  const auto nameOf = [](std::string_view var) { return var.substr(0, var.find('=')); };
  std::vector<std::string> env = options.env;
  for (char** e = environ; *e; ++e) {
    const std::string_view var(*e);
    const auto overrides = [&](const std::string& x) { return nameOf(x) == nameOf(var); };
    if (std::none_of(options.env.begin(), options.env.end(), overrides)) env.emplace_back(var);
  }
  const auto pointers = [](std::vector<std::string>& v) {
    std::vector<char*> p;
    for (auto& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
  };
  auto argp = pointers(argv), envp = pointers(env);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (options.errorsApart)
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  else
    posix_spawn_file_actions_adddup2(&files, 1, 2);
  ProcessResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, argp[0], &files, nullptr, argp.data(), envp.data()) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&files);
  result.output = slurp(out);
  if (options.errorsApart) result.errors = slurp(err);
  return result;
}

}  // namespace dravix::testing
