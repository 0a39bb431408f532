/*
 * Resamples parts of textures once and hands the result out again in later frames. A lookup goes
 * first to the index of finished images, then to a per-texture surface converted to the wanted
 * format, from which a new image is stretched. Both kinds count towards one byte total, which
 * nextFrame brings back towards the budget.
 */
#include "engine/render/PrestretchCache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

PrestretchCache::~PrestretchCache() {
    for (Entry& entry : entries_) {
        SDL_DestroyTexture(entry.image.texture);
        SDL_FreeSurface(entry.image.pixels);
    }
    for (auto& [key, surface] : sources_) {
        SDL_FreeSurface(surface);
    }
}

SDL_Surface* PrestretchCache::sourceFor(const Texture& texture, std::uint32_t format) {
    const auto key = std::make_pair(texture.getSerial(), format);
    if (auto it = sources_.find(key); it != sources_.end()) {
        return it->second;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(texture.getSurface(), format, 0);
    if (converted) {
        sources_[key] = converted;
        // Must match what evict subtracts, or the total drifts.
        bytes_ +=
            static_cast<std::size_t>(converted->pitch) * static_cast<std::size_t>(converted->h);
    }
    return converted;
}

Prestretched PrestretchCache::get(SDL_Renderer* target, const Texture& texture,
                                  std::uint32_t format, int sourceX, int sourceY, int sourceW,
                                  int sourceH, int width, int height) {
    const Key key{texture.getSerial(), sourceX, sourceY, sourceW, sourceH, width, height};
    if (auto it = index_.find(key); it != index_.end()) {
        it->second->usedInFrame = frame_;
        // Splicing moves the node without copying it, so the iterator held in the index stays
        // valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->image;
    }
    SDL_Surface* source = sourceFor(texture, format);
    if (!source) {
        return {};
    }
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    const SDL_Rect from{sourceX, sourceY, sourceW, sourceH};
    Prestretched result;
    if (stretched && SDL_SoftStretchLinear(source, &from, stretched, nullptr) == 0) {
        result.texture = SDL_CreateTextureFromSurface(target, stretched);
    }
    if (!result.texture) {
        // Nothing has been stored yet, so a failed stretch or upload is tried again at the next
        // request.
        SDL_FreeSurface(stretched);
        return {};
    }
    result.pixels = stretched;
    // SDL's texture and the pixels kept beside it.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 * 2;
    // A 100 x 50 image counts as 100 * 50 * 4 * 2 = 40000 bytes.
    entries_.push_front({key, result, bytes, frame_});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    return result;
}

void PrestretchCache::nextFrame() {
    // Counted up before evicting: images of the frame just finished then carry an older number and
    // may go.
    ++frame_;
    evict();
}

void PrestretchCache::evict() {
    // The list is ordered by use, so once the last entry belongs to the current frame no other can
    // be older.
    while (bytes_ > budget_ && !entries_.empty() && entries_.back().usedInFrame < frame_) {
        Entry& last = entries_.back();
        SDL_DestroyTexture(last.image.texture);
        SDL_FreeSurface(last.image.pixels);
        bytes_ -= last.bytes;
        index_.erase(last.key);
        entries_.pop_back();
    }
    // Sources of textures with no image left are dropped with them.
    if (bytes_ > budget_) {
        for (auto it = sources_.begin(); it != sources_.end();) {
            // Matches on the serial alone: one remaining image keeps its texture's sources in
            // every format.
            const bool used = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
                return std::get<0>(e.key) == it->first.first;
            });
            if (!used) {
                bytes_ -= static_cast<std::size_t>(it->second->pitch) *
                          static_cast<std::size_t>(it->second->h);
                SDL_FreeSurface(it->second);
                it = sources_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
