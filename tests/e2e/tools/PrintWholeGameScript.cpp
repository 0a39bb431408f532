// Prints the whole-game script, so that a run outside the test binary (the browser build's
// test) plays exactly what the native whole-game test plays.
//   print_whole_game_script [--loops N] [--screenshots DIR]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/WholeGameScript.h"

int main(int argc, char** argv) {
    e2e::WholeGameOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--loops") {
            options.loops = std::atoi(argv[i + 1]);
        } else if (name == "--screenshots") {
            options.screenshots = argv[i + 1];
        } else {
            std::fprintf(stderr, "print_whole_game_script: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (argc % 2 == 0 || options.loops < 1) {
        std::fprintf(stderr, "usage: print_whole_game_script [--loops N] [--screenshots DIR]\n");
        return 2;
    }
    std::fputs(e2e::wholeGameScript(options).c_str(), stdout);
    return 0;
}
