#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct RunnerOptions {
    bool headless = false;
    // Headless runs draw only the frames something reads; this draws all of them.
    bool drawEveryFrame = false;
    std::string scriptFile;
    std::string traceFile;
    std::string dataDir;
    std::string assetsDir;
    std::string promoServer;
    std::uint32_t seed = 1;
    bool seedGiven = false;
    // Stop after this much run time; 0 = no limit.
    std::uint64_t maxFrames = 0;
    double maxSeconds = 0;
    // "auto" (software where OpenGL draws on the CPU), "gpu" or "software"; empty = the
    // environment's FROSTAVILLE_RENDERER, else auto.
    std::string renderer;
    // Draws every frame whole instead of only what changed (also FROSTAVILLE_FULL_REDRAW=1).
    bool fullRedraw = false;
    // The desktop has no ad network; "simulate" stands one in for tests and demos.
    std::string ads = "off";
    int bannerHeight = 50;
    double interstitialSeconds = 3;
    // No request leaves the machine (also a line of the config file, ConfigFile.h).
    bool offline = false;
    // Every log line on stderr, not only warnings and errors.
    bool verbose = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<RunnerOptions> options;
    std::string error;  // set when options is empty
};

// "auto", "gpu" or "software".
bool isRendererChoice(const std::string& name);

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace desktop
