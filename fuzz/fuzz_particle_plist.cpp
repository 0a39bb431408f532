// Particle files come from asset packs: any bytes must give a definition (or nothing)
// whose particles stay finite while they live.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleEmitter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto def = engine::parseParticleDefinition(text, "fuzz.plist");
    if (!def) {
        return 0;
    }
    engine::Random random(7);
    engine::ParticleEmitter emitter(*def, random);
    for (int i = 0; i < 30; ++i) {
        emitter.update(1.0F / 30, {});
    }
    for (const auto& p : emitter.particles()) {
        if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) ||
            !std::isfinite(p.size)) {
            std::abort();
        }
    }
    return 0;
}
