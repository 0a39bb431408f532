#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// A file being written beside its target under a unique name, "<target>.part-XXXXXX", so
// that a reader, another instance of the game or a crash never sees half a file. The
// temporary is locked while its writer lives: a start of the game removes only the
// temporaries no living writer holds. Anything not committed is removed when the object
// goes away. Each failing step leaves `error()` saying what failed and why ("No space left
// on device", "Read-only file system", ...).
class TemporaryFile {
  public:
    explicit TemporaryFile(std::string target);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool open();
    bool write(std::span<const std::uint8_t> bytes);
    // Every byte on disk: after a crash the target is then either the old file or the new.
    bool sync();
    // Renames the synced file over the target.
    bool replaceTarget();
    // Gives the synced file the name `path` (in the target's folder) only when no file has
    // that name yet; false with `exists()` true when one has, and the temporary is kept for
    // another name.
    bool createAs(const std::string& path);

    bool exists() const { return exists_; }
    const std::string& error() const { return error_; }
    // The file being written; empty once committed or discarded.
    const std::string& path() const { return temporary_; }

    // Removes what writers of `target` left when their process died: the files named as
    // open() names its temporaries that no living writer holds, and nothing else. Returns
    // how many went.
    static int removeLeftovers(const std::string& target);

  private:
    bool fail(const std::string& step);
    bool closeAfterCommit(const std::string& path);
    void discard();

    std::string target_;
    std::string temporary_;
    std::string error_;
    int fd_ = -1;
    bool exists_ = false;
};

// Writes `bytes` through a TemporaryFile and renames it over `path`; empty on success,
// else what failed.
std::string replaceFileWith(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace engine
