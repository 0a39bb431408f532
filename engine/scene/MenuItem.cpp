#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5F, 0.5F});
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) {
        return;
    }
    // The callback may remove this item (or its whole scene); both stay alive until it returns.
    auto keepAlive = shared();
    auto callback = callback_;
    callback(this);
}

}  // namespace engine
