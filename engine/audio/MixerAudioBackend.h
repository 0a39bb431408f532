#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound through SDL2_mixer on the machine's audio device. Effects are decoded once and kept
// in a cache by full path; music is streamed from its file.
struct MixerOpenResult {
    std::unique_ptr<AudioBackend> backend;  // empty when no device could be opened
    std::string failure;                    // why not, for the caller's one log line
};

MixerOpenResult openMixerBackend();

}  // namespace engine
