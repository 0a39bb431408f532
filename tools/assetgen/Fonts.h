#pragma once

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// Opens the label font once per pixel size; not thread-safe (SDL_ttf is not).
class Fonts {
  public:
    explicit Fonts(std::string file);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* get(int px, int outlinePx = 0);
    int textWidth(const std::string& text, int px);

  private:
    std::string file_;
    std::map<std::pair<int, int>, TTF_Font*> open_;
};

}  // namespace assetgen
