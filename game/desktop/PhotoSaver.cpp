#include "game/desktop/PhotoSaver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

std::string datedStem(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stem[64];
    std::strftime(stem, sizeof stem, "Frostaville-%Y%m%d-%H%M%S", &local);
    return stem;
}

fs::path freeName(const fs::path& folder, const std::string& stem) {
    fs::path candidate = folder / (stem + ".png");
    for (int n = 2; fs::exists(candidate); ++n) {
        candidate = folder / (stem + "-" + std::to_string(n) + ".png");
    }
    return candidate;
}

}  // namespace

std::string PhotoSaver::defaultPicturesFolder(const std::string& writableFolder) {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) {
        return pictures;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / "Pictures").string();
    }
    return (fs::path(writableFolder) / "Pictures").string();
}

std::optional<std::string> PhotoSaver::save(const std::string& picturePath,
                                            std::time_t when) const {
    std::ifstream in(picturePath, std::ios::binary);
    if (!in) {
        engine::logEvent("photo.missing", "no picture to save at " + picturePath);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        engine::logEvent("photo.saveFailed",
                         "cannot make the pictures folder " + folder_ + ": " + error.message());
        return std::nullopt;
    }
    fs::path target = freeName(folder_, datedStem(when));
    if (!engine::FileUtils::getInstance().writeFileAtomically(target.string(), bytes)) {
        engine::logEvent("photo.saveFailed", "cannot write " + target.string());
        return std::nullopt;
    }
    engine::log("photo saved to " + target.string());
    return target.string();
}

}  // namespace desktop
