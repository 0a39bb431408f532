/*
 * Keeps shared textures in one map, keyed by full path for loaded images and by a chosen name for
 * registered ones. Lookup and removal try the given name as a key first and resolve it to a full
 * path only when that finds nothing, so a registered key wins over a file of that name.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

// Keyed by full path, so two names for one file share one texture.
std::shared_ptr<Texture> TextureCache::addImage(std::string_view path) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        logEvent("texture.missing", "no image file " + std::string(path));
        return nullptr;
    }
    if (auto it = textures_.find(fullPath); it != textures_.end()) {
        return it->second;
    }
    // A failed load is not remembered, so the next call tries the file again.
    auto texture = Texture::createFromFile(fullPath);
    if (texture) {
        textures_.emplace(std::move(fullPath), texture);
    }
    return texture;
}

void TextureCache::addTexture(std::string key, std::shared_ptr<Texture> texture) {
    // Null is ignored; a key already in use gets the new texture.
    if (texture) {
        textures_[std::move(key)] = std::move(texture);
    }
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(std::string_view path) const {
    auto it = textures_.find(std::string(path));
    if (it == textures_.end()) {
        it = textures_.find(FileUtils::getInstance().fullPathForFilename(path));
    }
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(std::string_view path) {
    if (textures_.erase(std::string(path)) == 0) {
        textures_.erase(FileUtils::getInstance().fullPathForFilename(path));
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace engine
