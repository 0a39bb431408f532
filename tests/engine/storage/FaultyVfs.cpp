/*
 * Puts a wrapper in front of SQLite's default VFS that forwards file work to the real one and
 * fails chosen operations on demand. Each opened file carries a small head whose method table
 * leads through the functions here to the real file behind it. The read, write and shared-memory
 * functions look at the current fault on every call, so it also takes effect on files already
 * open, while the open-time faults apply to names under the given folder. The VFS and its state
 * are globals, so only one instance may exist at a time, and connections must be closed before it
 * is destroyed.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace engine::test {
namespace {

struct State {
    // The default VFS from before ours was registered; null while no FaultyVfs exists.
    sqlite3_vfs* real = nullptr;
    std::string folder;
    FaultyVfs::Fault fault = FaultyVfs::Fault::None;
};
State state;
// SQLite keeps the pointer it is given at registration, so this object must stay in place for as
// long as it is registered.
sqlite3_vfs faultyVfs;

// Our file: SQLite allocates szOsFile bytes; the real file lives right behind this head.
struct FaultyFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, and casting it to
    // FaultyFile works only while both share one address.
    sqlite3_file base;
    // Points into the same allocation, so it is never freed separately.
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

bool faulty(FaultyVfs::Fault fault) {
    return state.fault == fault;
}

bool underFolder(const char* name) {
    // SQLite passes a null name for temporary files, which strncmp could not take. Such files
    // count as outside the folder.
    return name != nullptr && std::strncmp(name, state.folder.c_str(), state.folder.size()) == 0;
}

int fileClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (faulty(FaultyVfs::Fault::ReadError)) {
        // Returned before the real read, so the buffer is left as it was.
        return SQLITE_IOERR_READ;
    }
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (faulty(FaultyVfs::Fault::DiskFull)) {
        // Nothing reaches the real file, so its contents stay as they were before the fault was
        // set.
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // The shared index grows a page at a time onto the disk.
    if (faulty(FaultyVfs::Fault::DiskFull) && extend != 0) {
        return SQLITE_IOERR_SHMSIZE;
    }
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

// Version 2: memory-mapped reads (version 3's xFetch) would bypass the read fault.
const sqlite3_io_methods kMethods = {2,
                                     fileClose,
                                     fileRead,
                                     fileWrite,
                                     fileTruncate,
                                     fileSync,
                                     fileSize,
                                     fileLock,
                                     fileUnlock,
                                     fileCheckReservedLock,
                                     fileControl,
                                     fileSectorSize,
                                     fileDeviceCharacteristics,
                                     fileShmMap,
                                     fileShmLock,
                                     fileShmBarrier,
                                     fileShmUnmap,
                                     nullptr,
                                     nullptr};

bool exists(const char* name) {
    int found = 0;
    // Asks the real VFS directly. A failed check counts as "not there".
    return state.real->xAccess(state.real, name, SQLITE_ACCESS_EXISTS, &found) == SQLITE_OK &&
           found != 0;
}

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* head = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose after a failed open if the methods are set, so they must be null before
    // any early return.
    head->base.pMethods = nullptr;
    // The real file starts at the first byte after the head; the constructor makes szOsFile large
    // enough for both.
    head->real = reinterpret_cast<sqlite3_file*>(head + 1);
    if (underFolder(name)) {
        const bool mainFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        // Only the main database is downgraded. Journal and WAL files are opened with the flags
        // SQLite asked for.
        if (faulty(FaultyVfs::Fault::ReadOnlyFile) && mainFile) {
            // What the unix layer does when opening for writing is refused.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        // Refuses only files that would have to be created; those already in the folder still
        // open.
        if (faulty(FaultyVfs::Fault::ReadOnlyFolder) && (flags & SQLITE_OPEN_CREATE) != 0 &&
            !exists(name)) {
            return SQLITE_CANTOPEN;
        }
    }
    // The real functions get their own VFS object, not ours. Passing outFlags on lets SQLite learn
    // how the file was really opened.
    const int rc = state.real->xOpen(state.real, name, head->real, flags, outFlags);
    // Our methods are installed only over a file that really opened, so a later close has
    // something to forward to.
    if (rc == SQLITE_OK && head->real->pMethods != nullptr) {
        head->base.pMethods = &kMethods;
    }
    return rc;
}

// This and the VFS functions below only swap in state.real as the first argument, because the real
// implementation may look up its own data through that pointer.
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return state.real->xDelete(state.real, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state.real->xAccess(state.real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state.real->xFullPathname(state.real, name, size, out);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return state.real->xRandomness(state.real, size, out);
}
int vfsSleep(sqlite3_vfs*, int micros) {
    return state.real->xSleep(state.real, micros);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return state.real->xCurrentTime(state.real, out);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
    return state.real->xGetLastError(state.real, size, out);
}

}  // namespace

FaultyVfs::FaultyVfs(std::string folder) {
    // Must come before our registration. Afterwards the default would be this VFS, and each call
    // would forward to itself.
    state.real = sqlite3_vfs_find(nullptr);
    state.folder = std::move(folder);
    state.fault = Fault::None;
    // Clears what an earlier instance left, including SQLite's own link field, and leaves the
    // hooks not set below null.
    faultyVfs = {};
    // Version 1 ends at xGetLastError, so SQLite does not look for the later functions.
    faultyVfs.iVersion = 1;
    // SQLite allocates this many bytes per file, so it must cover our head and the real VFS's own
    // file object.
    faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + state.real->szOsFile;
    faultyVfs.mxPathname = state.real->mxPathname;
    faultyVfs.zName = "frosta-faulty";
    faultyVfs.xOpen = vfsOpen;
    faultyVfs.xDelete = vfsDelete;
    faultyVfs.xAccess = vfsAccess;
    faultyVfs.xFullPathname = vfsFullPathname;
    faultyVfs.xRandomness = vfsRandomness;
    faultyVfs.xSleep = vfsSleep;
    faultyVfs.xCurrentTime = vfsCurrentTime;
    faultyVfs.xGetLastError = vfsGetLastError;
    // The 1 makes it the default, so code that opens a database without naming a VFS goes through
    // it unchanged.
    sqlite3_vfs_register(&faultyVfs, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&faultyVfs);
    // Registering the real VFS again makes it the default once more. This must come before the
    // state is cleared, since that drops the pointer to it.
    sqlite3_vfs_register(state.real, 1);
    state = {};
}

void FaultyVfs::set(Fault fault) {
    // Takes effect from the next call. None lets everything through again, so a test can check
    // recovery on the same connection.
    state.fault = fault;
}

}  // namespace engine::test
