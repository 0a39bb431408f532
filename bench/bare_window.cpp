// The floor a windowed game is measured against: a 960 x 640 window that is cleared and
// presented 30 times a second, through the same kind of renderer the game asks SDL for.
//   bare_window [SECONDS]   (default 20)
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Runs for the given seconds or until a quit event. An argument that is not a number reads as 0,
// so the loop ends before its first frame.
int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          960, 640, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // With no window both attempts are skipped, so the null renderer below covers either failure.
    if (window && !renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    // The cast drops the fraction of a tick: on a nanosecond clock a frame is 33333333 ns.
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 30));
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
    auto next = Clock::now();
    bool quit = false;
    while (!quit && Clock::now() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The queue is drained in full, and the or keeps a quit that other events follow.
            quit = quit || event.type == SDL_QUIT;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        // Stepping the deadline, not the current time, keeps drawing time and late wakeups from
        // adding up. After a slow frame the deadline may already be past, and the sleep returns at
        // once.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
