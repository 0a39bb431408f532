/*
 * Finds and reads asset files, and manages the folders and files the program writes. Every read
 * goes through fullPathForFilename(), which turns a name into the path of an existing regular file
 * or an empty string. Writable and cache folders are created when asked for, and writing and
 * removing take the full path from the caller. One mutex guards the configured paths. File system
 * errors are taken as error codes, then logged or turned into a plain "no".
 */
#include "engine/storage/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/TemporaryFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An empty folder would become "/", the file system root, so the setters deal with empty input
// before calling this.
std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder.push_back('/');
    }
    return folder;
}

std::string defaultWritablePath() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value falls through to HOME, just like an unset one.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        return (fs::path(dataHome) / "frostaville").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "frostaville").string();
    }
    // The error-code overload is used so that a missing temporary folder leads to /tmp instead of
    // an exception.
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    const fs::path fallback = (error ? fs::path("/tmp") : temp) / "frostaville";
    logEvent("file.noHome",
             "neither XDG_DATA_HOME nor HOME is set; writing to \"" + fallback.string() + "\"");
    return fallback.string();
}

// A path that is missing or can't be examined counts as no file. Symbolic links are followed, so a
// link to a regular file passes.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Expects a normalized name, in which any ".." that cancels nothing has moved to the front, so the
// first part decides. "a/../b" becomes "b" and passes; "a/../../b" becomes "../b" and is refused.
bool climbsOut(const fs::path& normalName) {
    return normalName.empty() || *normalName.begin() == "..";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setAssetRoot(const std::string& root) {
    std::lock_guard lock(mutex_);
    assetRoot_ = root;
}

std::string FileUtils::getAssetRoot() const {
    std::lock_guard lock(mutex_);
    return assetRoot_;
}

void FileUtils::addSearchPath(const std::string& folder) {
    std::lock_guard lock(mutex_);
    searchPaths_.push_back(folder);
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(folders);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(std::string_view name) const {
    if (name.empty()) {
        return {};
    }
    const fs::path asked(name);
    // Absolute names skip the asset root, the search folders and the check for climbing out.
    if (asked.is_absolute()) {
        return isRegularFile(asked) ? std::string(name) : std::string();
    }
    const fs::path normal = asked.lexically_normal();
    if (climbsOut(normal)) {
        logEvent("file.escape", "refused file name \"" + std::string(name) +
                                    "\": it leads out of the asset folders");
        return {};
    }

    // The settings are copied under the lock and the disk is searched without it, so slow file
    // checks don't hold up other threads. A change made meanwhile counts from the next call.
    std::unique_lock lock(mutex_);
    const fs::path root(assetRoot_);
    const std::vector<std::string> folders = searchPaths_;
    lock.unlock();

    // The root comes before the search folders, so a file there hides one of the same name in
    // them. With an empty root the path stays relative to the current directory.
    if (fs::path candidate = root / normal; isRegularFile(candidate)) {
        return candidate.string();
    }
    for (const auto& folder : folders) {
        const fs::path base = fs::path(folder).is_absolute() ? fs::path(folder) : root / folder;
        if (fs::path candidate = base / normal; isRegularFile(candidate)) {
            return candidate.string();
        }
    }
    return {};
}

bool FileUtils::isFileExist(std::string_view name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(std::string_view name,
                                                                    std::uintmax_t maxBytes) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logEvent("file.notFound", "no file \"" + std::string(name) + "\" in the asset folders");
        return std::nullopt;
    }
    std::error_code error;
    const auto size = fs::file_size(path, error);
    // Compared before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly maxBytes is still read.
    if (!error && size > maxBytes) {
        logEvent("file.tooLarge", "\"" + path + "\" is " + std::to_string(size) +
                                      " bytes, more than the " + std::to_string(maxBytes) +
                                      " it may have; not read");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // On failure file_size() returns the largest possible value, so the size may only be used when
    // there was no error.
    std::vector<std::uint8_t> bytes(error ? 0 : size);
    if (!error && in) {
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    }
    // A file that shrank after its size was taken gives a short read and fails here, instead of
    // returning a tail of zeros. An empty file passes and yields an empty vector, which callers
    // can tell from nullopt.
    if (error || !in || static_cast<std::uintmax_t>(in.gcount()) != size) {
        logEvent("file.readFailed", "cannot read \"" + path + "\"");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view name,
                                                        std::uintmax_t maxBytes) const {
    auto bytes = getDataFromFile(name, maxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    // Bytes are taken over unchanged, with no decoding or line-end conversion, and zero bytes are
    // kept.
    return std::string(bytes->begin(), bytes->end());
}

std::string FileUtils::getWritablePath() {
    std::lock_guard lock(mutex_);
    // The default is worked out on first use and kept, so later changes to the environment have no
    // effect until the path is reset.
    if (writablePath_.empty()) {
        writablePath_ = withTrailingSlash(defaultWritablePath());
    }
    std::error_code error;
    // Run on every call, so a folder deleted meanwhile comes back. One that already exists is no
    // error.
    fs::create_directories(writablePath_, error);
    // Asked for often; one line per folder is enough.
    if (error && reportedFolder_ != writablePath_) {
        reportedFolder_ = writablePath_;
        logEvent("file.writableFolder",
                 "cannot create \"" + writablePath_ + "\": " + error.message());
    }
    // Returned even when the folder could not be created; the caller notices when its write fails.
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& folder) {
    std::lock_guard lock(mutex_);
    // An empty folder brings back the default, which the next getWritablePath() works out again.
    writablePath_ = folder.empty() ? std::string() : withTrailingSlash(folder);
}

std::string FileUtils::getCachePath() {
    std::string folder;
    {
        // The lock ends with this block because getWritablePath() takes the same mutex, which is
        // not recursive; calling it with the lock held would deadlock.
        std::lock_guard lock(mutex_);
        folder = cachePath_;
    }
    if (folder.empty()) {
        return getWritablePath();
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        logEvent("file.cacheFolder", "cannot create \"" + folder + "\": " + error.message());
    }
    return folder;
}

void FileUtils::setCachePath(const std::string& folder) {
    std::lock_guard lock(mutex_);
    cachePath_ = folder.empty() ? std::string() : withTrailingSlash(folder);
}

bool FileUtils::writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    // replaceFileWith() reports success as an empty string and failure as the cause.
    if (std::string error = replaceFileWith(path, bytes); !error.empty()) {
        logEvent("file.writeFailed", "cannot write \"" + path + "\" (" + error + ")");
        return false;
    }
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view text) {
    // Passes the text's own length, so no terminating zero is written and zeros inside the text
    // are kept.
    return writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void FileUtils::removeLeftoverTemporaries(const std::string& path) {
    if (const int removed = TemporaryFile::removeLeftovers(path); removed > 0) {
        logEvent("file.leftovers", "removed " + std::to_string(removed) +
                                       " unfinished temporary file(s) of \"" + path +
                                       "\" a stopped run left");
    }
}

bool FileUtils::removeFile(const std::string& path) {
    std::error_code error;
    // A missing file is no error: the result is false and nothing is logged. Only a failed removal
    // writes a log line.
    const bool removed = fs::remove(path, error);
    if (error) {
        logEvent("file.removeFailed", "cannot remove \"" + path + "\": " + error.message());
    }
    return removed;
}

}  // namespace engine
