/*
 * Checks what the settings store does when it opens a path that holds something unusable, foreign
 * or locked. Damaged content is moved aside under a new name and a fresh store takes its place,
 * while another program's database or a locked store stays untouched and the run keeps its values
 * in memory. The tests prepare the path, open a store on it, then judge the outcome by log counts,
 * by currentPath, which is empty in memory, and by the bytes left on disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same size always gives the same bytes, starting 7, 138, 18, so the journal test can call
// this again for its expected content instead of keeping a copy.
std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    }
    return bytes;
}

// A real store big enough to span many pages, closed so it all sits in the main file.
void writeLargeStore(const std::string& path) {
    // The store closes when this function returns, before the caller cuts the file.
    SettingsStore store;
    store.open(path);
    // The values alone come to 300 * 200 = 60000 bytes, so cutting the file in half loses real
    // content. The test also looks for key1 afterwards, to show that no old value carries over.
    for (int i = 0; i < 300; ++i) {
        store.setStringForKey("key" + std::to_string(i), std::string(200, 'v'));
    }
}

// A failed ASSERT returns from this helper only; the calling test carries on.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// InMemory: no store file can exist there, so nothing is damaged and nothing is moved.
enum class Outcome { Kept, Replaced, InMemory };

// The damage function receives the store path after its parent folder has been made, with nothing
// at the path yet.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    Outcome outcome;
};

// An empty file counts as sound because SQLite reads zero bytes as a new database. Cutting at 50
// bytes leaves half of SQLite's 100-byte header. The directory has something inside, so a plain
// remove would not clear it from the path.
const DamageCase kCases[] = {
    {"empty file", [](const std::string& p) { writeBytes(p, ""); }, Outcome::Kept},
    {"garbage", [](const std::string& p) { writeBytes(p, garbage(4096)); }, Outcome::Replaced},
    {"cut inside the header",
     [](const std::string& p) {
         writeLargeStore(p);
         fs::resize_file(p, 50);
     },
     Outcome::Replaced},
    {"truncated to half",
     [](const std::string& p) {
         writeLargeStore(p);
         fs::resize_file(p, fs::file_size(p) / 2);
     },
     Outcome::Replaced},
    {"a directory in its place",
     [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); },
     Outcome::Replaced},
    {"folder is a file",
     [](const std::string& p) {
         const std::string parent = fs::path(p).parent_path().string();
         // Works because the folder is still empty. With a file in its place, no path below it can
         // exist.
         fs::remove(parent);
         writeBytes(parent, "x");
     },
     Outcome::InMemory},
};

TEST(SettingsDamaged, UnusableFilesAreLoggedKeptAsideAndReplaced) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string path = folder.file("data/settings.sqlite");
        fs::create_directories(folder.file("data"));
        c.damage(path);
        // False for the directory case and for the case whose parent is a file. There are no bytes
        // to compare for those.
        const bool wasFile = fs::is_regular_file(path);
        const std::string before = wasFile ? readBytes(path) : std::string();

        // Starts after the damage is done, so lines from the helper's own store are not counted,
        // and is declared before the store so that it outlives it.
        test::LogCapture log;
        SettingsStore store;
        store.open(path);
        store.setIntegerForKey("totalCoins", 25);
        EXPECT_EQ(store.getIntegerForKey("totalCoins"), 25);
        EXPECT_EQ(store.has("key1"), false);

        EXPECT_EQ(log.count("settings.damaged"), c.outcome == Outcome::Replaced ? 1 : 0);
        EXPECT_EQ(log.count("settings.inMemory"), c.outcome == Outcome::InMemory ? 1 : 0);
        EXPECT_EQ(store.currentPath(), c.outcome == Outcome::InMemory ? "" : path);
        if (c.outcome == Outcome::Replaced) {
            const std::string aside = path + ".damaged";
            ASSERT_TRUE(fs::exists(aside));
            // The moved copy must match byte for byte, so the failed open may not have written to
            // it first.
            if (wasFile) {
                EXPECT_TRUE(readBytes(aside) == before) << "the damaged file was altered";
            }
        }
        if (c.outcome != Outcome::InMemory) {
            // Closed first, so that the second store reads what reached the disk.
            store.close();
            SettingsStore reopened;
            reopened.open(path);
            EXPECT_EQ(reopened.getIntegerForKey("totalCoins"), 25);
            // The same capture is still running, so the count covers both opens: it stays at 1
            // after a replacement, which shows that the fresh file is sound.
            EXPECT_EQ(log.count("settings.damaged"), c.outcome == Outcome::Kept ? 0 : 1);
        }
    }
}

// Another program's database where the store belongs is no damage of ours: it is left
// exactly as it is, every start says so, and each run keeps its settings in memory.
TEST(SettingsDamaged, AnotherProgramsDatabaseIsLeftUntouched) {
    // The last case holds a settings table with key, kind and value columns, yet the extra table
    // beside it is enough to make the database foreign.
    const std::pair<const char*, const char*> kForeign[] = {
        {"another program's tables", "CREATE TABLE notes(id INTEGER, text TEXT)"},
        {"a settings table of other columns", "CREATE TABLE settings(other INTEGER)"},
        {"our table beside another",
         "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, "
         "kind INTEGER NOT NULL, value); CREATE TABLE extra(x)"},
    };
    for (const auto& [name, sql] : kForeign) {
        SCOPED_TRACE(name);
        test::TempFolder folder;
        const std::string path = folder.file("settings.sqlite");
        runSql(path, sql);
        const std::string before = readBytes(path);
        test::LogCapture log;
        for (int start = 1; start <= 2; ++start) {
            SettingsStore store;
            store.open(path);
            store.setIntegerForKey("totalCoins", 25);
            EXPECT_EQ(store.getIntegerForKey("totalCoins"), 25);
            EXPECT_EQ(store.currentPath(), "");
        }
        // Two starts, one line each: the first run leaves nothing behind that would silence the
        // second.
        EXPECT_EQ(log.count("settings.foreign"), 2);
        EXPECT_EQ(log.count("settings.damaged"), 0);
        EXPECT_TRUE(readBytes(path) == before) << "the other program's file was altered";
        std::vector<std::string> names;
        // Read after both stores are gone. A journal or a copy set aside would show up as a second
        // name.
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"settings.sqlite"});
    }
}

// A journal left beside the unusable file belongs to it: the fresh store must not replay
// it, and it is kept with the file it belongs to.
TEST(SettingsDamaged, ALeftoverJournalGoesAsideWithTheFile) {
    test::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    // A directory at the store path makes it unusable while the journal beside it is an ordinary
    // file.
    fs::create_directory(path);
    writeBytes(path + "-wal", garbage(8192));
    test::LogCapture log;
    SettingsStore store;
    store.open(path);
    store.setBoolForKey("scaleY", true);
    EXPECT_EQ(log.count("settings.damaged"), 1);
    // The suffix stays last, so the name is still the one SQLite uses for the journal of the moved
    // file.
    EXPECT_TRUE(readBytes(path + ".damaged-wal") == garbage(8192));
    EXPECT_TRUE(store.getBoolForKey("scaleY"));
    EXPECT_EQ(store.currentPath(), path);
}

// A store locked by another process is sound; moving it aside would lose its values.
TEST(SettingsDamaged, ALockedStoreIsLeftAloneAndTheRunGoesOnInMemory) {
    test::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    {
        // The inner scope closes the store, so the value is on disk and no lock remains when the
        // holder opens the file.
        SettingsStore store;
        store.open(path);
        store.setIntegerForKey("totalCoins", 30);
    }
    // A second connection plays the other process. BEGIN EXCLUSIVE takes the lock at once, and the
    // open transaction holds it until the connection closes.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    test::LogCapture log;
    {
        SettingsStore store;
        store.open(path);
        // This 1 must stay in memory. The final read expects 30, which tells the two runs apart.
        store.setIntegerForKey("totalCoins", 1);
        EXPECT_EQ(store.getIntegerForKey("totalCoins"), 1);
        EXPECT_EQ(store.currentPath(), "");
    }
    // Closing rolls back the open transaction, which changed nothing, and frees the file for the
    // reopen below.
    sqlite3_close(holder);
    EXPECT_EQ(log.count("settings.damaged"), 0);
    EXPECT_EQ(log.count("settings.inMemory"), 1);
    EXPECT_FALSE(fs::exists(path + ".damaged"));
    SettingsStore reopened;
    reopened.open(path);
    EXPECT_EQ(reopened.getIntegerForKey("totalCoins"), 30);
}

}  // namespace
}  // namespace engine
