/*
 * Runs the game binary as a child process on a script and turns what it leaves in a private
 * temporary folder into values a test can check. spawn writes the script, builds the arguments and
 * environment and starts the child; run and runAndSignal wait for it, and collect then loads its
 * stderr and trace. The event queries read only what collect has stored, so they find nothing
 * before a run has ended.
 */
#include "RunnerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace e2e {

RunnerProcess::RunnerProcess() {
    std::random_device random;
    // The process id and a random number keep test processes running side by side out of each
    // other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("frostaville-e2e-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
}

RunnerProcess::~RunnerProcess() {
    // Each event holds the reference json_loads gave it. events() hands out the same pointers, so
    // they must not be used after this object is gone.
    for (json_t* event : trace_) {
        json_decref(event);
    }
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

int RunnerProcess::run(const std::string& script, const std::vector<std::string>& extraArgs) {
    const pid_t pid = spawn(script, extraArgs);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return collect(status);
}

int RunnerProcess::runAndSignal(const std::string& script, int signal, const std::string& event,
                                const std::vector<std::string>& extraArgs) {
    using namespace std::chrono;
    const pid_t pid = spawn(script, extraArgs);
    if (pid < 0) {
        return -1;
    }
    // Searched for as plain text, so it matches only while the trace writes key and value with no
    // space between them.
    const std::string wanted = "\"ev\":\"" + event + "\"";
    const auto giveUp = steady_clock::now() + seconds(30);
    bool seen = false;
    // The child is still writing, so the whole trace is read afresh every 5 ms. After 30 s the
    // loop gives up, but the signal is sent all the same to end the child.
    while (!seen && steady_clock::now() < giveUp) {
        std::ifstream trace(folder_ / "trace.jsonl");
        std::stringstream text;
        text << trace.rdbuf();
        seen = text.str().find(wanted) != std::string::npos;
        std::this_thread::sleep_for(milliseconds(5));
    }
    kill(pid, signal);
    // A run that does not stop is killed, so the test fails instead of hanging.
    int status = 0;
    const auto stopBy = steady_clock::now() + seconds(10);
    // With WNOHANG, waitpid gives 0 while the child still runs, which lets the loop watch its
    // deadline.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (steady_clock::now() > stopBy) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            // Loads the output of the killed run too, so the failing test can print its stderr.
            collect(status);
            return -2;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return seen ? collect(status) : -3;
}

pid_t RunnerProcess::spawn(const std::string& script, const std::vector<std::string>& extraArgs) {
    std::filesystem::path scriptPath = folder_ / "script.txt";
    std::filesystem::path tracePath = folder_ / "trace.jsonl";
    std::filesystem::path errPath = folder_ / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the script is on file before
    // the child starts.
    std::ofstream(scriptPath) << script;

    std::vector<std::string> args = {FROSTA_RUNNER_BINARY, "--script", scriptPath.string(),
                                     "--trace", tracePath.string()};
    if (dataDir_) {
        args.insert(args.end(), {"--data-dir", (folder_ / "data").string()});
    }
    // No run of a test may reach out to the real promotion server: unless the test names
    // its own, point the game at a closed loopback port.
    if (std::find(extraArgs.begin(), extraArgs.end(), "--promo-server") == extraArgs.end()) {
        args.insert(args.end(), {"--promo-server", "http://127.0.0.1:9"});
    }
    if (headless_) {
        args.insert(args.begin() + 1, "--headless");
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> environment;
    bool configFolderGiven = false;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        configFolderGiven = configFolderGiven || text.starts_with("XDG_CONFIG_HOME=");
        // Only a run without --headless loses its display variables.
        if (headless_ || (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY="))) {
            environment.push_back(*variable);
        }
    }
    // The tester's own frostaville.conf (offline, say) must not change a test's run.
    std::string configFolder = "XDG_CONFIG_HOME=" + (folder_ / "config").string();
    if (!configFolderGiven) {
        // The vector holds bare pointers into configFolder and, below, into args; neither may
        // change or go away before posix_spawn has been called.
        environment.push_back(configFolder.data());
    }
    environment.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number on failure, not -1.
    return spawned == 0 ? pid : -1;
}

// Replaces stderr_ but appends to trace_, so a second run's events follow the first's. Lines that
// do not parse as JSON are left out.
int RunnerProcess::collect(int status) {
    std::ifstream err(folder_ / "stderr.txt");
    std::stringstream errText;
    errText << err.rdbuf();
    stderr_ = errText.str();

    std::ifstream trace(folder_ / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        json_error_t error;
        if (json_t* event = json_loads(line.c_str(), 0, &error)) {
            trace_.push_back(event);
        }
    }
    // A death by signal is reported the way shells do: SIGTERM, 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunnerProcess::runWithoutDisplay(const std::string& script,
                                     const std::vector<std::string>& extraArgs) {
    headless_ = false;
    const int status = run(script, extraArgs);
    headless_ = true;
    return status;
}

std::vector<json_t*> RunnerProcess::events(const std::string& ev) const {
    std::vector<json_t*> found;
    for (json_t* event : trace_) {
        if (stringMember(event, "ev") == ev) {
            found.push_back(event);
        }
    }
    return found;
}

std::string stringMember(json_t* object, const char* key) {
    const char* text = json_string_value(json_object_get(object, key));
    return text ? text : "";
}

std::vector<std::string> sceneNames(const RunnerProcess& runner) {
    std::vector<std::string> names;
    for (json_t* scene : runner.events("scene")) {
        names.push_back(stringMember(scene, "name"));
    }
    return names;
}

std::vector<json_int_t> coinTotals(const RunnerProcess& runner) {
    std::vector<json_int_t> totals;
    for (json_t* set : runner.events("set")) {
        if (stringMember(set, "key") == "totalCoins") {
            const json_int_t total = json_integer_value(json_object_get(set, "value"));
            // Only neighbouring repeats are dropped: 20, 20, 25, 20 gives 20, 25, 20.
            if (totals.empty() || totals.back() != total) {
                totals.push_back(total);
            }
        }
    }
    return totals;
}

double timeOf(json_t* event) {
    return json_number_value(json_object_get(event, "t"));
}

int frameAt(double traceTime) {
    // Takes seconds: 1.5 gives frame 45. Rounding keeps a time a hair under a frame's start on
    // that frame, where truncation would give the one before.
    return static_cast<int>(std::lround(traceTime * 30));
}

}  // namespace e2e
