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

bool existsAsAnything(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Keeps the unusable file, with the journal that belongs to it, under the damaged name;
// a fresh store must not replay the old journal. The shared-memory index is only a
// cache of the WAL and goes.
bool moveAside(const std::string& path, std::string& error) {
    const std::string target = path + std::string(kDamagedSuffix);
    std::error_code code;
    if (existsAsAnything(path)) {
        fs::rename(path, target, code);
        if (code) {
            error = code.message();
            return false;
        }
    }
    for (const char* journal : {"-wal", "-journal"}) {
        if (existsAsAnything(path + journal)) {
            fs::rename(path + journal, target + journal, code);
            if (code) {
                error = code.message();
                return false;
            }
        }
    }
    fs::remove(path + "-shm", code);
    return true;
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

    auto first = SettingsDatabase::open(path);
    if (first.database) {
        database_ = std::move(first.database);
        return;
    }
    if (first.failure == SettingsDatabase::OpenFailure::Busy) {
        logEvent("settings.inMemory", "settings store \"" + path + "\" is locked (" + first.error +
                                          "); settings are kept in memory for this run");
        useMemory();
        return;
    }

    std::string moveError;
    const bool moved = moveAside(path, moveError);
    logEvent("settings.damaged", "settings store \"" + path + "\" is unusable (" + first.error +
                                     "); " +
                                     (moved ? "kept as \"" + path + std::string(kDamagedSuffix) +
                                                  "\", starting an empty store"
                                            : "could not move it aside (" + moveError + ")"));
    std::string lastError = moveError;
    if (moved) {
        auto fresh = SettingsDatabase::open(path);
        if (fresh.database) {
            database_ = std::move(fresh.database);
            return;
        }
        lastError = fresh.error;
    }
    logEvent("settings.inMemory", "cannot create settings store \"" + path + "\" (" + lastError +
                                      "); settings are kept in memory for this run");
    useMemory();
}

void SettingsStore::openInMemory() {
    database_.reset();
    target_ = std::string();
    opened_ = true;
    useMemory();
}

void SettingsStore::useMemory() {
    inMemory_ = true;
    auto result = SettingsDatabase::openInMemory();
    database_ = std::move(result.database);
    if (!database_) {
        logEvent("settings.unavailable",
                 "no settings store at all (" + result.error + "); every key reads as its default");
    }
}

void SettingsStore::close() {
    database_.reset();
    opened_ = false;
}

std::string SettingsStore::currentPath() const {
    return opened_ && database_ && !inMemory_ ? target_.value_or("") : std::string();
}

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

void SettingsStore::set(std::string_view key, const SettingValue& value) {
    if (SettingsDatabase* db = database()) {
        if (std::string error = db->write(key, value); !error.empty()) {
            logEvent("settings.writeFailed", "writing \"" + std::string(key) + "\": " + error);
        }
    }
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

}  // namespace engine
