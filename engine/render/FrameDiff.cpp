/*
 * Compares a frame's draws with a kept copy of the previous frame and collects the rectangles
 * where the two may differ. Each new draw is matched, in order, to an equal old draw; unmatched
 * draws of both frames then give their bounds, with the parts hidden by later matched opaque draws
 * cut away. The new frame is built up in next_ during the comparison and swapped into last_ at the
 * end. The other vectors are scratch space kept between calls to save allocations.
 */
#include "engine/render/FrameDiff.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace engine {

namespace {

template <typename T>
std::uint64_t hashBytes(std::span<const T> items) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(items.data()), items.size_bytes()));
}

// Only narrows the search: equal hashes are confirmed by same(), so a collision costs time but
// cannot cause a false match.
std::uint64_t hashOf(const DiffedDraw& d) {
    std::uint64_t h = d.textureSerial * 0x9E3779B97F4A7C15ULL;
    for (std::uint64_t part :
         {static_cast<std::uint64_t>(d.blend), static_cast<std::uint64_t>(d.clip.x),
          static_cast<std::uint64_t>(d.clip.y), static_cast<std::uint64_t>(d.clip.w),
          static_cast<std::uint64_t>(d.clip.h), hashBytes(d.vertices), hashBytes(d.indices)}) {
        h = (h ^ part) * 0x100000001B3ULL + (h >> 29);
    }
    return h;
}

}  // namespace

// The geometry is compared byte by byte, and the counts are checked first so that memcmp stays
// inside the kept frame's arrays. `kept` must belong to last_, as its offsets point into that
// frame.
bool FrameDiff::same(const Kept& kept, const DiffedDraw& draw) const {
    return kept.textureSerial == draw.textureSerial && kept.blend == draw.blend &&
           kept.clip == draw.clip && kept.vertexCount == draw.vertices.size() &&
           kept.indexCount == draw.indices.size() &&
           std::memcmp(last_.vertices.data() + kept.firstVertex, draw.vertices.data(),
                       draw.vertices.size_bytes()) == 0 &&
           std::memcmp(last_.indices.data() + kept.firstIndex, draw.indices.data(),
                       draw.indices.size_bytes()) == 0;
}

void FrameDiff::compare(std::span<const DiffedDraw> frame, std::vector<PixelRect>& changed) {
    next_.draws.clear();
    next_.vertices.clear();
    next_.indices.clear();
    next_.byHash.clear();
    matched_.assign(last_.draws.size(), false);
    occluders_.clear();
    changedNext_.clear();
    std::size_t after = 0;  // old draws before this are behind the last match
    for (const DiffedDraw& draw : frame) {
        const auto place = static_cast<std::uint32_t>(next_.draws.size());
        const std::uint64_t hash = hashOf(draw);
        std::size_t found = last_.draws.size();
        if (hasFrame_) {
            // In a frame with few changes the next old draw is usually the match, which avoids the
            // search.
            if (after < last_.draws.size() && last_.draws[after].hash == hash &&
                same(last_.draws[after], draw)) {
                found = after;
            } else {
                // Starting at (hash, after) skips old draws before the last match, so matches only
                // move forward. With old A B C and new A C B, A and C match, then B finds nothing
                // past C; B is reported from both frames.
                auto it = std::lower_bound(last_.byHash.begin(), last_.byHash.end(),
                                           std::make_pair(hash, static_cast<std::uint32_t>(after)));
                for (; it != last_.byHash.end() && it->first == hash; ++it) {
                    if (same(last_.draws[it->second], draw)) {
                        found = it->second;
                        break;
                    }
                }
            }
        }
        if (found < last_.draws.size()) {
            matched_[found] = true;
            after = found + 1;
            // Only a matched draw can hide changes, because it covers the same pixels in both
            // frames.
            if (!draw.opaque.empty()) {
                occluders_.push_back({static_cast<std::uint32_t>(found), place, draw.opaque});
            }
        } else {
            // Cutting waits until the whole frame is matched, since the draws that may hide this
            // one come later.
            changedNext_.emplace_back(place, draw.bounds);
        }
        next_.byHash.emplace_back(hash, static_cast<std::uint32_t>(next_.draws.size()));
        next_.draws.push_back({hash, draw.textureSerial, draw.blend, draw.clip,
                               static_cast<std::uint32_t>(next_.vertices.size()),
                               static_cast<std::uint32_t>(draw.vertices.size()),
                               static_cast<std::uint32_t>(next_.indices.size()),
                               static_cast<std::uint32_t>(draw.indices.size()), draw.bounds});
        next_.vertices.insert(next_.vertices.end(), draw.vertices.begin(), draw.vertices.end());
        next_.indices.insert(next_.indices.end(), draw.indices.begin(), draw.indices.end());
    }
    for (const auto& [place, bounds] : changedNext_) {
        appendUncovered(bounds, &Occluder::next, place, changed);
    }
    // Old draws without a match have vanished or moved in the order, so the pixels they covered
    // must be redrawn too. Their place is counted in the old frame.
    for (std::size_t i = 0; i < last_.draws.size(); ++i) {
        if (!matched_[i]) {
            appendUncovered(last_.draws[i].bounds, &Occluder::last, static_cast<std::uint32_t>(i),
                            changed);
        }
    }
    // The entries were added in drawing order; the next call's lower_bound needs them sorted.
    std::sort(next_.byHash.begin(), next_.byHash.end());
    std::swap(last_, next_);
    hasFrame_ = true;
}

// `place` selects whether order is judged in the old or the new frame. Occluders at or before
// `after` are skipped, as they lie beneath the draw and hide none of it.
void FrameDiff::appendUncovered(const PixelRect& bounds, std::uint32_t Occluder::*place,
                                std::uint32_t after, std::vector<PixelRect>& changed) {
    pieces_.assign(1, bounds);
    for (const Occluder& occluder : occluders_) {
        if (occluder.*place <= after) {
            continue;
        }
        const PixelRect& hole = occluder.opaque;
        // After a cut, i stays put because the last piece has moved into its slot. The remainders
        // added at the end no longer meet this hole and are passed over.
        for (std::size_t i = 0; i < pieces_.size();) {
            const PixelRect piece = pieces_[i];
            const PixelRect cut = piece.intersection(hole);
            if (cut.empty()) {
                ++i;
                continue;
            }
            // What is left of the piece: the bands above and below the hole, and the parts
            // beside it.
            pieces_[i] = pieces_.back();
            pieces_.pop_back();
            // A 10 x 10 piece at (0, 0) with a 2 x 2 hole at (4, 4) leaves 40 pixels above, 40
            // below and 8 on each side, 96 in all. The four parts never overlap; empty ones are
            // dropped.
            const PixelRect rest[] = {
                {piece.x, piece.y, piece.w, cut.y - piece.y},
                {piece.x, cut.bottom(), piece.w, piece.bottom() - cut.bottom()},
                {piece.x, cut.y, cut.x - piece.x, cut.h},
                {cut.right(), cut.y, piece.right() - cut.right(), cut.h},
            };
            for (const PixelRect& r : rest) {
                if (!r.empty()) {
                    pieces_.push_back(r);
                }
            }
        }
    }
    changed.insert(changed.end(), pieces_.begin(), pieces_.end());
}

// The next compare() then has no old draws to match or report.
void FrameDiff::forget() {
    last_ = {};
    hasFrame_ = false;
}

}  // namespace engine
