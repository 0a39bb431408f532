/*
 * Turns text into one white texture and draws it as a single quad, tinted at draw time. The
 * setters for text, box and alignment call render() when the value differs from the stored one.
 * render() rebuilds the texture, the content size and the quad's corners together, so draw() has
 * just the corner colours to fill in before it hands the quad to the renderer.
 */
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
int ttfAlign(TextHAlignment align) {
    switch (align) {
        case TextHAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextHAlignment::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Product of two channels as fractions of 255, rounded to nearest by the added 127: 255 leaves the
// other value unchanged, and 128 with 128 gives 16511 / 255 = 64.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}
}  // namespace

std::shared_ptr<Label> Label::createWithTTF(std::string_view text, std::string_view fontFile,
                                            float fontSize, Size dimensions, TextHAlignment hAlign,
                                            TextVAlignment vAlign) {
    auto label = makeNode<Label>();
    label->setAnchorPoint({0.5f, 0.5f});
    // The fields are set directly, not through the setters, so the text is rendered once, at the
    // end.
    label->text_ = text;
    label->fontPath_ = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (label->fontPath_.empty()) {
        logEvent("label.fontFailed", "no font file " + std::string(fontFile));
    }
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->render();
    return label;
}

void Label::setString(std::string_view text) {
    if (text != text_) {
        text_ = text;
        render();
    }
}

void Label::setTextColor(Color4B color) {
    // No render() here: the glyphs are white in the texture and draw() multiplies this colour in.
    textColor_ = color;
}

void Label::setDimensions(Size dimensions) {
    if (dimensions != dimensions_) {
        dimensions_ = dimensions;
        render();
    }
}

void Label::setHorizontalAlignment(TextHAlignment align) {
    setAlignment(align, vAlign_);
}

void Label::setVerticalAlignment(TextVAlignment align) {
    setAlignment(hAlign_, align);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h != hAlign_ || v != vAlign_) {
        hAlign_ = h;
        vAlign_ = v;
        render();
    }
}

void Label::render() {
    // Dropped first, so a label whose text became empty or whose font is missing does not go on
    // drawing its old text.
    texture_.reset();
    TTF_Font* font = nullptr;
    if (!fontPath_.empty()) {
        int points = std::max(1, static_cast<int>(std::lround(fontSize_)));
        font = FontCache::getInstance().getFont(fontPath_, points);
    }
    if (font && !text_.empty()) {
        // The alignment is a setting of the font, not an argument of the render call, so it has to
        // be set before each rendering.
        TTF_SetFontWrappedAlign(font, ttfAlign(hAlign_));
        // Width 0 breaks lines only at '\n'.
        auto wrap = static_cast<Uint32>(std::max(0.0f, dimensions_.width));
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(),
                                                              SDL_Color{255, 255, 255, 255}, wrap);
        if (!surface) {
            logEvent("label.renderFailed", "cannot render \"" + text_ + "\": " + TTF_GetError());
        }
        texture_ = Texture::createFromSurface(surface, "label:" + text_);
        ++renderCount_;
    }
    // Without a texture the text counts as 0 x 0, but a box given in dimensions_ still sets the
    // content size. Each axis is chosen on its own: a width with no height gives a box as tall as
    // the wrapped text.
    Size textSize = texture_ ? texture_->getContentSize() : Size();
    Size box = textSize;
    if (dimensions_.width > 0) {
        box.width = dimensions_.width;
    }
    if (dimensions_.height > 0) {
        box.height = dimensions_.height;
    }
    setContentSize(box);

    float x = 0;
    if (hAlign_ == TextHAlignment::Center) {
        x = (box.width - textSize.width) / 2;
    } else if (hAlign_ == TextHAlignment::Right) {
        x = box.width - textSize.width;
    }
    // y points up, so bottom alignment is y = 0 and top alignment takes all the spare height. Text
    // taller than its box gets a negative y here and sticks out below it.
    float y = 0;
    if (vAlign_ == TextVAlignment::Top) {
        y = box.height - textSize.height;
    } else if (vAlign_ == TextVAlignment::Center) {
        y = (box.height - textSize.height) / 2;
    }
    // Whole points, so glyph edges land on pixels at 1:1.
    x = std::round(x);
    // A box 40 high with text 25 high, centred, gives 7.5 and so y = 8.
    y = std::round(y);
    // v is 1 at the bottom corners because texture rows run down while node space runs up.
    quad_.bottomLeft = {{x, y}, {}, {0, 1}};
    quad_.bottomRight = {{x + textSize.width, y}, {}, {1, 1}};
    quad_.topLeft = {{x, y + textSize.height}, {}, {0, 0}};
    quad_.topRight = {{x + textSize.width, y + textSize.height}, {}, {1, 0}};
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) {
        return;
    }
    Color3B tint = getColor();
    quad_.setColor({multiply(textColor_.r, tint.r), multiply(textColor_.g, tint.g),
                    multiply(textColor_.b, tint.b), multiply(textColor_.a, getOpacity())});
    renderer.drawQuad(texture_.get(), quad_, nodeToWorld, BlendMode::Alpha, getGlobalZOrder());
}

}  // namespace engine
