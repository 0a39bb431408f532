#pragma once

#include <string>
#include <string_view>

namespace engine {

// The name the OpenGL driver gives its renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"),
// from a context on a hidden window of its own; "" when OpenGL cannot be had. SDL video
// must be started.
std::string openGlRendererName();

// Whether a renderer name is one of Mesa's rasterisers that draw on the CPU.
bool isSoftwareRasteriser(std::string_view rendererName);

}  // namespace engine
