// The built dravix program run as a user runs it: its own settings folder, standard input from
// a text (a pipe, not a terminal), and what it printed and returned.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dravix::tool::testing {

struct Outcome {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs argv[0] (a path, no shell) with `input` on its standard input, keeping its streams in
// files under `folder`.
Outcome runProcess(std::vector<std::string> argv, const std::filesystem::path& folder,
               const std::string& input = {}, const std::vector<std::string>& extraEnv = {});

class Program {
public:
    // `home` becomes DRAVIX_HOME for every run.
    explicit Program(std::filesystem::path home) : home_(std::move(home)) {}
    Outcome operator()(const std::vector<std::string>& args, const std::string& input = {}) const;
    const std::filesystem::path& home() const { return home_; }

private:
    std::filesystem::path home_;
};

}  // namespace dravix::tool::testing
