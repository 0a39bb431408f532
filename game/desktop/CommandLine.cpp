/*
 * Turns the argument list into a RunnerOptions, or into one error message at the first argument
 * that is not understood. Plain switches are handled in an if chain; options that take a value are
 * looked up in a table of setters, each of which stores the value and says whether it is
 * acceptable. Nothing is printed or acted on here: help and version are just flags for the caller,
 * and files, folders and the server are not checked.
 */
#include "game/desktop/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace desktop {
namespace {

// Takes the text only when the whole of it is a number that fits T. "12x" fails because parsing
// stops at the 'x', "" because there are no digits, and a number too large because from_chars
// reports a range error. For an unsigned T such as the seed or the frame count, "-1" fails too, as
// from_chars accepts a minus sign just for signed types.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "1.5s" is refused because strtod stops at the 's'. The empty text needs its own test: strtod
// then leaves `end` at the start, which is also the end of the text. The comparison with 0 refuses
// negative numbers and NaN alike.
bool parseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && out >= 0;
}

}  // namespace

// Also used by the runner for the environment variable's value. The empty name is no choice, so an
// empty value after --renderer is an error, although an empty `renderer` field means that none was
// given.
bool isRendererChoice(const std::string& name) {
    return name == "auto" || name == "gpu" || name == "software";
}

// The defaults named here, such as seed 1, banner height 50 and ads off, are plain text: change
// them together with the initial values in RunnerOptions.
std::string usageText() {
    return "usage: frostaville [options]\n"
           "  --headless                 no window, silent audio, frame-stepped clock\n"
           "  --draw-every-frame         headless: draw every frame, not only those read\n"
           "  --script FILE              run the automation script FILE (docs/automation.md)\n"
           "  --trace FILE               write one JSON event a line to FILE (docs/trace.md)\n"
           "  --data-dir DIR             settings and downloads in DIR, photos in DIR/Pictures\n"
           "                             (default: settings in ~/.local/state/frostaville,\n"
           "                             downloads in ~/.cache/frostaville, photos in the\n"
           "                             folder 'xdg-user-dir PICTURES' names)\n"
           "  --assets DIR               asset pack folder (default: $FROSTAVILLE_ASSETS, else\n"
           "                             'assets' beside the binary, else\n"
           "                             '../share/frostaville' from the binary's folder)\n"
           "  --promo-server URL         base URL of the promotion server\n"
           "  --seed N                   seed of every random choice (default 1)\n"
           "  --frames N                 stop after N frames\n"
           "  --seconds S                stop after S seconds of run time\n"
           "  --renderer auto|gpu|software  how the window draws (default: $FROSTAVILLE_RENDERER,\n"
           "                             else auto: software where OpenGL draws on the CPU)\n"
           "  --full-redraw              draw every frame whole, not only what changed\n"
           "                             (also FROSTAVILLE_FULL_REDRAW=1)\n"
           "  --ads off|simulate         no ads (the default), or a simulated ad platform\n"
           "                             for tests and demos (docs/bridge.md)\n"
           "  --banner-height PX         height of the simulated banner (default 50)\n"
           "  --interstitial-seconds S   headless: the interstitial closes itself after S\n"
           "  --offline                  fetch nothing: no request leaves the machine (also\n"
           "                             'offline = true' in\n"
           "                             $XDG_CONFIG_HOME/frostaville/frostaville.conf)\n"
           "  --verbose                  every log line on stderr, not only warnings\n"
           "  --version                  the version, then exit\n"
           "  --help                     this text\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    RunnerOptions options;
    using Setter = std::function<bool(const std::string&)>;
    // The setters hold a reference to the local `options`, so they must not outlive this call.
    // Some store the value before judging it; that does no harm, because a refusal makes the
    // parser return no options at all. The --seed setter also records in `seedGiven` that a seed
    // was given, which tells an explicit 1 from the default.
    const std::map<std::string, Setter> withValue = {
        {"--script",
         [&](const std::string& v) {
             options.scriptFile = v;
             return true;
         }},
        {"--trace",
         [&](const std::string& v) {
             options.traceFile = v;
             return true;
         }},
        {"--data-dir",
         [&](const std::string& v) {
             options.dataDir = v;
             return true;
         }},
        {"--assets",
         [&](const std::string& v) {
             options.assetsDir = v;
             return true;
         }},
        {"--promo-server",
         [&](const std::string& v) {
             options.promoServer = v;
             return true;
         }},
        {"--seed",
         [&](const std::string& v) { return options.seedGiven = parseNumber(v, options.seed); }},
        {"--frames", [&](const std::string& v) { return parseNumber(v, options.maxFrames); }},
        {"--seconds", [&](const std::string& v) { return parseSeconds(v, options.maxSeconds); }},
        {"--renderer",
         [&](const std::string& v) {
             options.renderer = v;
             return isRendererChoice(v);
         }},
        {"--ads",
         [&](const std::string& v) {
             options.ads = v;
             return v == "simulate" || v == "off";
         }},
        {"--banner-height",
         [&](const std::string& v) {
             // The height is a signed int, so "-5" parses as a number and has to be refused by the
             // range test.
             return parseNumber(v, options.bannerHeight) && options.bannerHeight >= 0;
         }},
        {"--interstitial-seconds",
         [&](const std::string& v) { return parseSeconds(v, options.interstitialSeconds); }},
    };

    // Arguments are read left to right and a repeated option overwrites the earlier one: "--seed 5
    // --seed 7" leaves 7. Help and version do not end the loop, so a mistake after them is still
    // reported.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--draw-every-frame") {
            options.drawEveryFrame = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--full-redraw") {
            options.fullRedraw = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (auto it = withValue.find(arg); it != withValue.end()) {
            if (i + 1 >= args.size()) {
                return {std::nullopt, arg + " needs a value"};
            }
            // The next argument is taken as the value whatever it looks like: "--script
            // --headless" names a script file "--headless" and does not switch the window off.
            // Advancing `i` here keeps the value from being read as an option in the next round.
            const std::string& value = args[++i];
            if (!it->second(value)) {
                return {std::nullopt, "bad value for " + arg + ": " + value};
            }
        } else {
            return {std::nullopt, "unknown option: " + arg};
        }
    }
    return {options, {}};
}

}  // namespace desktop
