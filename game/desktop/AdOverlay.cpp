/*
 * Draws a simulated banner and interstitial over a fixed 960 by 640 design area. draw opens a
 * frame only when at least one of them is wanted, then paints the banner first and the
 * interstitial over it. The interstitial's labels are made once in the constructor, while the
 * banner's label is cached and remade when its pixel height changes.
 */
#include "game/desktop/AdOverlay.h"

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

namespace desktop {
namespace {

// The SDK's own look, not the game's art: a font every desktop set-up has.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr engine::Size kDesign{960, 640};
constexpr engine::Color4B kBannerColour{38, 50, 56, 255};
constexpr engine::Color4B kBannerEdge{255, 193, 7, 255};
constexpr engine::Color4B kShade{16, 24, 40, 235};
constexpr engine::Color4B kCard{250, 250, 250, 255};
constexpr engine::Color4B kPicture{66, 165, 245, 255};
constexpr engine::Color4B kInk{33, 33, 33, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
// Centred in the design area: 170 + 620 / 2 = 480 and 90 + 460 / 2 = 320. The picture lies inside
// it from y 220 to 450, which leaves room for the title at 500 and the subtitle at 160.
constexpr engine::Rect kCardRect{170, 90, 620, 460};
constexpr engine::Rect kPictureRect{200, 220, 560, 230};

std::shared_ptr<engine::Label> makeLabel(const std::string& text, float size,
                                         engine::Color4B colour, engine::Vec2 centre) {
    auto label = engine::Label::createWithTTF(text, kFont, size);
    label->setTextColor(colour);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(centre);
    return label;
}

void visit(engine::Label& label, engine::Renderer& renderer) {
    label.visit(renderer, engine::AffineTransform::identity());
}

}  // namespace

// The close mark takes its centre from kCloseButton, so it moves along if that rectangle changes.
AdOverlay::AdOverlay()
    : title_(makeLabel("Test Ad", 56, kInk, {480, 500})),
      subtitle_(makeLabel("Simulated interstitial advertisement", 22, kInk, {480, 160})),
      closeMark_(
          makeLabel("\xc3\x97", 48, kWhite, {kCloseButton.getMidX(), kCloseButton.getMidY()})) {}

AdOverlay::~AdOverlay() = default;

void AdOverlay::draw(engine::Renderer& renderer, int bannerPixels, bool banner, bool interstitial) {
    // Returning here keeps beginFrame and endFrame paired and skips the frame when there is
    // nothing to paint.
    if (!banner && !interstitial) {
        return;
    }
    renderer.beginFrame(kDesign);
    if (banner) {
        drawBanner(renderer, bannerPixels);
    }
    if (interstitial) {
        drawInterstitial(renderer);
    }
    renderer.endFrame();
}

void AdOverlay::drawBanner(engine::Renderer& renderer, int bannerPixels) {
    const engine::View* view = engine::Director::getInstance()->getView();
    // Screen pixels per design unit in height; without a view one unit counts as one pixel.
    float scaleY = view != nullptr ? view->getScaleY() : 1.0f;
    if (bannerPixels <= 0) {
        return;
    }
    // A quarter pixel more, so that rasterisers that sample pixel centres and those that
    // cut coordinates to whole pixels both cover exactly the banner's rows.
    float height = (static_cast<float>(bannerPixels) + 0.25f) / scaleY;
    // y grows upwards, so the banner hangs from the top edge. At 100 pixels and a scale of 2 it is
    // 100.25 / 2 = 50.125 units high and starts at y 589.875.
    float top = kDesign.height;
    renderer.drawSolidRect({0, top - height, kDesign.width, height}, kBannerColour);
    // A line along the banner's lower edge, 2 units thick but no thicker than the banner itself.
    renderer.drawSolidRect({0, top - height, kDesign.width, std::min(2.0f, height)}, kBannerEdge);
    // Making a label in every frame would be wasted work, so the last one is kept together with
    // the pixel height it was made for.
    if (!bannerText_ || bannerTextPixels_ != bannerPixels) {
        // The text follows the banner's height within limits: 50.125 units give about 22.6,
        // heights under about 17.8 get 8, and those over about 62.2 get 28.
        float size = std::clamp(height * 0.45f, 8.0f, 28.0f);
        bannerText_ = makeLabel("Test Ad \xc2\xb7 banner " + std::to_string(bannerPixels) + " px",
                                size, kBannerEdge, {kDesign.width / 2, top - height / 2});
        bannerTextPixels_ = bannerPixels;
    }
    visit(*bannerText_, renderer);
}

// Painted from back to front, so the order matters: the shade covers the whole area, banner
// included, and the card, picture, button and labels go on top of it.
void AdOverlay::drawInterstitial(engine::Renderer& renderer) {
    renderer.drawSolidRect({0, 0, kDesign.width, kDesign.height}, kShade);
    renderer.drawSolidRect(kCardRect, kCard);
    renderer.drawSolidRect(kPictureRect, kPicture);
    renderer.drawSolidRect(kCloseButton, kInk);
    visit(*title_, renderer);
    visit(*subtitle_, renderer);
    visit(*closeMark_, renderer);
}

}  // namespace desktop
