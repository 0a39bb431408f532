/*
 * Turns the boxes of changed pixels into a short list of rectangles to redraw. Boxes are first
 * gathered greedily into regions by how many extra pixels a join would cost. Then joining and
 * growing alternate until a growing pass changes nothing, and at the end the total area decides
 * between the regions and the whole output.
 */
#include "engine/render/DamageRegions.h"

#include <limits>

namespace engine {

namespace {

// Pixels a region holding both would draw that neither of them needs.
long long waste(const PixelRect& a, const PixelRect& b) {
    // The intersection is added back because subtracting both areas takes it off twice. Two 10 x
    // 10 boxes shifted by 5 along x give 150 - 100 - 100 + 50 = 0.
    return a.united(b).area() - a.area() - b.area() + a.intersection(b).area();
}

void joinOverlapping(std::vector<PixelRect>& regions) {
    bool joined = true;
    while (joined) {
        joined = false;
        // The scan restarts after each join, since the erase shifts the indices and the larger
        // region may now overlap one already passed.
        for (std::size_t i = 0; i < regions.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                const long long smaller = std::min(regions[i].area(), regions[j].area());
                if (regions[i].intersects(regions[j]) && waste(regions[i], regions[j]) <= smaller) {
                    regions[i] = regions[i].united(regions[j]);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
}

// Returns whether any region grew. Every growth makes a region larger within a bounded
// output, so repeating this ends.
bool growOverWholeDraws(std::vector<PixelRect>& regions, std::span<const PixelRect> wholeOnly) {
    bool grownAtAll = false;
    bool grown = true;
    while (grown) {
        grown = false;
        // A region that grew may touch a draw it was tested against earlier, hence another pass
        // until none grows.
        for (PixelRect& region : regions) {
            for (const PixelRect& draw : wholeOnly) {
                if (region.intersects(draw) && !region.contains(draw)) {
                    region = region.united(draw);
                    grown = true;
                }
            }
        }
        grownAtAll = grownAtAll || grown;
    }
    return grownAtAll;
}

}  // namespace

std::vector<PixelRect> mergeDamage(std::span<const PixelRect> boxes,
                                   std::span<const PixelRect> wholeOnly, PixelRect output,
                                   std::size_t maxRegions) {
    std::vector<PixelRect> regions;
    for (const PixelRect& box : boxes) {
        const PixelRect b = box.intersection(output);
        if (b.empty()) {
            continue;
        }
        std::size_t best = regions.size();
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < regions.size(); ++i) {
            const long long w = waste(regions[i], b);
            if (w < bestWaste) {
                bestWaste = w;
                best = i;
            }
        }
        // A box of 100 pixels joins when that wastes 50 or less. With the limit reached it joins
        // the cheapest region whatever the waste. The first box finds no region and opens one.
        if (best < regions.size() && (bestWaste <= b.area() / 2 || regions.size() >= maxRegions)) {
            regions[best] = regions[best].united(b);
        } else {
            regions.push_back(b);
        }
    }
    // Growth can bring regions to overlap, so they are joined again. The last step is a growing
    // pass without effect, so joins cannot leave a draw of `wholeOnly` partly covered.
    do {
        joinOverlapping(regions);
    } while (growOverWholeDraws(regions, wholeOnly));
    // Overlaps left between regions count twice here, as they are drawn twice. For a 1920 x 1080
    // output the switch comes at 1555200 pixels.
    long long drawn = 0;
    for (const PixelRect& r : regions) {
        drawn += r.area();
    }
    // Past this, one pass over the whole output costs less than many cut ones.
    if (drawn * 4 >= output.area() * 3) {
        return {output};
    }
    return regions;
}

}  // namespace engine
