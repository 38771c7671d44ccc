#include "program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string_view>
#include <fstream>
#include <sstream>

extern char** environ;

namespace dravix::tool::testing {

namespace {

std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

Outcome runProcess(std::vector<std::string> argv, const std::filesystem::path& folder, const std::string& input,
               const std::vector<std::string>& extraEnv) {
    // The streams go through files: no pipe can fill up and block.
    const auto in = folder / "stdin.txt", out = folder / "stdout.txt", err = folder / "stderr.txt";
    std::ofstream(in, std::ios::binary) << input;

    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string_view var(*e);
        const auto overridden = [&](const std::string& x) { return var.substr(0, var.find('=')) == x.substr(0, x.find('=')); };
        if (std::none_of(extraEnv.begin(), extraEnv.end(), overridden)) env.emplace_back(var);
    }
    auto pointers = [](std::vector<std::string>& v) {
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
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argp[0], &files, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(out), contents(err)};
}

Outcome Program::operator()(const std::vector<std::string>& args, const std::string& input) const {
    std::vector<std::string> argv{DRAVIX_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, home_, input, {"DRAVIX_HOME=" + home_.string()});
}

}  // namespace dravix::tool::testing
