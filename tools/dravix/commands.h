// The program's commands, each run from parsed options; each returns the exit status.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dravix::tool {

struct Options {
    int release = 17;
    std::optional<std::filesystem::path> library;
    std::vector<std::filesystem::path> open;
    std::vector<std::string> answers;
    bool save = false;
    std::optional<std::filesystem::path> saveAs;
};

// Opens the drawings, calls `method` with `args` written as on the command line, shows the
// transcript, the result and what the call wrote back, and saves when asked and it succeeded.
int runCall(const Options& options, const std::string& method, const std::vector<std::string>& args);
// Opens the drawings and saves them: the plain round trip.
int runRoundTrip(const Options& options);
// Calls typed one per line on one host; `files` are opened first.
int runShell(const Options& options);
int runRegister(const Options& options, bool unregister);
// The interface's methods with their dispatch identifiers and parameters.
int runList(const Options& options);

}  // namespace dravix::tool
