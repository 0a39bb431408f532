/*
 * Opens SDL_ttf fonts on demand and hands out the same pointer for the same path and size. The
 * cache owns the fonts, so pointers from getFont must not be used after clear().
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"

namespace engine {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    // Fonts have to be closed while SDL_ttf is still running.
    clear();
    if (started_) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::getFont(const std::string& fullPath, int pointSize) {
    if (!started_) {
        // A failed start is remembered, so it is tried and logged only once.
        if (startFailed_) {
            return nullptr;
        }
        if (TTF_Init() != 0) {
            startFailed_ = true;
            logEvent("label.fontFailed", std::string("SDL_ttf did not start: ") + TTF_GetError());
            return nullptr;
        }
        started_ = true;
    }
    auto key = std::make_pair(fullPath, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    // A failed open is not stored; the next request tries and logs again.
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pointSize);
    if (!font) {
        logEvent("label.fontFailed", "cannot open font " + fullPath + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_.emplace(std::move(key), font);
    return font;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
}

}  // namespace engine
