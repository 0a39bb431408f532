/*
 * Maps a pair of OpenGL blend factors to one of three modes by comparing it with the few pairs it
 * knows, and reports through an optional flag whether the pair was one of them.
 */
#include "engine/render/BlendMode.h"

namespace engine {

namespace {
constexpr std::uint32_t kZero = 0;
constexpr std::uint32_t kOne = 1;
constexpr std::uint32_t kSrcAlpha = 770;
constexpr std::uint32_t kOneMinusSrcAlpha = 771;
}  // namespace

BlendMode blendModeFromGl(std::uint32_t source, std::uint32_t destination, bool* known) {
    auto result = [known](BlendMode mode, bool isKnown) {
        if (known) {
            *known = isKnown;
        }
        return mode;
    };
    // Source 1 with destination 771 is the premultiplied form of 770 with 771, so both give Alpha.
    if (destination == kOneMinusSrcAlpha && (source == kSrcAlpha || source == kOne)) {
        return result(BlendMode::Alpha, true);
    }
    if (destination == kOne && (source == kSrcAlpha || source == kOne)) {
        return result(BlendMode::Additive, true);
    }
    if (source == kOne && destination == kZero) {
        return result(BlendMode::Opaque, true);
    }
    return result(BlendMode::Alpha, false);
}

}  // namespace engine
