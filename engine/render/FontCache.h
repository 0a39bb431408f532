#pragma once

#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {

// Open TrueType fonts by file and point size; SDL_ttf is started on first use.
class FontCache {
  public:
    static FontCache& getInstance();
    ~FontCache();

    // nullptr, logged as "label.fontFailed", when the font cannot be opened.
    _TTF_Font* getFont(const std::string& fullPath, int pointSize);
    void clear();

  private:
    FontCache() = default;

    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    bool started_ = false;
    bool startFailed_ = false;
};

}  // namespace engine
