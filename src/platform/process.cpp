#include "platform/process.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace dravix::platform {

namespace {
thread_local ProcessLauncher* installedLauncher = nullptr;
}  // namespace

ProcessLauncher& processLauncher() {
    static SpawnLauncher system;
    return installedLauncher ? *installedLauncher : system;
}

LauncherScope::LauncherScope(ProcessLauncher& launcher) : previous_(installedLauncher) {
    installedLauncher = &launcher;
}

LauncherScope::~LauncherScope() { installedLauncher = previous_; }

LaunchResult SpawnLauncher::launch(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) return {false, "no program to start"};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    if (int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ); rc != 0)
        return {false, "cannot start \"" + argv.front() + "\": " + std::strerror(rc)};
    // Nobody waits for the child; reap it when it ends so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {true, {}};
}

}  // namespace dravix::platform
