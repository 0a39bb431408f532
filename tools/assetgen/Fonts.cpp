#include "tools/assetgen/Fonts.h"

#include <SDL2/SDL_ttf.h>

#include <mutex>
#include <stdexcept>

namespace assetgen {

namespace {
// SDL_ttf shares one FreeType library among all fonts: opening and closing must not
// overlap, even between painters that each have their own Fonts.
std::mutex& libraryMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

Fonts::Fonts(std::string file) : file_(std::move(file)) {}

Fonts::~Fonts() {
    std::lock_guard<std::mutex> lock(libraryMutex());
    for (auto& [key, font] : open_)
        TTF_CloseFont(font);
}

TTF_Font* Fonts::get(int px, int outlinePx) {
    auto key = std::make_pair(px, outlinePx);
    auto it = open_.find(key);
    if (it != open_.end())
        return it->second;
    std::unique_lock<std::mutex> lock(libraryMutex());
    TTF_Font* font = TTF_OpenFont(file_.c_str(), px);
    if (font == nullptr)
        throw std::runtime_error("cannot open font " + file_ + ": " + TTF_GetError());
    TTF_SetFontOutline(font, outlinePx);
    lock.unlock();
    open_[key] = font;
    return font;
}

int Fonts::textWidth(const std::string& text, int px) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(get(px), text.c_str(), &w, &h);
    return w;
}

}  // namespace assetgen
