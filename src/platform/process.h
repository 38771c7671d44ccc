// Starting a process from an argument vector (never through a shell).
#pragma once

#include <string>
#include <vector>

namespace dravix::platform {

struct LaunchResult {
    bool started = false;
    std::string error;  // why it did not start, when !started
    explicit operator bool() const { return started; }
};

// The host stands in its own launcher to record process starts.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // argv[0] is looked up on PATH; the child is not waited for.
    virtual LaunchResult launch(const std::vector<std::string>& argv) = 0;
};

// posix_spawnp; the child is reaped in the background so it leaves no zombie.
class SpawnLauncher : public ProcessLauncher {
public:
    LaunchResult launch(const std::vector<std::string>& argv) override;
};

// The launcher of this thread: the one a host installed, else a SpawnLauncher.
ProcessLauncher& processLauncher();
// Starts `argv` through this thread's launcher.
inline LaunchResult startProcess(const std::vector<std::string>& argv) { return processLauncher().launch(argv); }

// Installs a launcher on this thread for the scope's life; nested scopes restore the previous.
// The launcher must outlive the scope.
class LauncherScope {
public:
    explicit LauncherScope(ProcessLauncher& launcher);
    ~LauncherScope();
    LauncherScope(const LauncherScope&) = delete;
    LauncherScope& operator=(const LauncherScope&) = delete;

private:
    ProcessLauncher* previous_;
};

}  // namespace dravix::platform
