#pragma once

#include <string>

struct SDL_Surface;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace assetgen {

// Draws source onto target centred on (cx, cy), scaled with bilinear filtering and blended
// over what is there.
void blitScaled(SDL_Surface* source, SDL_Surface* target, double cx, double cy, double scaleX,
                double scaleY);
void checkerboard(SDL_Surface* target, const SDL_Rect& area);
// Dark text centred on (cx, cy), shrunk to fit maxWidth by cutting its start.
void drawText(SDL_Surface* target, TTF_Font* font, std::string text, int cx, int cy, int maxWidth);

}  // namespace assetgen
