#pragma once

#include <jansson.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// One headless run of the game binary in a fresh temporary folder.
class RunnerProcess {
  public:
    RunnerProcess();
    ~RunnerProcess();

    std::filesystem::path folder() const { return folder_; }
    // Writes the script, runs `frostaville --headless --script ... --trace ...` plus the
    // extra arguments, and returns the exit status. Unless the test's environment names
    // one, the config folder is folder()/config.
    int run(const std::string& script, const std::vector<std::string>& extraArgs = {});
    // As run, but as a person starting the game on a machine without a display: no
    // --headless, and neither DISPLAY nor WAYLAND_DISPLAY in its environment.
    // As run, but sends `signal` once the trace has an event `event`, and returns the exit
    // status; -2 when the run did not end within 10 s of the signal (it is then killed).
    int runAndSignal(const std::string& script, int signal, const std::string& event,
                     const std::vector<std::string>& extraArgs = {});
    int runWithoutDisplay(const std::string& script, const std::vector<std::string>& extraArgs);
    const std::string& standardError() const { return stderr_; }
    // Later runs leave the folders to the game's defaults (no --data-dir), as a user's
    // start does.
    void useDefaultFolders() { dataDir_ = false; }

    // The trace's lines, parsed; the objects stay owned by this process.
    const std::vector<json_t*>& trace() const { return trace_; }
    std::vector<json_t*> events(const std::string& ev) const;

  private:
    // Starts the run; -1 when it cannot be started.
    pid_t spawn(const std::string& script, const std::vector<std::string>& extraArgs);
    // Reads what the run left and gives its exit status.
    int collect(int waitStatus);

    std::filesystem::path folder_;
    bool headless_ = true;
    bool dataDir_ = true;
    std::string stderr_;
    std::vector<json_t*> trace_;
};

std::string stringMember(json_t* object, const char* key);
double timeOf(json_t* event);
// The names of the scenes entered, in order.
std::vector<std::string> sceneNames(const RunnerProcess& runner);
// The totals "totalCoins" takes, in order. Each reward is written once; the scenes' own
// writes repeat the total they start from, which is left out.
std::vector<json_int_t> coinTotals(const RunnerProcess& runner);
// The frame a trace time (run time, in milliseconds) falls on: 1/30 s frames from launch.
int frameAt(double traceTime);

}  // namespace e2e
