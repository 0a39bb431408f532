/*
 * Gives drawing tests their surroundings: temporary files, an in-memory canvas whose pixels can be
 * read back, generated PNG images, a view of a chosen size and a record of log events. The folder,
 * canvas and recorder acquire what they need in the constructor and release it in the destructor,
 * so a test holds them as local objects. Setup failures of the folder, canvas and images are
 * thrown as runtime_error.
 */
#include "RenderTestKit.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Director.h"
#include "engine/platform/View.h"

namespace rendertest {

ScratchFolder::ScratchFolder() {
    std::string pattern = "/tmp/frosta-render-XXXXXX";
    // mkdtemp replaces the six X in place with a unique ending, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    // With the slash in place, file() can simply append a name.
    path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw on file system errors, which a destructor
    // must not let out.
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::write(std::string_view name, std::string_view text) const {
    // The name may contain subfolders, which are made below; an existing file is overwritten.
    std::filesystem::path target = file(name);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << text;
}

Canvas::Canvas(int width, int height) {
    // RGBA32 means the bytes R, G, B, A in this order on every machine; pixel() relies on it.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl_) {
        throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
    }
    renderer_ = std::make_unique<engine::Renderer>(sdl_);
    renderer_->setOutputSurface(surface_);
}

Canvas::~Canvas() {
    // Released in reverse order of creation: the engine renderer was given the SDL renderer and
    // the surface, and the SDL renderer draws into the surface.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
}

int Canvas::width() const {
    return surface_->w;
}

int Canvas::height() const {
    return surface_->h;
}

engine::Color4B Canvas::pixel(int x, int y) const {
    // Outside the canvas the result is transparent black, the same as an untouched transparent
    // pixel, so a wrong coordinate does not raise an error.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return {0, 0, 0, 0};
    }
    // Rows are pitch bytes apart, which can be more than width * 4.
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) +
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch) +
                    static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Canvas::savePng(const std::string& path) const {
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}

void writePng(const std::string& path, int width, int height, const PixelFunction& colour) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        throw std::runtime_error("no surface");
    }
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch);
        for (int x = 0; x < width; ++x) {
            engine::Color4B c = colour(x, y);
            std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    int failed = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is checked, so the throw below does not leak the surface.
    SDL_FreeSurface(surface);
    if (failed) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The director keeps this view after the call, so a test that depends on another size has to set
// its own.
void useView(float frameWidth, float frameHeight, float designWidth, float designHeight) {
    auto view = std::make_shared<engine::View>("test", engine::Size(frameWidth, frameHeight));
    view->setDesignResolutionSize(designWidth, designHeight, engine::View::Policy::ExactFit);
    engine::Director::getInstance()->setView(view);
}

bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    // The channels arrive as int, so the difference can go below zero without wrapping. The limit
    // is inclusive: with a tolerance of 2, 100 and 102 are close, 100 and 103 are not.
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

std::string describe(engine::Color4B c) {
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

LogRecorder::LogRecorder() {
    // The sink holds a pointer to this object, so the destructor has to remove it before the
    // records are gone.
    sink_ =
        engine::addLogSink([this](const engine::LogRecord& record) { records_.push_back(record); });
}

LogRecorder::~LogRecorder() {
    engine::removeLogSink(sink_);
}

// Counts exact matches of the code from construction on; a code that never came gives 0.
int LogRecorder::count(std::string_view code) const {
    int n = 0;
    for (const auto& record : records_) {
        n += record.code == code ? 1 : 0;
    }
    return n;
}

}  // namespace rendertest
