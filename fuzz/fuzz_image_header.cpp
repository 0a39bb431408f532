// Image files arrive from the promotion server: reading the size their header claims
// must never read past the bytes it is given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto found = engine::readImageSize(std::span<const std::uint8_t>(data, size));
    if (found && (found->width < 0 || found->height < 0)) {
        std::abort();
    }
    return 0;
}
