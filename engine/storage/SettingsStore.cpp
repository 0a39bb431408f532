/*
 * Keeps the game's settings in a file and goes on answering from memory when the file cannot be
 * used. An access goes through database(), which opens a store if none is open; open() tells a
 * foreign, an unusable and a damaged file apart and moves only the damaged one aside. The other
 * failures end in useMemory() or, later in the run, in moveToMemory(), and inMemory_ then holds
 * until the next open(). Even so database_ may be null, so get() and set() test it. The typed
 * getters and setters are thin layers over those two.
 */
#include "engine/storage/SettingsStore.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsDatabase.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDamagedSuffix = ".damaged";
// Saved copies are never overwritten; past this many the file stays where it is.
constexpr int kMaxDamagedCopies = 100;

// Looks at the entry itself, not at what a link points to, so a symbolic link to a missing file
// counts as existing and its name as taken.
bool existsAsAnything(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// "<file>.damaged", then "<file>.damaged.2" and on, the first name free for the file and
// both its journals; empty when every name is taken.
std::string freeDamagedName(const std::string& path) {
    for (int copy = 1; copy <= kMaxDamagedCopies; ++copy) {
        std::string name = path + std::string(kDamagedSuffix);
        if (copy > 1) {
            name += "." + std::to_string(copy);
        }
        // The journal names must be free too: a rename replaces a file already there, so a journal
        // kept beside an older copy would be lost. The last name tried ends in ".damaged.100".
        if (!existsAsAnything(name) && !existsAsAnything(name + "-wal") &&
            !existsAsAnything(name + "-journal")) {
            return name;
        }
    }
    return {};
}

// Keeps the damaged file, with the journal that belongs to it, under a damaged name; a
// fresh store must not replay the old journal. The shared-memory index is only a cache of
// the WAL and goes. Returns the name it was kept as, or empty with `error` set.
std::string moveAside(const std::string& path, std::string& error) {
    const std::string target = freeDamagedName(path);
    if (target.empty()) {
        error = std::to_string(kMaxDamagedCopies) + " damaged copies are kept already";
        return {};
    }
    std::error_code code;
    // The suffix goes after the new name, so "s.sqlite-wal" becomes "s.sqlite.damaged-wal": SQLite
    // looks for a journal under the database's own name plus that ending, and the kept copy stays
    // paired with its journal.
    for (const char* suffix : {"", "-wal", "-journal"}) {
        if (existsAsAnything(path + suffix)) {
            fs::rename(path + suffix, target + suffix, code);
            if (code) {
                error = code.message();
                return {};
            }
        }
    }
    fs::remove(path + "-shm", code);
    return target;
}

// The same value of the same type is on disk already: writing it again would only wait for
// the disk, and the game sets many flags to what they already are at every scene change.
// Equal as text, not only as numbers: -0.0 compares equal to 0.0, yet is another value.
bool alreadyStored(SettingsDatabase& db, std::string_view key, const SettingValue& value) {
    const SettingsDatabase::ReadResult stored = db.read(key);
    // A failed read counts as not stored, so set() goes on to the write and handles the failure
    // there. The type is compared first: equal texts of two types are still two values.
    return stored.error.empty() && stored.value && stored.value->index() == value.index() &&
           settingAsText(*stored.value) == settingAsText(value);
}

}  // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() = default;

void SettingsStore::open(const std::string& path) {
    database_.reset();
    target_ = path;
    opened_ = true;
    inMemory_ = false;

    std::error_code ignored;  // a folder that cannot be made shows in the open below
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty()) {
        fs::create_directories(folder, ignored);
    }

    const bool existed = existsAsAnything(path);
    auto first = SettingsDatabase::open(path);
    if (first.database) {
        database_ = std::move(first.database);
        return;
    }
    if (first.failure == SettingsDatabase::OpenFailure::Foreign) {
        logEvent("settings.foreign", "\"" + path + "\" is not this game's settings store (" +
                                         first.error +
                                         "); it is left untouched and settings are kept in "
                                         "memory for this run");
        useMemory();
        return;
    }
    // Busy and Unavailable say nothing against the file's content, so it stays in place. target_
    // keeps its path, and after a close() the next use tries the file again.
    if (first.failure != SettingsDatabase::OpenFailure::Damaged) {
        std::string what = "cannot be created";
        if (existed) {
            what = first.failure == SettingsDatabase::OpenFailure::Busy
                       ? "is locked; it is left as it is"
                       : "cannot be used; it is left as it is";
        }
        logEvent("settings.inMemory", "settings store \"" + path + "\" " + what + " (" +
                                          first.error +
                                          "); settings are kept in memory for this run");
        useMemory();
        return;
    }

    std::string moveError;
    const std::string keptAs = moveAside(path, moveError);
    if (keptAs.empty()) {
        logEvent("settings.damaged", "settings store \"" + path + "\" is damaged (" + first.error +
                                         ") and could not be moved aside (" + moveError +
                                         "); settings are kept in memory for this run");
        useMemory();
        return;
    }
    logEvent("settings.damaged", "settings store \"" + path + "\" is damaged (" + first.error +
                                     "); kept as \"" + keptAs + "\", starting an empty store");
    // Tried once more only: with the old file and its journals out of the way this can create a
    // new one, and a second failure goes to memory instead of moving files again.
    auto fresh = SettingsDatabase::open(path);
    if (fresh.database) {
        database_ = std::move(fresh.database);
        return;
    }
    logEvent("settings.inMemory", "cannot create settings store \"" + path + "\" (" + fresh.error +
                                      "); settings are kept in memory for this run");
    useMemory();
}

void SettingsStore::openInMemory() {
    database_.reset();
    // An empty target, unlike an unset one, tells database() to choose memory again after a
    // close().
    target_ = std::string();
    opened_ = true;
    useMemory();
}

void SettingsStore::useMemory() {
    // Set even if the memory store fails to open: opened_ is true by then, so database() keeps
    // returning null without another attempt at each access.
    inMemory_ = true;
    auto result = SettingsDatabase::openInMemory();
    database_ = std::move(result.database);
    if (!database_) {
        logEvent("settings.unavailable",
                 "no settings store at all (" + result.error + "); every key reads as its default");
    }
}

void SettingsStore::moveToMemory(const std::string& cause) {
    // Needs an open store, which both callers have. The copy is taken while the failing connection
    // still exists; the assignment below destroys that connection, and pointers that database()
    // returned earlier are then dangling.
    auto copy = database_->copyToMemory();
    const std::string path = target_.value_or("");
    logEvent(
        "settings.inMemory",
        "settings store \"" + path + "\": " + cause +
            "; it is left as it is and settings are kept in memory for the rest of this run" +
            (copy.error.empty() ? std::string(", starting from its values")
                                : ", starting empty (cannot copy its values: " + copy.error + ")"));
    database_ = std::move(copy.database);
    inMemory_ = true;
    if (!database_) {
        logEvent("settings.unavailable",
                 "no settings store at all; every key reads as its default");
    }
}

void SettingsStore::close() {
    database_.reset();
    opened_ = false;
}

std::string SettingsStore::currentPath() const {
    return opened_ && database_ && !inMemory_ ? target_.value_or("") : std::string();
}

// Opens the store at first use and again after close(). The result may be null, and it holds only
// until database_ is next replaced.
SettingsDatabase* SettingsStore::database() {
    if (!opened_) {
        if (!target_) {
            target_ = FileUtils::getInstance().getWritablePath() + std::string(kFileName);
        }
        if (target_->empty()) {
            openInMemory();
        } else {
            open(*target_);
        }
    }
    return database_.get();
}

bool SettingsStore::has(std::string_view key) {
    return get(key).has_value();
}

std::optional<SettingValue> SettingsStore::get(std::string_view key) {
    SettingsDatabase* db = database();
    if (db == nullptr) {
        return std::nullopt;
    }
    auto result = db->read(key);
    // Only a failure of the store itself leaves the file; an error in one stored value is logged
    // and gives the default. The move destroys what db points to, so the second read goes through
    // database_.
    if (result.storeFailed && !inMemory_) {
        moveToMemory("reading \"" + std::string(key) + "\" failed: " + result.error);
        result = database_ ? database_->read(key) : SettingsDatabase::ReadResult{};
    }
    if (!result.error.empty()) {
        logEvent("settings.readFailed",
                 "reading \"" + std::string(key) + "\": " + result.error + "; using the default");
    }
    return std::move(result.value);
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) {
    auto value = get(key);
    return value ? settingAsBool(*value, defaultValue) : defaultValue;
}

int SettingsStore::getIntegerForKey(std::string_view key, int defaultValue) {
    auto value = get(key);
    return value ? settingAsInt(*value, defaultValue) : defaultValue;
}

float SettingsStore::getFloatForKey(std::string_view key, float defaultValue) {
    auto value = get(key);
    return value ? settingAsFloat(*value, defaultValue) : defaultValue;
}

double SettingsStore::getDoubleForKey(std::string_view key, double defaultValue) {
    auto value = get(key);
    return value ? settingAsDouble(*value, defaultValue) : defaultValue;
}

std::string SettingsStore::getStringForKey(std::string_view key, std::string_view defaultValue) {
    auto value = get(key);
    return value ? settingAsText(*value) : std::string(defaultValue);
}

// A value already stored skips the write and the file hook. A failed write to the file moves the
// store to memory and is repeated there once, so a later get() can still see the new value.
void SettingsStore::set(std::string_view key, const SettingValue& value) {
    if (SettingsDatabase* db = database(); db != nullptr && !alreadyStored(*db, key, value)) {
        std::string error = db->write(key, value);
        if (!error.empty() && !inMemory_) {
            moveToMemory("writing \"" + std::string(key) + "\" failed: " + error);
            error = database_ ? database_->write(key, value) : std::string("no store");
        }
        if (!error.empty()) {
            logEvent("settings.writeFailed", "writing \"" + std::string(key) + "\": " + error);
        } else if (fileWritten_ && !inMemory_) {
            // A write repeated in memory does not get here, because moveToMemory() has set
            // inMemory_ by then.
            fileWritten_();
        }
    }
    // Runs whether the value was written, skipped or lost, so the observer follows the calls to
    // set(), not the state of the file.
    if (observer_) {
        observer_(key, value);
    }
}

void SettingsStore::setBoolForKey(std::string_view key, bool value) {
    set(key, value);
}

void SettingsStore::setIntegerForKey(std::string_view key, int value) {
    set(key, value);
}

void SettingsStore::setFloatForKey(std::string_view key, float value) {
    set(key, value);
}

void SettingsStore::setDoubleForKey(std::string_view key, double value) {
    set(key, value);
}

void SettingsStore::setStringForKey(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void SettingsStore::setObserver(Observer observer) {
    observer_ = std::move(observer);
}

void SettingsStore::setFileWrittenHook(std::function<void()> hook) {
    fileWritten_ = std::move(hook);
}

}  // namespace engine
