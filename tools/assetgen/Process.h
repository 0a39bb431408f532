#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Runs a program found on PATH with the given arguments, without a shell, its output
// discarded; true when it exited with status 0.
bool runProgram(const std::vector<std::string>& argv);

}  // namespace assetgen
