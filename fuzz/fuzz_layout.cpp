// Layout files come from asset packs: any bytes must load as a tree (or as nothing)
// and its timeline must play without touching freed or uninitialised memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/LayoutReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto description = engine::parseLayout(text, "fuzz.csb");
    if (!description) {
        return 0;
    }
    auto root = engine::LayoutReader::buildNode(description->root);
    engine::ActionTimeline timeline(description->timeline);
    timeline.startWithTarget(root.get());
    for (const auto& animation : timeline.getData().animations) {
        timeline.play(animation.name, true);
        for (int i = 0; i < 8; ++i) {
            timeline.step(0.25F);
        }
    }
    timeline.gotoFrameAndPlay(-3, timeline.getDuration() + 3, false);
    for (int i = 0; i < 8; ++i) {
        timeline.step(1.0F);
    }
    timeline.stop();
    return 0;
}
