#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/SpriteFrame.h"

namespace engine {

// Named frames from sprite sheets (property-list files beside their image).
class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Reads the sheet and its texture (named in the sheet's metadata, relative to the
    // sheet's folder; else the sheet's name with ".png"). A missing or damaged sheet
    // logs "spriteSheet.bad" and adds nothing. Frames already present are replaced.
    void addSpriteFramesWithFile(std::string_view plistPath);
    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, std::string name);
    // nullptr when no frame has that name.
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(std::string_view name) const;
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

  private:
    std::unordered_map<std::string, std::shared_ptr<SpriteFrame>> frames_;
};

}  // namespace engine
