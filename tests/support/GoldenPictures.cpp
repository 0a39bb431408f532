/*
 * Compares screenshots with stored golden pictures and draws sheets that show what differs.
 * GoldenFolder::check() shrinks a screenshot and compares it with its golden; on a mismatch it
 * writes a report picture or, in refresh mode, replaces the golden and remembers both versions.
 * unvisited() then finds goldens that no check asked for and, in refresh mode, deletes them. The
 * order counts: run all checks before unvisited(), and unvisited() before writeContactSheet(), or
 * removed goldens will be missing from the sheet.
 */
#include "GoldenPictures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

namespace test_support {
namespace {

constexpr int kGap = 6;
constexpr std::size_t kOverviewColumns = 3;
constexpr int kLabelHeight = 28;
constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A strip of dark grey with `text` written on it in white; plain when the font is missing.
Picture label(const std::string& text, int width) {
    Picture strip(width, kLabelHeight, 40);
    // Bytes run red, green, blue, alpha, so this makes the strip opaque and leaves its grey as it
    // is.
    for (std::size_t i = 3; i < strip.rgba.size(); i += 4) {
        strip.rgba[i] = 255;
    }
    // SDL_ttf is started by the first label and stays up, so later labels skip TTF_Init().
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return strip;
    }
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(kLabelFont, 18),
                                                             TTF_CloseFont);
    if (!font) {
        return strip;
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.get(), text.c_str(), {255, 255, 255, 255});
    // On a little-endian machine this format lies in memory as R, G, B, A, the byte order of
    // Picture, which lets the loop below copy channel by channel.
    SDL_Surface* words =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    // Frees the first surface whether or not the conversion worked; SDL accepts null here.
    SDL_FreeSurface(rendered);
    if (words == nullptr) {
        return strip;
    }
    SDL_LockSurface(words);
    for (int y = 0; y < std::min(words->h, kLabelHeight); ++y) {
        // The words start 8 pixels in, so width - 8 columns fit and longer text is cut at the
        // right edge.
        for (int x = 0; x < std::min(words->w, width - 8); ++x) {
            const auto* from = static_cast<const std::uint8_t*>(words->pixels) +
                               static_cast<std::size_t>(y) * words->pitch + x * 4;
            std::uint8_t* to = strip.at(x + 8, y + (kLabelHeight - words->h) / 2);
            for (int channel = 0; channel < 3; ++channel) {
                // Blends by the glyph's alpha so that edges stay smooth: white at alpha 128 over
                // grey 40 gives (255 * 128 + 40 * 127) / 255 = 147.
                to[channel] = static_cast<std::uint8_t>(
                    (from[channel] * from[3] + to[channel] * (255 - from[3])) / 255);
            }
        }
    }
    SDL_UnlockSurface(words);
    SDL_FreeSurface(words);
    return strip;
}

// A picture of the size of `like`, in a checker of greys: where a golden is new or gone.
Picture nothing(const Picture& like) {
    Picture empty(like.width, like.height);
    for (int y = 0; y < empty.height; ++y) {
        for (int x = 0; x < empty.width; ++x) {
            std::uint8_t* pixel = empty.at(x, y);
            // Squares of 16 pixels: (0, 0) is in a light one, 110, and (16, 0) in a dark one, 70.
            const std::uint8_t grey = ((x / 16 + y / 16) % 2) ? 70 : 110;
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = 255;
        }
    }
    return empty;
}

}  // namespace

// A pixel counts once however many of its channels differ, and only when its largest change
// exceeds the channel tolerance. With a tolerance of 8, changes of 3, 8, 5 and 0 do not count, but
// a 9 does. `largest` also covers tolerated pixels. For unequal sizes the pixels are not compared
// at all.
Difference compare(const Picture& golden, const Picture& actual, const Tolerance& tolerance) {
    Difference difference;
    if (golden.width != actual.width || golden.height != actual.height) {
        difference.sameSize = false;
        return difference;
    }
    for (std::size_t pixel = 0; pixel < golden.rgba.size(); pixel += 4) {
        int largest = 0;
        for (int channel = 0; channel < 4; ++channel) {
            largest = std::max(
                largest, std::abs(golden.rgba[pixel + channel] - actual.rgba[pixel + channel]));
        }
        difference.largest = std::max(difference.largest, largest);
        difference.pixels += largest > tolerance.channel ? 1 : 0;
    }
    return difference;
}

bool matches(const Difference& difference, const Tolerance& tolerance) {
    return difference.sameSize && difference.pixels <= tolerance.pixels;
}

Picture differencePicture(const Picture& golden, const Picture& actual,
                          const Tolerance& tolerance) {
    Picture picture(golden.width, golden.height);
    const bool comparable = golden.width == actual.width && golden.height == actual.height;
    for (int y = 0; y < golden.height; ++y) {
        for (int x = 0; x < golden.width; ++x) {
            const std::uint8_t* before = golden.at(x, y);
            // Pictures of unequal size start at 255, which paints everything red for any channel
            // tolerance below that.
            int largest = comparable ? 0 : 255;
            // Testing `comparable` first keeps actual.at() from being asked for a point outside a
            // smaller picture.
            for (int channel = 0; comparable && channel < 4; ++channel) {
                largest = std::max(largest, std::abs(before[channel] - actual.at(x, y)[channel]));
            }
            std::uint8_t* pixel = picture.at(x, y);
            if (largest > tolerance.channel) {
                pixel[0] = 255;
                pixel[1] = pixel[2] = 0;
            } else {
                // Weights 3, 6 and 1 approximate brightness. The result is then squeezed into 40
                // to 125, so that the red marks stand out from the faded golden.
                const int grey = (before[0] * 3 + before[1] * 6 + before[2]) / 10;
                pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(grey / 3 + 40);
            }
            pixel[3] = 255;
        }
    }
    return picture;
}

GoldenFolder::GoldenFolder(std::filesystem::path goldens, std::filesystem::path output,
                           bool refresh)
    : goldens_(std::move(goldens)), output_(std::move(output)), refresh_(refresh) {
    std::error_code error;
    // Clears the reports of earlier runs, so the folder holds failures of this one. An error is
    // ignored, not thrown.
    std::filesystem::remove_all(output_ / "failed", error);
}

// Returns an empty string when the picture passes or the golden was refreshed, otherwise one line
// describing the failure.
std::string GoldenFolder::check(const std::string& name, const std::filesystem::path& screenshot) {
    // Noted before anything can fail, so a missing screenshot does not make unvisited() treat the
    // golden as stale and delete it in refresh mode. A repeated name is listed once.
    if (visited_.insert(name).second) {
        checkedInOrder_.push_back(name);
    }
    const std::filesystem::path goldenPath = goldens_ / (name + ".png");
    const std::optional<Picture> shot = readPng(screenshot);
    if (!shot) {
        return name + ": no screenshot at " + screenshot.string();
    }
    // The halved picture is both what is compared and what is stored, so changing this step means
    // making all goldens again.
    const Picture actual = halved(*shot);
    const std::optional<Picture> golden = readPng(goldenPath);
    const Difference difference =
        golden ? compare(*golden, actual, tolerance_) : Difference{false, 0, 0};
    if (golden && matches(difference, tolerance_)) {
        return "";
    }
    // Reached when the golden is missing or differs too much; one within tolerance keeps its file,
    // so a refresh does not touch it.
    if (refresh_) {
        if (!writePng(actual, goldenPath)) {
            return name + ": cannot write " + goldenPath.string();
        }
        changed_.push_back(name);
        // The old golden was read into memory before the file was overwritten. An empty picture in
        // its place marks a new golden.
        changes_.push_back({name, golden.value_or(Picture()), actual});
        return "";
    }
    std::ostringstream line;
    line << name << ": ";
    if (!golden) {
        line << "no golden " << goldenPath.string() << " (make goldens writes it)";
        return line.str();
    }
    const std::filesystem::path report = output_ / "failed" / (name + ".png");
    const Picture marks = differencePicture(*golden, actual, tolerance_);
    writePng(sideBySide({&*golden, &actual, &marks}, kGap), report);
    if (!difference.sameSize) {
        line << "size " << actual.width << "x" << actual.height << ", golden " << golden->width
             << "x" << golden->height;
    } else {
        line << difference.pixels << " pixels changed (largest channel change "
             << difference.largest << ")";
    }
    line << "; golden | now | difference: " << report.string();
    return line.str();
}

// Call this after the last check: a golden not yet checked looks the same as a stale one, and
// refresh mode deletes it.
std::vector<std::string> GoldenFolder::unvisited() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(goldens_, error)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".png" && !visited_.contains(name)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    if (refresh_) {
        for (const std::string& name : names) {
            const std::filesystem::path path = goldens_ / (name + ".png");
            // The picture has to be read before the file is removed below; the empty second
            // picture marks a removal.
            changes_.push_back({name, readPng(path).value_or(Picture()), Picture()});
            changed_.push_back(name);
            std::filesystem::remove(path, error);
        }
    }
    return names;
}

// Gives an empty path when nothing changed or the sheet could not be written.
std::filesystem::path GoldenFolder::writeContactSheet() const {
    if (changes_.empty()) {
        return {};
    }
    std::vector<Picture> rows;
    for (const Change& change : changes_) {
        // Whichever version exists sets the size of the checker that stands in for the other, so
        // the two can be compared pixel by pixel.
        const Picture& shown = change.after.width > 0 ? change.after : change.before;
        const Picture before = change.before.width > 0 ? change.before : nothing(shown);
        const Picture after = change.after.width > 0 ? change.after : nothing(shown);
        const Picture marks = differencePicture(before, after, tolerance_);
        const char* what = change.before.width == 0  ? " (new)"
                           : change.after.width == 0 ? " (removed)"
                                                     : "";
        Picture row = sideBySide({&before, &after, &marks}, kGap);
        rows.push_back(label(change.name + what + ": before | after | difference", row.width));
        rows.push_back(std::move(row));
    }
    const std::filesystem::path sheet = output_ / "goldens-changed.png";
    return writePng(stacked(rows, kGap), sheet) ? sheet : std::filesystem::path();
}

std::filesystem::path GoldenFolder::writeOverview() const {
    std::vector<Picture> tiles;
    for (const std::string& name : checkedInOrder_) {
        // Read from disk now, so after a refresh the sheet shows the new goldens. Names without a
        // readable golden are left out.
        const std::optional<Picture> golden = readPng(goldens_ / (name + ".png"));
        if (golden) {
            tiles.push_back(stacked({label(name, golden->width), *golden}, 0));
        }
    }
    std::vector<Picture> rows;
    // Seven tiles make rows of 3, 3 and 1.
    for (std::size_t first = 0; first < tiles.size(); first += kOverviewColumns) {
        std::vector<const Picture*> row;
        for (std::size_t i = first; i < std::min(first + kOverviewColumns, tiles.size()); ++i) {
            // Pointers into `tiles` stay valid because the vector no longer grows at this point.
            row.push_back(&tiles[i]);
        }
        rows.push_back(sideBySide(row, kGap));
    }
    const std::filesystem::path sheet = output_ / "goldens-all.png";
    return !rows.empty() && writePng(stacked(rows, kGap), sheet) ? sheet : std::filesystem::path();
}

}  // namespace test_support
