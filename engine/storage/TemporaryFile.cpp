#include "engine/storage/TemporaryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kTemporaryInfix = ".part-";
constexpr std::size_t kRandomLength = 6;  // mkostemp's XXXXXX
// A start of another instance may remove a temporary between its creation and its lock;
// the writer then makes another.
constexpr int kCreateAttempts = 4;

bool isTemporaryOf(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + kTemporaryInfix.size() + kRandomLength ||
        name.substr(0, target.size()) != target ||
        name.substr(target.size(), kTemporaryInfix.size()) != kTemporaryInfix) {
        return false;
    }
    const std::string_view random = name.substr(target.size() + kTemporaryInfix.size());
    return std::all_of(random.begin(), random.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool stillLinked(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

// Makes the rename itself survive a power cut, not only the file's bytes.
void syncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A writer holds its temporary locked; a lock taken here means its writer is gone.
bool removeIfAbandoned(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool removed = false;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        removed = ::unlink(path.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

}  // namespace

TemporaryFile::TemporaryFile(std::string target) : target_(std::move(target)) {}

TemporaryFile::~TemporaryFile() {
    discard();
}

bool TemporaryFile::fail(const std::string& step) {
    error_ = step + ": " + std::strerror(errno);
    discard();
    return false;
}

bool TemporaryFile::open() {
    if (target_.empty()) {
        error_ = "no file name";
        return false;
    }
    // Same folder as the target, so the final rename stays on one file system and is atomic.
    const std::string pattern =
        target_ + std::string(kTemporaryInfix) + std::string(kRandomLength, 'X');
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // Close-on-exec: a program the game starts (the URL opener) must not inherit it.
        fd_ = mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) {
            return fail("cannot create " + pattern);
        }
        temporary_ = name.data();
        if (::flock(fd_, LOCK_EX) != 0) {
            return fail("cannot lock " + temporary_);
        }
        if (stillLinked(fd_)) {
            // mkostemp makes the file private; what the game writes is an ordinary file.
            ::fchmod(fd_, 0644);
            return true;
        }
        ::close(fd_);
        fd_ = -1;
        temporary_.clear();
    }
    errno = EAGAIN;
    return fail("cannot keep a temporary beside " + target_);
}

bool TemporaryFile::write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return fail("cannot write " + temporary_);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool TemporaryFile::sync() {
    if (::fsync(fd_) != 0) {
        return fail("cannot write " + temporary_ + " to disk");
    }
    return true;
}

// The temporary stays open, and so locked, up to here: a start of another instance must
// not take a finished temporary for a leftover before it has its name.
bool TemporaryFile::closeAfterCommit(const std::string& path) {
    syncFolderOf(path);
    const int fd = std::exchange(fd_, -1);
    temporary_.clear();
    if (::close(fd) != 0) {
        error_ = "cannot close " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool TemporaryFile::replaceTarget() {
    if (fd_ < 0) {
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return fail("cannot move " + temporary_ + " to " + target_);
    }
    return closeAfterCommit(target_);
}

bool TemporaryFile::createAs(const std::string& path) {
    if (fd_ < 0) {
        return false;
    }
    // A hard link never replaces a file; where the file system has none, an O_EXCL claim
    // of the name does the same.
    exists_ = false;
    if (::link(temporary_.c_str(), path.c_str()) == 0) {
        ::unlink(temporary_.c_str());
        return closeAfterCommit(path);
    }
    if (errno == EEXIST) {
        exists_ = true;
        error_ = path + " exists";
        return false;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) {
        return fail("cannot name " + temporary_ + " " + path);
    }
    const int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (claim < 0) {
        if (errno == EEXIST) {
            exists_ = true;
            error_ = path + " exists";
            return false;
        }
        return fail("cannot create " + path);
    }
    ::close(claim);
    if (::rename(temporary_.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(path.c_str());
        errno = renameErrno;
        return fail("cannot move " + temporary_ + " to " + path);
    }
    return closeAfterCommit(path);
}

void TemporaryFile::discard() {
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

int TemporaryFile::removeLeftovers(const std::string& target) {
    namespace fs = std::filesystem;
    const fs::path targetPath(target);
    const std::string targetName = targetPath.filename().string();
    fs::path folder = targetPath.parent_path();
    if (targetName.empty()) {
        return 0;
    }
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    int removed = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (isTemporaryOf(it->path().filename().string(), targetName) &&
            removeIfAbandoned(it->path())) {
            ++removed;
        }
    }
    return removed;
}

std::string replaceFileWith(const std::string& path, std::span<const std::uint8_t> bytes) {
    TemporaryFile file(path);
    if (file.open() && file.write(bytes) && file.sync() && file.replaceTarget()) {
        return {};
    }
    return file.error();
}

}  // namespace engine
