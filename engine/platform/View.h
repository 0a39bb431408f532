#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// The drawing surface as the director sees it: a frame in pixels and the design area
// that is mapped onto it. Exact fit stretches each axis on its own.
class View {
  public:
    enum class Policy { ExactFit };

    explicit View(std::string name, Size framePixels = {960, 640})
        : name_(std::move(name)), frame_(framePixels), design_(framePixels) {}
    virtual ~View() = default;

    const std::string& getName() const { return name_; }

    void setFrameSize(Size pixels) { frame_ = pixels; }
    Size getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, Policy policy) {
        design_ = {width, height};
        policy_ = policy;
    }
    Size getDesignResolutionSize() const { return design_; }
    Policy getResolutionPolicy() const { return policy_; }

    float getScaleX() const { return design_.width > 0 ? frame_.width / design_.width : 1; }
    float getScaleY() const { return design_.height > 0 ? frame_.height / design_.height : 1; }

    // Window pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 windowToDesign(float px, float py) const {
        return {px / getScaleX(), design_.height - py / getScaleY()};
    }
    Vec2 designToWindow(Vec2 p) const {
        return {p.x * getScaleX(), (design_.height - p.y) * getScaleY()};
    }

  private:
    std::string name_;
    Size frame_;
    Size design_;
    Policy policy_ = Policy::ExactFit;
};

}  // namespace engine
