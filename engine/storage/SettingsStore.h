#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/SettingValue.h"

namespace engine {

class SettingsDatabase;

// The game's persistent key/value store, on SQLite. A set is on disk when it returns,
// so a crash right after it loses nothing. A store file that is damaged is logged once as
// "settings.damaged", moved aside to "<file>.damaged" (or ".damaged.2" and on: a saved
// copy is never overwritten) with its journal, and replaced by an empty store. A file
// that is only out of reach (locked for longer than a short wait by another process, an
// I/O error, a full disk, a read-only file or folder) is left as it is and the store lives
// in memory for the rest of the run ("settings.inMemory", naming the cause); so does a
// store whose read or write fails later in the run, starting from the values it had. A
// sound database of another program at the path is left untouched and the run keeps its
// settings in memory ("settings.foreign"). Several games may share one store: each waits
// briefly for the others' writes, and the last write of a key wins. A value read as another type
// than it was written as converts as SettingValue.h describes. Main thread only.
class SettingsStore {
  public:
    using Observer = std::function<void(std::string_view key, const SettingValue& value)>;

    static constexpr std::string_view kFileName = "settings.sqlite";

    // The process-wide store; opens FileUtils' writable folder + kFileName on first use.
    static SettingsStore& getInstance();

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Closes the current store and opens (or creates) the one at path; the folder is
    // created when missing.
    void open(const std::string& path);
    // A store that forgets everything when closed: for tests and as the last fallback.
    void openInMemory();
    // Closes the store; the next use opens the same file again.
    void close();
    // The file in use; empty while the store lives in memory or was never opened.
    std::string currentPath() const;

    bool has(std::string_view key);
    std::optional<SettingValue> get(std::string_view key);

    bool getBoolForKey(std::string_view key, bool defaultValue = false);
    int getIntegerForKey(std::string_view key, int defaultValue = 0);
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f);
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0);
    std::string getStringForKey(std::string_view key, std::string_view defaultValue = {});

    void set(std::string_view key, const SettingValue& value);
    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    void setStringForKey(std::string_view key, std::string_view value);

    // Called after every set with the value as it was written (the runner's trace).
    void setObserver(Observer observer);
    // Called after every set that reached the store's file. A platform whose files live in
    // memory until copied out by hand (the browser's IndexedDB folder) copies them here.
    void setFileWrittenHook(std::function<void()> hook);

  private:
    SettingsDatabase* database();
    void useMemory();
    // Leaves the file for a copy in memory after a failed read or write.
    void moveToMemory(const std::string& cause);

    std::unique_ptr<SettingsDatabase> database_;
    // The store to (re)open: a file path, or empty for memory; unset until first chosen.
    std::optional<std::string> target_;
    bool opened_ = false;
    bool inMemory_ = false;
    Observer observer_;
    std::function<void()> fileWritten_;
};

}  // namespace engine
