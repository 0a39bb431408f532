#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where files are: the asset root and its search folders for reading, the per-user
// writable folder for what the game writes. Safe to call from worker threads.
class FileUtils {
  public:
    static FileUtils& getInstance();

    FileUtils();

    // Relative names and relative search folders resolve under the root. Empty (the
    // start value until the runner sets it) means the current directory.
    void setAssetRoot(const std::string& root);
    std::string getAssetRoot() const;

    // Folders looked in, in this order, after the root itself.
    void addSearchPath(const std::string& folder);
    void setSearchPaths(std::vector<std::string> folders);
    std::vector<std::string> getSearchPaths() const;

    // The first regular file named `name` under the root, then under each search folder;
    // "" when there is none. An absolute name is taken as it is. A relative name that
    // climbs out of the folders with ".." is refused ("file.escape").
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const;
    // Whole content of the file that fullPathForFilename finds; nullopt when missing,
    // unreadable ("file.readFailed") or larger than maxBytes ("file.tooLarge", told from its
    // size before anything is read).
    std::optional<std::vector<std::uint8_t>> getDataFromFile(
        std::string_view name, std::uintmax_t maxBytes = UINTMAX_MAX) const;
    std::optional<std::string> getStringFromFile(std::string_view name,
                                                 std::uintmax_t maxBytes = UINTMAX_MAX) const;

    // The folder for files the game writes, ending in '/', created when asked for.
    // Desktop default: $XDG_DATA_HOME/frostaville/, else ~/.local/share/frostaville/.
    std::string getWritablePath();
    void setWritablePath(const std::string& folder);
    // The folder for files that can be fetched again (downloads), ending in '/', created
    // when asked for: the writable folder unless set.
    std::string getCachePath();
    void setCachePath(const std::string& folder);

    // Writes a temporary file beside `path` (TemporaryFile), flushes it to disk and renames
    // it over `path`, so a reader sees the old file or the whole new one. False on failure
    // ("file.writeFailed", naming the cause), keeping the old file and no temporary.
    bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
    bool writeFileAtomically(const std::string& path, std::string_view text);
    // At start: removes the temporaries writes of `path` left when a run was killed, not
    // those another running instance is writing ("file.leftovers" when there were).
    void removeLeftoverTemporaries(const std::string& path);
    // True when the file was there and is gone.
    bool removeFile(const std::string& path);

  private:
    mutable std::mutex mutex_;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    std::string cachePath_;
    std::string reportedFolder_;
};

}  // namespace engine
