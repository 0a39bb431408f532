/*
 * Turns sprite sheets into named frames and keeps them for lookup. A sheet passes through reading,
 * parsing and texture loading in that order, and a failure in one of these is logged and ends the
 * load before `frames_` is touched. After that a bad frame costs only itself: it is logged and the
 * others still go in. Frames are held by shared pointer, so code that fetched one keeps it when
 * the cache replaces or drops it.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteSheetPlist.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Keeps the trailing slash so a file name can be appended directly; a path without a slash gives
// "".
std::string folderOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string defaultTextureName(std::string_view plistPath) {
    std::string name(plistPath);
    auto dot = name.find_last_of('.');
    auto slash = name.find_last_of('/');
    // A dot counts as an extension only after the last slash: "ui.v2/icons" has its dot at 2 and
    // its slash at 5, so nothing is cut and the result is "ui.v2/icons.png".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        name.erase(dot);
    }
    return name + ".png";
}

// The region the frame takes in the sheet, which is turned when the frame is rotated.
bool fitsTexture(const SheetFrameDescription& frame, const Texture& texture) {
    // A rotated frame of 30 by 50 takes 50 across and 30 down, so at x = 100 it needs a texture at
    // least 150 wide.
    float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x + w <= static_cast<float>(texture.getPixelsWide()) &&
           frame.rect.origin.y + h <= static_cast<float>(texture.getPixelsHigh());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath) {
    const std::string path(plistPath);
    auto text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        logEvent("spriteSheet.bad", "no sprite sheet " + path);
        return;
    }
    std::string error;
    std::vector<std::string> skipped;
    auto sheet = parseSpriteSheetPlist(*text, &error, &skipped);
    if (!sheet) {
        logEvent("spriteSheet.bad", "sprite sheet " + path + " unreadable: " + error);
        return;
    }
    for (const auto& name : skipped) {
        logEvent("spriteSheet.bad",
                 "sprite sheet " + path + ": frame " + name + " has no usable geometry");
    }
    std::string textureName = sheet->textureFileName.empty()
                                  ? defaultTextureName(path)
                                  : folderOf(path) + sheet->textureFileName;
    auto texture = TextureCache::getInstance().addImage(textureName);
    if (!texture) {
        logEvent("spriteSheet.bad", "sprite sheet " + path + ": no texture " + textureName);
        return;
    }
    for (auto& description : sheet->frames) {
        if (!fitsTexture(description, *texture)) {
            logEvent("spriteSheet.bad", "sprite sheet " + path + ": frame " + description.name +
                                            " lies outside " + textureName);
            continue;
        }
        auto frame = std::make_shared<SpriteFrame>();
        // Each frame of the sheet shares this one texture and keeps it alive.
        frame->texture = texture;
        frame->rect = description.rect;
        frame->rotated = description.rotated;
        frame->offset = description.offset;
        frame->originalSize = description.sourceSize;
        // The name is moved out here, so `description.name` must not be read afterwards. If two
        // entries carry the same name, the later one stays.
        frames_[std::move(description.name)] = std::move(frame);
    }
}

void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, std::string name) {
    if (frame) {
        frames_[std::move(name)] = std::move(frame);
    }
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(std::string_view name) const {
    auto it = frames_.find(std::string(name));
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
}

}  // namespace engine
