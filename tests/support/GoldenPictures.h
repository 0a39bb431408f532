#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Picture.h"

// Screenshots checked against goldens: small PNGs kept in the repository, half the size of
// the screenshots they pin.
namespace test_support {

// How far a picture may stray from its golden: enough for rounding, too little for a sprite
// moved by a few pixels or an image in another colour.
struct Tolerance {
    int channel = 16;  // a pixel counts as changed when a channel moves further than this
    int pixels = 8;    // a picture matches with at most this many changed pixels
};

struct Difference {
    bool sameSize = true;
    int pixels = 0;   // pixels changed beyond the channel tolerance
    int largest = 0;  // the largest change of any channel
};

Difference compare(const Picture& golden, const Picture& actual, const Tolerance& tolerance);
bool matches(const Difference& difference, const Tolerance& tolerance);
// The golden dimmed to grey, every changed pixel in red.
Picture differencePicture(const Picture& golden, const Picture& actual, const Tolerance& tolerance);

class GoldenFolder {
  public:
    // `output` receives the pictures of failures (output/failed, emptied first) and the
    // contact sheet. With `refresh`, goldens are written instead of checked.
    GoldenFolder(std::filesystem::path goldens, std::filesystem::path output, bool refresh);

    // Checks a screenshot, halved, against the golden `name`. Empty when it matches; else a
    // line naming the picture written of golden, screenshot and difference side by side. In
    // refresh mode a missing or changed golden is written and kept for the contact sheet.
    std::string check(const std::string& name, const std::filesystem::path& screenshot);
    // Goldens no check has asked for; in refresh mode they are removed.
    std::vector<std::string> unvisited();
    // One PNG with a labelled row per golden written or removed (old | new | difference);
    // its path, or empty when nothing changed.
    std::filesystem::path writeContactSheet() const;
    // One PNG with every golden checked, labelled, three to a row; its path, or empty when it
    // cannot be written.
    std::filesystem::path writeOverview() const;
    const std::vector<std::string>& changed() const { return changed_; }

  private:
    struct Change {
        std::string name;
        Picture before;  // empty for a new golden
        Picture after;   // empty for a removed one
    };

    std::filesystem::path goldens_;
    std::filesystem::path output_;
    bool refresh_;
    Tolerance tolerance_;
    std::set<std::string> visited_;
    std::vector<std::string> checkedInOrder_;
    std::vector<std::string> changed_;
    std::vector<Change> changes_;
};

}  // namespace test_support
