#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

// Helpers for tests that draw: a software canvas with readable pixels, image fixtures
// written on the fly, a scratch folder and a log recorder.
namespace rendertest {

// A folder under /tmp, removed with everything in it at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // Ends in '/'.
    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + std::string(name); }
    // Writes text, creating folders on the way.
    void write(std::string_view name, std::string_view text) const;

  private:
    std::string path_;
};

// An SDL software renderer drawing into memory.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    engine::Renderer& renderer() { return *renderer_; }
    SDL_Renderer* sdl() const { return sdl_; }
    int width() const;
    int height() const;
    // (x, y) in pixels from the top-left.
    engine::Color4B pixel(int x, int y) const;
    bool savePng(const std::string& path) const;

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

using PixelFunction = std::function<engine::Color4B(int x, int y)>;
// A PNG whose pixel (x, y) from the top-left is colour(x, y).
void writePng(const std::string& path, int width, int height, const PixelFunction& colour);

// Puts a fresh view on the director: frame in pixels, design area in points.
void useView(float frameWidth, float frameHeight, float designWidth = 960,
             float designHeight = 640);

// Colours equal within `tolerance` per channel.
bool near(engine::Color4B a, engine::Color4B b, int tolerance = 2);
std::string describe(engine::Color4B c);

// Records named log events while alive.
class LogRecorder {
  public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    int count(std::string_view code) const;
    const std::vector<engine::LogRecord>& records() const { return records_; }

  private:
    std::vector<engine::LogRecord> records_;
    int sink_;
};

}  // namespace rendertest
