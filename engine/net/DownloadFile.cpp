/*
 * Adapts TemporaryFile to a download and copies its error text out to the caller. The calls go
 * open(), write() for each chunk, flush(), then commit(). write() returns only a bool, since it
 * runs inside a libcurl callback that has no result to fill.
 */
#include "engine/net/DownloadFile.h"

#include <span>
#include <utility>

namespace engine::net_detail {

DownloadFile::DownloadFile(std::string target) : file_(std::move(target)) {}

DownloadFile::~DownloadFile() = default;

bool DownloadFile::open(std::string& error) {
    if (!file_.open()) {
        error = file_.error();
        return false;
    }
    return true;
}

bool DownloadFile::write(const char* data, std::size_t size) {
    return file_.write(std::span(reinterpret_cast<const std::uint8_t*>(data), size));
}

bool DownloadFile::flush(std::string& error) {
    if (!file_.sync()) {
        error = file_.error();
        return false;
    }
    return true;
}

bool DownloadFile::commit(std::string& error) {
    if (!file_.replaceTarget()) {
        error = file_.error();
        return false;
    }
    return true;
}

int DownloadFile::removeLeftovers(const std::string& target) {
    return TemporaryFile::removeLeftovers(target);
}

}  // namespace engine::net_detail
