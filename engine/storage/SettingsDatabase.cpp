#include "engine/storage/SettingsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>

namespace engine {
namespace {

enum Kind : int { kBool = 0, kInt, kFloat, kDouble, kText };

// Another instance of the game commits one row in a few milliseconds, and several of them
// may be queued for the lock; a lock held longer than this is held for good.
constexpr auto kBusyWait = std::chrono::milliseconds(2000);
// Between tries for a lock. SQLite's own wait sleeps longer and longer, up to 100 ms a
// time, and so loses the lock again and again to games writing in a row.
constexpr auto kBusyPause = std::chrono::milliseconds(1);

// SQLite calls it while a lock it needs is held elsewhere; a nonzero answer tries again.
int waitForLock(void* deadline, int tries) {
    auto& until = *static_cast<std::chrono::steady_clock::time_point*>(deadline);
    if (tries == 0) {
        until = std::chrono::steady_clock::now() + kBusyWait;
    }
    std::this_thread::sleep_for(kBusyPause);
    return std::chrono::steady_clock::now() < until ? 1 : 0;
}

// What a failed step reports when the file itself is damaged, and when it is a sound
// database of another program.
constexpr int kDamaged = -1;
constexpr int kForeign = -2;

bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Runs `step` until it is not busy or the wait is over; the last code.
template <class Step>
int untilNotBusy(Step step) {
    const auto deadline = std::chrono::steady_clock::now() + kBusyWait;
    int rc = step();
    while (isBusy(rc) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kBusyPause);
        rc = step();
    }
    return rc;
}

bool existsAsNonFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// Runs one statement to its end; the first column of its first row lands in firstValue.
int run(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue != nullptr) {
            const auto* text = sqlite3_column_text(statement, 0);
            *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::optional<SettingValue> decode(sqlite3_stmt* row) {
    switch (sqlite3_column_int(row, 0)) {
        case kBool:
            return SettingValue(sqlite3_column_int64(row, 1) != 0);
        case kInt: {
            const std::int64_t stored = sqlite3_column_int64(row, 1);
            return SettingValue(
                static_cast<int>(std::clamp<std::int64_t>(stored, INT_MIN, INT_MAX)));
        }
        case kFloat:
            return SettingValue(settingAsFloat(SettingValue(sqlite3_column_double(row, 1)), 0.0f));
        case kDouble:
            return SettingValue(sqlite3_column_double(row, 1));
        case kText: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            const int length = sqlite3_column_bytes(row, 1);
            return SettingValue(text != nullptr ? std::string(text, static_cast<size_t>(length))
                                                : std::string());
        }
        default:
            return std::nullopt;
    }
}

int bindValue(sqlite3_stmt* statement, const SettingValue& value) {
    int rc = sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        return sqlite3_bind_int(statement, 3, *b ? 1 : 0);
    }
    if (const auto* i = std::get_if<int>(&value)) {
        return sqlite3_bind_int(statement, 3, *i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return sqlite3_bind_double(statement, 3, *d);
    }
    const auto& text = std::get<std::string>(value);
    return sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

int bindKey(sqlite3_stmt* statement, std::string_view key) {
    // A null pointer would bind SQL NULL; the empty key is a key like any other.
    const char* text = key.empty() ? "" : key.data();
    return sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

SettingsDatabase::SettingsDatabase(sqlite3* db) : db_(db) {}

SettingsDatabase::~SettingsDatabase() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close(db_);
}

SettingsDatabase::OpenResult SettingsDatabase::open(const std::string& path) {
    if (existsAsNonFile(path)) {
        return {nullptr, OpenFailure::Damaged, "not a file"};
    }
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true);
}

SettingsDatabase::OpenResult SettingsDatabase::openInMemory() {
    return openWith(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY,
                    false);
}

SettingsDatabase::OpenResult SettingsDatabase::openWith(const std::string& name, int flags,
                                                        bool onDisk) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    // The handle exists even when opening failed; from here the database owns it.
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(db));
    std::string error;
    if (code != SQLITE_OK) {
        error = std::string("open: ") + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    } else {
        // Another game opening, creating or closing the same store holds its lock briefly.
        code = untilNotBusy([&] {
            int stepCode = SQLITE_OK;
            error = database->setUp(onDisk, stepCode);
            return stepCode;
        });
    }
    if (!error.empty()) {
        return {nullptr, failureOf(code), error};
    }
    return {std::move(database), OpenFailure::None, {}};
}

SettingsDatabase::OpenFailure SettingsDatabase::failureOf(int code) {
    if (code == kDamaged) {
        return OpenFailure::Damaged;
    }
    if (code == kForeign) {
        return OpenFailure::Foreign;
    }
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenFailure::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return OpenFailure::Damaged;
        default:
            return OpenFailure::Unavailable;
    }
}

SettingsDatabase::OpenResult SettingsDatabase::copyToMemory() {
    OpenResult memory = openInMemory();
    if (!memory.database) {
        return memory;
    }
    // The statements prepared on the empty table recompile against the copied one.
    sqlite3_backup* backup = sqlite3_backup_init(memory.database->db_, "main", db_, "main");
    int rc = SQLITE_ERROR;
    if (backup != nullptr) {
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    if (rc != SQLITE_DONE) {
        return {openInMemory().database, OpenFailure::None, sqlite3_errstr(rc)};
    }
    return memory;
}

std::vector<std::uint8_t> SettingsDatabase::serialize() {
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
    if (bytes == nullptr) {
        return {};
    }
    std::vector<std::uint8_t> copy(bytes, bytes + size);
    sqlite3_free(bytes);
    return copy;
}

std::string SettingsDatabase::setUp(bool onDisk, int& code) {
    auto step = [&](const char* what, const char* sql, std::string* firstValue) {
        code = run(db_, sql, firstValue);
        return code == SQLITE_OK ? std::string() : std::string(what) + ": " + sqlite3_errmsg(db_);
    };
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    sqlite3_extended_result_codes(db_, 1);
    // A second instance of the game briefly holding the lock is not damage.
    sqlite3_busy_handler(db_, waitForLock, &lockDeadline_);
    if (onDisk && sqlite3_db_readonly(db_, "main") == 1) {
        code = SQLITE_READONLY;
        return "the file is read-only";
    }

    // Reads only, up to here: a file that turns out not to be ours leaves unchanged.
    std::string check;
    if (auto error = step("check", "PRAGMA quick_check", &check); !error.empty()) {
        return error;
    }
    if (check != "ok") {
        code = kDamaged;
        return "check: " + check;
    }
    // Ours holds the settings table and its key index, nothing else: any other table, view
    // or index is another program's, and so is a settings table of other columns.
    std::string others;
    if (auto error = step(
            "schema", "SELECT count(*) FROM sqlite_schema WHERE tbl_name <> 'settings'", &others);
        !error.empty()) {
        return error;
    }
    if (others != "0") {
        code = kForeign;
        return "it holds " + others + " tables or indexes of another program";
    }
    std::string tables;
    if (auto error =
            step("schema", "SELECT count(*) FROM sqlite_schema WHERE name = 'settings'", &tables);
        !error.empty()) {
        return error;
    }
    const bool fresh = tables == "0";
    if (!fresh) {
        if (auto error = prepare(); !error.empty()) {
            code = sqlite3_errcode(db_);
            if ((code & 0xff) == SQLITE_ERROR) {
                code = kForeign;
            }
            return error;
        }
    }

    if (onDisk) {
        // A folder that cannot hold WAL's shared index keeps the rollback journal, which
        // synchronous=FULL makes just as durable.
        if (auto error = step("journal", "PRAGMA journal_mode=WAL", nullptr); !error.empty()) {
            return error;
        }
    }
    if (auto error = step("synchronous", "PRAGMA synchronous=FULL", nullptr); !error.empty()) {
        return error;
    }
    if (fresh) {
        // Another game starting on the same fresh folder may create it first.
        if (auto error = step("create",
                              "CREATE TABLE IF NOT EXISTS settings("
                              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                              nullptr);
            !error.empty()) {
            return error;
        }
        auto error = prepare();
        code = error.empty() ? SQLITE_OK : sqlite3_errcode(db_);
        return error;
    }
    return {};
}

std::string SettingsDatabase::prepare() {
    if (sqlite3_prepare_v2(db_, "SELECT kind, value FROM settings WHERE key = ?1", -1, &select_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_,
                           "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)",
                           -1, &upsert_, nullptr) != SQLITE_OK) {
        return std::string("prepare: ") + sqlite3_errmsg(db_);
    }
    return {};
}

SettingsDatabase::ReadResult SettingsDatabase::read(std::string_view key) {
    ReadResult result;
    int rc = bindKey(select_, key);
    if (rc == SQLITE_OK) {
        rc = untilNotBusy([&] {
            sqlite3_reset(select_);
            return sqlite3_step(select_);
        });
    }
    if (rc == SQLITE_ROW) {
        result.value = decode(select_);
        if (!result.value) {
            result.error = "unknown kind " + std::to_string(sqlite3_column_int(select_, 0));
        }
    } else if (rc != SQLITE_DONE) {
        result.error = sqlite3_errmsg(db_);
        result.storeFailed = true;
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

std::string SettingsDatabase::write(std::string_view key, const SettingValue& value) {
    int rc = bindKey(upsert_, key);
    if (rc == SQLITE_OK) {
        rc = bindValue(upsert_, value);
    }
    if (rc == SQLITE_OK) {
        // The busy handler waits for a lock; a snapshot another game's write made out of
        // date is answered at once and only needs the write tried again.
        rc = untilNotBusy([&] {
            sqlite3_reset(upsert_);
            return sqlite3_step(upsert_);
        });
    }
    std::string error = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return error;
}

}  // namespace engine
