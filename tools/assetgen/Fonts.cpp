#include "tools/assetgen/Fonts.h"

#include <SDL2/SDL_ttf.h>

#include <stdexcept>

namespace assetgen {

Fonts::Fonts(std::string file) : file_(std::move(file)) {}

Fonts::~Fonts() {
    for (auto& [key, font] : open_)
        TTF_CloseFont(font);
}

TTF_Font* Fonts::get(int px, int outlinePx) {
    auto key = std::make_pair(px, outlinePx);
    auto it = open_.find(key);
    if (it != open_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(file_.c_str(), px);
    if (font == nullptr)
        throw std::runtime_error("cannot open font " + file_ + ": " + TTF_GetError());
    TTF_SetFontOutline(font, outlinePx);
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
