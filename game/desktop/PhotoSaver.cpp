/*
 * Saves a picture by reading it whole into memory, checking it, and writing it to a temporary file
 * in the pictures folder that then claims a dated name. The temporary file sits in the same folder
 * as the final photo. Each failure along the way is logged and ends the save with no path
 * returned. Clearing leftovers relies on the same temporary stem as the writing, so the two must
 * change together.
 */
#include "game/desktop/PhotoSaver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/ImageCheck.h"
#include "engine/storage/TemporaryFile.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Uses local time, to the second: 14:07:09 on 5 March 2024 gives "Frostaville-20240305-140709".
// That is 27 characters, well within the buffer.
std::string datedStem(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stem[64];
    std::strftime(stem, sizeof stem, "Frostaville-%Y%m%d-%H%M%S", &local);
    return stem;
}

// Photos are written as "Frostaville-photo.part-XXXXXX" and take their dated name once whole.
constexpr const char* kTemporaryStem = "Frostaville-photo";

// The first of "<stem>.png", "<stem>-2.png", ... that no other photo has, claimed as the
// file gets it, so two games saving in the same second both keep theirs. Empty, with
// `error` set, when the file cannot be written.
std::string writeUnderFreeName(const fs::path& folder, const std::string& stem,
                               std::span<const std::uint8_t> bytes, std::string& error) {
    constexpr int kMostNamesTried = 1000;
    engine::TemporaryFile file((folder / kTemporaryStem).string());
    // The steps run in order and stop at the first failure; the data is written and synced before
    // any final name is tried, so a dated name never stands for a half-written photo.
    if (!file.open() || !file.write(bytes) || !file.sync()) {
        error = file.error();
        return {};
    }
    // Tries the plain name, then "-2" up to "-1000". The limit keeps the loop finite.
    for (int n = 1; n <= kMostNamesTried; ++n) {
        const std::string name = n == 1 ? stem + ".png" : stem + "-" + std::to_string(n) + ".png";
        const std::string target = (folder / name).string();
        if (file.createAs(target)) {
            return target;
        }
        // Tells the two reasons for a refusal apart: while the temporary file still exists, the
        // name is treated as taken and the next one is tried; once it is gone, there is nothing
        // left to rename and the save fails.
        if (!file.exists()) {
            error = file.error();
            return {};
        }
    }
    error = "every name for " + stem + " is taken";
    return {};
}

}  // namespace

int PhotoSaver::removeLeftovers() const {
    const int removed =
        engine::TemporaryFile::removeLeftovers((fs::path(folder_) / kTemporaryStem).string());
    if (removed > 0) {
        engine::logEvent("photo.leftovers", "removed " + std::to_string(removed) +
                                                " unfinished photo file(s) a stopped run left in " +
                                                folder_);
    }
    return removed;
}

std::optional<std::string> PhotoSaver::save(const std::string& picturePath,
                                            std::time_t when) const {
    // Binary mode keeps the bytes exactly as they are in the file.
    std::ifstream in(picturePath, std::ios::binary);
    if (!in) {
        engine::logEvent("photo.missing", "no picture to save at " + picturePath);
        return std::nullopt;
    }
    // The extra parentheses around the first iterator make this a variable; without them it would
    // declare a function.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A gallery keeps what it is given: only a whole picture goes there.
    if (std::string problem = engine::imageBytesProblem(bytes); !problem.empty()) {
        engine::logEvent("photo.saveFailed", "the picture " + picturePath +
                                                 " is not a whole image (" + problem +
                                                 "); nothing saved");
        return std::nullopt;
    }
    std::error_code error;
    fs::create_directories(folder_, error);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    if (error) {
        engine::logEvent("photo.saveFailed",
                         "cannot make the pictures folder " + folder_ + ": " + error.message());
        return std::nullopt;
    }
    std::string failure;
    const std::string target = writeUnderFreeName(folder_, datedStem(when), bytes, failure);
    if (target.empty()) {
        engine::logEvent("photo.saveFailed", "cannot save the photo in " + folder_ + " (" +
                                                 failure + "); nothing saved");
        return std::nullopt;
    }
    engine::log("photo saved to " + target);
    return target;
}

}  // namespace desktop
