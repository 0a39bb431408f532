#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/SettingValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One SQLite connection holding the settings table. Every write is its own transaction
// in a WAL journal with synchronous=FULL, so it is on disk when write() returns.
class SettingsDatabase {
  public:
    enum class OpenFailure {
        None,
        // Another process holds the file locked: the file is fine, leave it alone.
        Busy,
        // The file is there but is no settings store (damaged, not a file).
        Damaged,
        // A sound database of another program: leave it untouched.
        Foreign,
        // The file may well be sound but cannot be used now: an I/O error, a full disk, a
        // read-only file or folder, a folder that cannot be entered. Leave it alone.
        Unavailable,
    };

    struct OpenResult {
        std::unique_ptr<SettingsDatabase> database;
        OpenFailure failure = OpenFailure::None;
        std::string error;
    };

    // Opens the file, creating it (not its folder) when missing, and checks it whole.
    static OpenResult open(const std::string& path);
    static OpenResult openInMemory();
    // A store in memory holding every value this one has; `error` says why the copy failed
    // (the memory store is then empty, not missing).
    OpenResult copyToMemory();
    // The whole database as the bytes of a file; empty when it cannot be read.
    std::vector<std::uint8_t> serialize();

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    struct ReadResult {
        std::optional<SettingValue> value;
        std::string error;  // empty when the read worked (found or not)
        // The store failed, not only the stored value.
        bool storeFailed = false;
    };
    ReadResult read(std::string_view key);

    // Returns an empty text on success, else what went wrong.
    std::string write(std::string_view key, const SettingValue& value);

  private:
    explicit SettingsDatabase(sqlite3* db);
    static OpenResult openWith(const std::string& name, int flags, bool onDisk);
    static OpenFailure failureOf(int code);
    // Checks the file before changing anything, then sets it up; returns what failed, or
    // an empty text. `code` is left at the SQLite code of the failing step.
    std::string setUp(bool onDisk, int& code);
    std::string prepare();

    sqlite3* db_ = nullptr;
    // Until when the statement waiting for a lock waits.
    std::chrono::steady_clock::time_point lockDeadline_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace engine
