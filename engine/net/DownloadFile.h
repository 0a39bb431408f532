#pragma once

#include <cstddef>
#include <string>

#include "engine/storage/TemporaryFile.h"

namespace engine::net_detail {

// A file being downloaded: written to a temporary file beside the target and renamed onto it
// only by commit(), so no reader ever sees half a file and a failure keeps the earlier file.
// Anything not committed is removed when the object goes away.
class DownloadFile {
  public:
    explicit DownloadFile(std::string target);
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    bool open(std::string& error);
    bool write(const char* data, std::size_t size);
    // Writes everything to disk and closes: after a crash the target is then either the old
    // file or the whole new one.
    bool flush(std::string& error);
    bool commit(std::string& error);
    // The file being written; empty once committed or discarded.
    const std::string& temporaryPath() const { return file_.path(); }

    // Removes what a download of `target` left behind when the process died: the files named
    // as open() names its temporaries, and nothing else. Returns how many went.
    static int removeLeftovers(const std::string& target);

  private:
    TemporaryFile file_;
};

}  // namespace engine::net_detail
