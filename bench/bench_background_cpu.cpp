// CPU time of the game in a window, visible against minimised: the same run measured for
// the same wall time on the main menu, then after the script's `background` (the window
// event a minimise sends). Without a display it starts its own Xvfb.
//
//   bench_background_cpu [SECONDS]     (default 3 s a phase)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Output goes nowhere; `fd3`, when given, becomes the child's file descriptor 3.
pid_t spawn(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment,
            int fd3 = -1) {
    std::vector<std::string> environment(extraEnvironment);
    for (char** variable = environ; *variable; ++variable) {
        environment.emplace_back(*variable);
    }
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (fd3 >= 0) {
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    }
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

void stop(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

// User and system time of a running process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')': state is field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) {
            user = std::stoull(field);
        } else if (i == 15) {
            system = std::stoull(field);
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool traceHas(const fs::path& trace, const std::string& text) {
    std::ifstream in(trace);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
}

bool waitFor(const fs::path& trace, const std::string& text, pid_t game) {
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < giveUp && waitpid(game, nullptr, WNOHANG) == 0) {
        if (traceHas(trace, text)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

double cpuOver(pid_t game, double seconds) {
    const double before = cpuSeconds(game);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return cpuSeconds(game) - before;
}

// A display of its own: Xvfb picks a free number and writes it to its fd 3, a pipe here.
std::string startXvfb(pid_t& server) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    server = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
                   {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number.push_back(c);
    }
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3;
    pid_t server = -1;
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    if (display.empty()) {
        display = startXvfb(server);
        if (display.empty()) {
            std::fprintf(stderr, "bench_background_cpu: no display and Xvfb did not start\n");
            return 1;
        }
    }
    std::random_device random;
    const fs::path folder =
        fs::temp_directory_path() / ("frostaville-bench-cpu-" + std::to_string(random()));
    fs::create_directories(folder);
    const fs::path trace = folder / "trace.jsonl";
    // The main menu from 6.4 s; minimised at 14 s, for as long as the measures take.
    std::ofstream(folder / "script.txt") << "14 background\n600 quit\n";

    const pid_t game =
        spawn({FROSTA_RUNNER_BINARY, "--script", (folder / "script.txt").string(), "--trace",
               trace.string(), "--data-dir", (folder / "data").string(), "--offline"},
              {"DISPLAY=" + display});
    int status = 1;
    if (game > 0 && waitFor(trace, "\"name\":\"MainMenu\"", game)) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double visible = cpuOver(game, seconds);
        if (waitFor(trace, "\"ev\":\"background\"", game)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const double minimised = cpuOver(game, seconds);
            std::printf("CPU seconds over %.1f s of the main menu in a window (%s)\n", seconds,
                        display.c_str());
            std::printf("  visible    %6.3f\n  minimised  %6.3f\n  ratio      %6.3f\n", visible,
                        minimised, visible > 0 ? minimised / visible : 0.0);
            status = 0;
        }
    }
    if (status != 0) {
        std::fprintf(stderr,
                     "bench_background_cpu: the game did not reach the main menu and "
                     "the background\n");
    }
    stop(game);
    stop(server);
    fs::remove_all(folder);
    return status;
}
