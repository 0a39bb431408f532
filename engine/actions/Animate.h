#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Frames shown one after another, each for the same delay.
class Animation {
  public:
    static std::shared_ptr<Animation> create() { return std::make_shared<Animation>(); }
    static std::shared_ptr<Animation> create(std::vector<std::shared_ptr<SpriteFrame>> frames,
                                             float delayPerUnit, int loops = 1);

    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    // A whole image file as a frame, through the TextureCache; a missing file logs and
    // adds nothing.
    void addSpriteFrameWithFile(std::string_view file);
    const std::vector<std::shared_ptr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    // How often the frames are played by one run of Animate.
    void setLoops(int loops) { loops_ = loops; }
    int getLoops() const { return loops_; }
    // Whether Animate puts the sprite's earlier image back when it stops.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

    float getDuration() const;

  private:
    std::vector<std::shared_ptr<SpriteFrame>> frames_;
    float delay_ = 0;
    int loops_ = 1;
    bool restore_ = false;
};

// Plays an Animation on a Sprite. Frame i shows from i * delay on; at the end the last
// frame stays. On a target that is not a Sprite it does nothing.
class Animate : public ActionInterval {
  public:
    static std::unique_ptr<Animate> create(std::shared_ptr<Animation> animation);

    explicit Animate(std::shared_ptr<Animation> animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::unique_ptr<FiniteTimeAction> clone() const override;
    std::unique_ptr<FiniteTimeAction> reverse() const override;

    const std::shared_ptr<Animation>& getAnimation() const { return animation_; }

  private:
    std::shared_ptr<Animation> animation_;
    std::shared_ptr<SpriteFrame> originalFrame_;
    int shownIndex_ = -1;  // frame index in the whole run (loops included)
};

}  // namespace engine
