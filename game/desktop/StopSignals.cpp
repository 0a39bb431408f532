#include "game/desktop/StopSignals.h"

#include <signal.h>

#include <csignal>

namespace desktop {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
struct sigaction previousTerm {};
struct sigaction previousInt {};

void onStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the loop looks at the flag once a frame.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

int StopSignals::received() {
    return stopSignal;
}

}  // namespace desktop
