#include "engine/net/DownloadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::net_detail {
namespace {

constexpr std::string_view kTemporaryInfix = ".part-";
constexpr std::size_t kRandomLength = 6;  // mkostemp's XXXXXX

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

}  // namespace

DownloadFile::DownloadFile(std::string target) : target_(std::move(target)) {}

DownloadFile::~DownloadFile() {
    discard();
}

bool DownloadFile::open(std::string& error) {
    if (target_.empty()) {
        error = "no storage path";
        return false;
    }
    // Same folder as the target, so the final rename stays on one file system and is atomic.
    std::string pattern = target_ + std::string(kTemporaryInfix) + std::string(kRandomLength, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Close-on-exec: a program the game starts (the URL opener) must not inherit it.
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = "cannot create " + pattern + ": " + std::strerror(errno);
        return false;
    }
    temporary_ = name.data();
    // mkostemp makes the file private; a downloaded image is an ordinary file of the app.
    fchmod(fd_, 0644);
    return true;
}

bool DownloadFile::write(const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool DownloadFile::flush(std::string& error) {
    bool ok = fsync(fd_) == 0;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    if (!ok) {
        error = "cannot write " + temporary_ + ": " + std::strerror(errno);
        discard();
    }
    return ok;
}

bool DownloadFile::commit(std::string& error) {
    if (fd_ < 0 && !temporary_.empty() && std::rename(temporary_.c_str(), target_.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    error = "cannot move " + temporary_ + " to " + target_ + ": " + std::strerror(errno);
    discard();
    return false;
}

void DownloadFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
}

int DownloadFile::removeLeftovers(const std::string& target) {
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
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (isTemporaryOf(name, targetName) && it->is_regular_file(ignored) &&
            fs::remove(it->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine::net_detail
