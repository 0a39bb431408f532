/*
 * Spawns one child process, waits for it and turns the kernel's accounting for that child into a
 * `ProcessCost`.
 */
#include "bench/support/QuietRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

extern char** environ;

namespace bench {

// `args` must not be empty, and its first entry is used as a path, without a search through PATH.
// The strings are taken by value because `argv` needs writable pointers into them.
ProcessCost runQuietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessCost cost;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // `posix_spawn` returns its error code directly. The cost handed back still has `ok` false and
    // its times at zero.
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return cost;
    }
    int status = 0;
    rusage usage{};
    // `wait4` reports this child's usage, where `getrusage` would add up the earlier children too.
    wait4(pid, &status, 0, &usage);
    cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    cost.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    cost.peakKiB = usage.ru_maxrss;
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return cost;
}

}  // namespace bench
