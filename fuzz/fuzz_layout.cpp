// Layout files come from asset packs: any bytes must load as a tree (or as nothing)
// and its timeline must play without touching freed or uninitialised memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "JsonArena.h"
#include "engine/base/Log.h"
#include "engine/scene/LayoutReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    fuzzjson::useArena();
    return 0;
}

namespace {

void play(std::string_view text) {
    auto description = engine::parseLayout(text, "fuzz.csb");
    if (!description) {
        return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    play(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzzjson::emptyArena();
    return 0;
}
