#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// Loads each image file once. Sprites hold their texture themselves, so removing
// textures here only drops the cache's reference: a texture on screen stays alive
// until its last sprite lets go.
class TextureCache {
  public:
    static TextureCache& getInstance();

    // Finds the file through FileUtils; nullptr and a "texture.missing" log line when
    // there is no such file.
    std::shared_ptr<Texture> addImage(std::string_view path);
    // Registers a texture made in memory under a key of its own.
    void addTexture(std::string key, std::shared_ptr<Texture> texture);
    // The cached texture for a name given to addImage (or a key of addTexture), else nullptr.
    std::shared_ptr<Texture> getTextureForKey(std::string_view path) const;

    void removeTextureForKey(std::string_view path);
    void removeAllTextures();
    // Drops the textures that only the cache still holds.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

  private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
