/*
 * Initialises a layer by handing it to coverDesignArea, and always succeeds.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Scene.h"

namespace engine {

bool Layer::init() {
    coverDesignArea(*this);
    return true;
}

}  // namespace engine
