#pragma once

#include <jansson.h>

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
    // extra arguments, and returns the exit status.
    int run(const std::string& script, const std::vector<std::string>& extraArgs = {});
    // As run, but as a person starting the game on a machine without a display: no
    // --headless, and neither DISPLAY nor WAYLAND_DISPLAY in its environment.
    int runWithoutDisplay(const std::string& script, const std::vector<std::string>& extraArgs);
    const std::string& standardError() const { return stderr_; }

    // The trace's lines, parsed; the objects stay owned by this process.
    const std::vector<json_t*>& trace() const { return trace_; }
    std::vector<json_t*> events(const std::string& ev) const;

  private:
    std::filesystem::path folder_;
    bool headless_ = true;
    std::string stderr_;
    std::vector<json_t*> trace_;
};

std::string stringMember(json_t* object, const char* key);
double timeOf(json_t* event);
// The frame a trace time (run time, in milliseconds) falls on: 1/30 s frames from launch.
int frameAt(double traceTime);

}  // namespace e2e
