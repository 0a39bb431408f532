#pragma once

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// Opens the label font once per pixel size. One Fonts per thread: a font is not
// thread-safe (SDL_ttf's are not), only opening and closing are serialised.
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
