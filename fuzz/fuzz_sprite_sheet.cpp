// Sprite-sheet property lists come from asset packs: any bytes must give a sheet (or
// nothing) whose frames have finite, non-negative geometry.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/SpriteSheetPlist.h"

namespace {
bool finite(float v) {
    return std::isfinite(v);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto sheet = engine::parseSpriteSheetPlist(text);
    // A refused input is a good outcome; only a sheet that was returned is held to the checks
    // below.
    if (!sheet) {
        return 0;
    }
    for (const auto& frame : sheet->frames) {
        const engine::Rect& r = frame.rect;
        // Finiteness is tested besides the signs because every ordered comparison with NaN is
        // false, so `r.origin.x < 0` alone would let one through. An origin of 0 passes while a
        // width or height of 0 aborts; the offset may be negative, and the source size need only
        // be finite.
        if (!finite(r.origin.x) || !finite(r.origin.y) || !finite(r.size.width) ||
            !finite(r.size.height) || r.origin.x < 0 || r.origin.y < 0 || r.size.width <= 0 ||
            r.size.height <= 0 || !finite(frame.offset.x) || !finite(frame.offset.y) ||
            !finite(frame.sourceSize.width) || !finite(frame.sourceSize.height)) {
            std::abort();
        }
    }
    return 0;
}
