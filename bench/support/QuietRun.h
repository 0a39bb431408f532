#pragma once

#include <string>
#include <vector>

namespace bench {

struct ProcessCost {
    bool ok = false;  // started and exited with status 0
    double wall = 0;  // seconds
    double cpu = 0;   // user + system seconds, every thread
    long peakKiB = 0;
};

// Runs the program args[0] with `args`, its output and errors thrown away, and waits for it.
ProcessCost runQuietly(std::vector<std::string> args);

}  // namespace bench
