/*
 * Finds out whether OpenGL would draw on the CPU. One check only looks for device nodes on disk;
 * the costlier one makes a hidden window and a context to read the driver's renderer name, which a
 * substring test then sorts. A probe that fails gives an empty name.
 */
#include "engine/platform/GlRasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
constexpr unsigned int kGlRenderer = 0x1F01;
using GetString = const unsigned char* (*)(unsigned int);
}  // namespace

std::string openGlRendererName() {
    SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) {
        return {};
    }
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        name = text ? reinterpret_cast<const char*>(text) : "";
        SDL_GL_DeleteContext(context);
    }
    // The context was made on this window, so it goes first.
    SDL_DestroyWindow(probe);
    return name;
}

bool hasGpuDevice(const std::filesystem::path& devices) {
    std::error_code error;
    for (const char* node : {"nvidiactl", "dxg"}) {
        if (std::filesystem::exists(devices / node, error)) {
            return true;
        }
    }
    std::filesystem::directory_iterator it(devices / "dri", error);
    // With the error code, a missing or unreadable directory ends the loop instead of throwing,
    // and the answer is false.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

bool isSoftwareRasteriser(std::string_view rendererName) {
    std::string lower(rendererName);
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast"}) {
        if (lower.find(cpu) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
