#pragma once

#include <string>

#include "game/bridge/PlatformSide.h"

namespace web {

// The browser's platform side: every message goes to the page's platform object
// (Module.frostaPlatform in platform.js), which answers, when it does, through the bridge's
// incoming entry (frosta_bridge_incoming). The picture a "savePhoto" offers is read from
// `picturePath` in the page's file system.
class JsPlatformSide : public bridge::PlatformSide {
  public:
    explicit JsPlatformSide(std::string picturePath) : picturePath_(std::move(picturePath)) {}
    void receiveCppMessage(const std::string& text) override;

  private:
    std::string picturePath_;
};

}  // namespace web
