// The built dravix program run as a user runs it: its own settings folder, standard input from
// a text (a file, not a terminal), and what it printed to each stream and returned.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/child_process.h"

namespace dravix::tool::testing {

using Outcome = dravix::testing::ProcessResult;

// Runs argv[0] (a path, no shell) with `input` on its standard input and `env` ("NAME=value")
// over the test's environment, standard error kept apart.
inline Outcome runProcess(std::vector<std::string> argv, std::string input = {},
                          std::vector<std::string> env = {}) {
    return dravix::testing::runProcess(std::move(argv), {std::move(input), std::move(env), true});
}

class Program {
public:
    // `home` becomes DRAVIX_HOME for every run.
    explicit Program(std::filesystem::path home) : home_(std::move(home)) {}
    Outcome operator()(const std::vector<std::string>& args, const std::string& input = {}) const {
        std::vector<std::string> argv{DRAVIX_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProcess(std::move(argv), input, {"DRAVIX_HOME=" + home_.string()});
    }
    const std::filesystem::path& home() const { return home_; }

private:
    std::filesystem::path home_;
};

}  // namespace dravix::tool::testing
