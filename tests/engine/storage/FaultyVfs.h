#pragma once

#include <string>

namespace engine::test {

// While it lives, SQLite's default file layer fails the way a sick disk does, for the
// files under one folder only: everything SQLite opens elsewhere works as usual.
class FaultyVfs {
  public:
    enum class Fault {
        None,
        DiskFull,        // writes and growing the shared index fail: no space left
        ReadError,       // every read fails
        ReadOnlyFile,    // the store file opens only for reading
        ReadOnlyFolder,  // nothing new can be created in the folder
    };

    explicit FaultyVfs(std::string folder);
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void set(Fault fault);
};

}  // namespace engine::test
