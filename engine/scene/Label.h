#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A line (or lines) of TrueType text. The text is rendered into a texture only when
// the text, font or box changes; colour and opacity are applied when drawing.
// Without dimensions the content size is the text's size; with dimensions the text
// wraps at the box's width and is placed in the box by the alignments.
class Label : public Node {
  public:
    // A font that cannot be found or opened logs "label.fontFailed"; the label keeps
    // its text and draws nothing.
    static std::shared_ptr<Label> createWithTTF(std::string_view text, std::string_view fontFile,
                                                float fontSize, Size dimensions = {},
                                                TextHAlignment hAlign = TextHAlignment::Left,
                                                TextVAlignment vAlign = TextVAlignment::Top);

    void setString(std::string_view text);
    const std::string& getString() const { return text_; }

    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }

    void setDimensions(Size dimensions);
    Size getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment align);
    void setVerticalAlignment(TextVAlignment align);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    float getFontSize() const { return fontSize_; }
    const std::string& getFontPath() const { return fontPath_; }

    // How often the text was rendered into a texture (rendering is slow).
    int getRenderCount() const { return renderCount_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void render();

    std::string text_;
    std::string fontPath_;  // full path, "" when the font was not found
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_;
    std::shared_ptr<Texture> texture_;
    Quad quad_;
    int renderCount_ = 0;
};

}  // namespace engine
