/*
 * Turns manifest entries into PNG files: one picture from an SVG or a named shape, or a strip of
 * animation frames with a plist that says where each frame lies. Both writers parse the size
 * first, draw on a fresh Canvas and save at the end, so a drawing error leaves no new output
 * behind. Errors raised through fail name the manifest line and path.
 */
#include "tools/assetgen/ImageWriter.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Look.h"
#include "tools/assetgen/Plist.h"
#include "tools/assetgen/Shapes.h"

namespace assetgen {
namespace {

constexpr int kCellGap = 2;  // keeps linear filtering of one frame from bleeding into the next

[[noreturn]] void fail(const ManifestEntry& entry, const std::string& what) {
    throw std::runtime_error("manifest line " + std::to_string(entry.line) + " (" + entry.path +
                             "): " + what);
}

Rect drawingArea(const ManifestEntry& entry, const Rect& bounds) {
    if (!entry.has("area"))
        return bounds;
    double f[4];
    // Four numbers separated by commas are required. For instance "0.1,0.1,0.8,0.8" on a 200 by
    // 100 canvas leaves an area of 160 by 80 starting at (20, 10).
    if (std::sscanf(entry.attr("area").c_str(), "%lf,%lf,%lf,%lf", &f[0], &f[1], &f[2], &f[3]) !=
        4) {
        fail(entry, "area must be x,y,w,h fractions");
    }
    return bounds.sub(f[0], f[1], f[2], f[3]);
}

std::string pair(int a, int b) {
    // Large enough for two ints of 11 characters each plus the punctuation.
    char text[48];
    std::snprintf(text, sizeof text, "{%d,%d}", a, b);
    return text;
}

std::string rect(int x, int y, int w, int h) {
    char text[96];
    std::snprintf(text, sizeof text, "{{%d,%d},{%d,%d}}", x, y, w, h);
    return text;
}

// "WxH" as in size=960x640.
std::pair<int, int> parseSize(const std::string& text, int line) {
    int w = 0;
    int h = 0;
    char x = 0;
    // The separator is read as a character and compared afterwards, so "960x640" passes while
    // "960*640", "960" and "0x640" are refused.
    if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w <= 0 || h <= 0) {
        throw std::runtime_error("manifest line " + std::to_string(line) + ": bad size \"" + text +
                                 "\"");
    }
    return {w, h};
}

}  // namespace

void writeImage(const ManifestEntry& entry, Fonts& fonts, const std::string& file,
                const std::string& assetsFolder) {
    // Stays outside the try block because its message already carries the line number.
    auto [w, h] = parseSize(entry.attr("size"), entry.line);
    Canvas canvas(w, h, fonts);
    try {
        if (entry.has("svg")) {
            canvas.svg(assetsFolder + "/" + entry.attr("svg"), drawingArea(entry, canvas.bounds()));
        } else {
            // Used when the entry has no svg attribute; only this branch reads a Look from the
            // entry.
            drawShape(entry.attr("shape"), canvas, drawingArea(entry, canvas.bounds()),
                      Look::from(entry));
        }
    } catch (const std::exception& e) {
        fail(entry, e.what());
    }
    if (!canvas.savePng(file))
        fail(entry, "cannot write " + file);
}

void writeSheet(const ManifestEntry& entry, Fonts& fonts, const std::string& plistFile,
                const std::string& textureFile) {
    auto [cellW, cellH] = parseSize(entry.attr("cell"), entry.line);
    std::vector<std::string> names = sheetFrameNames(entry);
    int count = static_cast<int>(names.size());
    // Each frame takes its cell plus the gap, split as one pixel on either side. Three frames of
    // 100 by 80 give a texture of 306 by 82 with frames at x = 1, 103 and 205.
    int textureW = count * (cellW + kCellGap);
    int textureH = cellH + kCellGap;
    Canvas canvas(textureW, textureH, fonts);
    Look look = Look::from(entry);
    // Reads just the leading number of the range. It must match the first name from
    // sheetFrameNames, since names[i] is paired with frame first + i.
    int first = std::stoi(entry.attr("range"));
    std::vector<PlistEntry> frames;
    for (int i = 0; i < count; ++i) {
        int x = i * (cellW + kCellGap) + 1;
        int y = 1;
        // One Look serves the whole strip; the frame number alone changes between drawings.
        look.frame = first + i;
        try {
            drawShape(entry.attr("shape"), canvas,
                      {static_cast<double>(x), static_cast<double>(y), static_cast<double>(cellW),
                       static_cast<double>(cellH)},
                      look);
        } catch (const std::logic_error& e) {
            fail(entry, e.what());
        }
        // The frame rectangle leaves out the margin. Nothing is trimmed or rotated, so the offset
        // is zero and the source rectangle is the full cell, the same for each frame.
        frames.push_back(
            {names[i], PlistValue::ofDict({
                           {"frame", PlistValue::ofString(rect(x, y, cellW, cellH))},
                           {"offset", PlistValue::ofString("{0,0}")},
                           {"rotated", PlistValue::ofBool(false)},
                           {"sourceColorRect", PlistValue::ofString(rect(0, 0, cellW, cellH))},
                           {"sourceSize", PlistValue::ofString(pair(cellW, cellH))},
                       })});
    }
    // The texture is saved before the plist, so a failure here means no plist is written for it.
    if (!canvas.savePng(textureFile))
        fail(entry, "cannot write " + textureFile);
    const std::string& texture = entry.attr("textureFileName");
    PlistValue root = PlistValue::ofDict({
        {"frames", PlistValue::ofDict(frames)},
        {"metadata", PlistValue::ofDict({
                         {"format", PlistValue::ofInteger(2)},
                         {"realTextureFileName", PlistValue::ofString(texture)},
                         {"size", PlistValue::ofString(pair(textureW, textureH))},
                         {"textureFileName", PlistValue::ofString(texture)},
                     })},
    });
    std::ofstream out(plistFile, std::ios::binary);
    out << plistDocument(root);
    if (!out)
        fail(entry, "cannot write " + plistFile);
}

}  // namespace assetgen
