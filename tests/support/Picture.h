#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Pictures as tests compare them: 8-bit RGBA rows from the top-left, read from and written
// to PNG files.
namespace test_support {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    Picture() = default;
    Picture(int w, int h, std::uint8_t fill = 0)
        : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, fill) {}
    std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// Empty when the file cannot be read as a picture.
std::optional<Picture> readPng(const std::filesystem::path& path);
// Compressed PNG; false when it cannot be written. Folders are made on the way.
bool writePng(const Picture& picture, const std::filesystem::path& path);

// Half the width and height, each pixel the rounded mean of four.
Picture halved(const Picture& picture);
// The pictures in one row, left to right, `gap` pixels of grey between them; shorter ones
// are padded at the bottom.
Picture sideBySide(const std::vector<const Picture*>& pictures, int gap);
// The pictures one under another, `gap` pixels of grey between them.
Picture stacked(const std::vector<Picture>& pictures, int gap);

}  // namespace test_support
