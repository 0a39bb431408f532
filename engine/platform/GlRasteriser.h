#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The name the OpenGL driver gives its renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"),
// from a context on a hidden window of its own; "" when OpenGL cannot be had. SDL video
// must be started.
std::string openGlRendererName();

// Whether `devices` (the system's /dev) holds a node through which OpenGL could reach a
// GPU: a DRM card or render node, NVIDIA's control node, or WSL's GPU. Without one every
// OpenGL driver draws on the CPU, and asking it costs loading it.
bool hasGpuDevice(const std::filesystem::path& devices = "/dev");

// Whether a renderer name is one of Mesa's rasterisers that draw on the CPU.
bool isSoftwareRasteriser(std::string_view rendererName);

}  // namespace engine
