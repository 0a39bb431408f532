// frosta_assetgen: builds the placeholder asset pack from assets/manifest.
//   frosta_assetgen --manifest FILE --out DIR [--jobs N] [--font TTF]
//   frosta_assetgen --contact-sheet PNG --manifest FILE --pack DIR [--font TTF]
//   frosta_assetgen --preview SCENE --pack DIR --out PNG
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/PackBuilder.h"
#include "tools/assetgen/Preview.h"

namespace {

const char* const kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Returns 2 so that a wrong command line can be told from a failed run, which exits with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: frosta_assetgen --manifest FILE --out DIR [--jobs N] [--font TTF]\n"
                 "       frosta_assetgen --contact-sheet PNG --manifest FILE --pack DIR\n"
                 "       frosta_assetgen --preview SCENE --pack DIR --out PNG\n");
    return 2;
}

// Picks one job by the options present: preview first, then contact sheet, otherwise a pack build.
// An option given an empty value counts as absent, because get returns an empty string for both.
int run(const std::map<std::string, std::string>& args) {
    auto get = [&args](const std::string& key) {
        auto it = args.find(key);
        return it == args.end() ? std::string() : it->second;
    };
    std::string font = get("--font").empty() ? kDefaultFont : get("--font");
    if (!get("--preview").empty()) {
        if (get("--pack").empty() || get("--out").empty())
            return usage();
        assetgen::writePreview(get("--preview"), get("--pack"), get("--out"));
        return 0;
    }
    if (!get("--contact-sheet").empty()) {
        if (get("--manifest").empty() || get("--pack").empty())
            return usage();
        int count = assetgen::writeContactSheet(get("--manifest"), get("--pack"), font,
                                                get("--contact-sheet"));
        std::printf("contact sheet: %d pictures in %s\n", count, get("--contact-sheet").c_str());
        return 0;
    }
    if (get("--manifest").empty() || get("--out").empty())
        return usage();
    // hardware_concurrency may return 0 when the count is unknown; the std::max below turns that,
    // and a zero or negative --jobs, into 1. Text that is no number throws and ends in main's
    // handler.
    int jobs = get("--jobs").empty() ? static_cast<int>(std::thread::hardware_concurrency())
                                     : std::stoi(get("--jobs"));
    auto start = std::chrono::steady_clock::now();
    assetgen::BuildSummary s =
        assetgen::buildPack(get("--manifest"), get("--out"), font, std::max(1, jobs));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "asset pack: %d images, %d sheets, %d particle files, %d layouts, %d sounds, %d copies "
        "in %.1f s\n",
        s.images, s.sheets, s.particles, s.layouts, s.sounds, s.copies, seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    // Reads arguments as name and value pairs; a repeated name keeps its last value, and unknown
    // names are ignored.
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    // argc includes the program name, so an even count means a name without its value. Checked
    // before the libraries start, so there is nothing to shut down.
    if (argc % 2 == 0)
        return usage();
    // TTF_Init reports success as 0, but IMG_Init returns the formats it loaded, so the PNG bit is
    // tested.
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "frosta_assetgen: cannot start SDL_ttf or SDL_image\n");
        return 1;
    }
    // Stays 1 if run throws. Catching here lets both libraries shut down before the exit.
    int status = 1;
    try {
        status = run(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frosta_assetgen: %s\n", e.what());
    }
    IMG_Quit();
    TTF_Quit();
    return status;
}
