#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Empty when the bytes are a PNG or JPEG within the size limits of ImageHeader.h that
// decodes to its end with neither an error nor a warning; otherwise why not. The decoders
// themselves would show a cut-short picture padded with grey and call that a warning
// ("premature end of data"); here that and every kin of it is a refusal. Decodes one row
// at a time, so the check takes little memory whatever the picture's size. Safe on any
// thread.
std::string imageBytesProblem(std::span<const std::uint8_t> bytes);

}  // namespace engine
