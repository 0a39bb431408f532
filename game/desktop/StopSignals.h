#pragma once

namespace desktop {

// While it lives, SIGTERM and SIGINT only ask the run to stop: the frame loop sees it at the
// next frame and ends the run as a quit would, settings written and trace closed. The
// handlers that were there before come back when it goes.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, or 0.
    static int received();
};

}  // namespace desktop
