#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FaultyVfs.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Fault = test::FaultyVfs::Fault;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool anyDamagedCopy(const test::TempFolder& folder) {
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename().string().find(".damaged") != std::string::npos) {
            return true;
        }
    }
    return false;
}

void writeHealthyStore(const std::string& path) {
    SettingsStore store;
    store.open(path);
    store.setIntegerForKey("totalCoins", 30);
    store.setStringForKey("adImagePath", "/data/adImage.png");
}

struct OutOfReach {
    const char* name;
    Fault fault;
    bool fileExists;
    const char* cause;  // what the log line must name
};

const OutOfReach kOutOfReach[] = {
    {"disk full", Fault::DiskFull, true, "disk I/O error"},
    {"read error", Fault::ReadError, true, "disk I/O error"},
    {"read-only file", Fault::ReadOnlyFile, true, "read-only"},
    {"read-only folder", Fault::ReadOnlyFolder, true, "unable to open"},
    {"read-only folder, no store yet", Fault::ReadOnlyFolder, false, "unable to open"},
};

// A sound file that cannot be used today is no damaged file: it stays as it is, and the
// next start with the fault gone finds every value.
TEST(SettingsFaults, AStoreOutOfReachAtStartIsLeftAsItIsAndTheRunGoesOnInMemory) {
    for (const auto& c : kOutOfReach) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const std::string path = folder.file("settings.sqlite");
        if (c.fileExists) {
            writeHealthyStore(path);
        }
        const std::string before = readBytes(path);
        test::FaultyVfs vfs(folder.path().string());
        test::LogCapture log;
        {
            vfs.set(c.fault);
            SettingsStore store;
            store.open(path);
            store.setIntegerForKey("totalCoins", 99);
            EXPECT_EQ(store.getIntegerForKey("totalCoins"), 99);
            EXPECT_EQ(store.currentPath(), "");
            vfs.set(Fault::None);
        }
        EXPECT_EQ(log.count("settings.damaged"), 0);
        EXPECT_EQ(log.count("settings.writeFailed"), 0);
        ASSERT_EQ(log.count("settings.inMemory"), 1);
        EXPECT_NE(log.text("settings.inMemory").find(c.cause), std::string::npos)
            << log.text("settings.inMemory");
        EXPECT_EQ(log.text("settings.inMemory").find("kept as"), std::string::npos);
        EXPECT_NE(log.text("settings.inMemory")
                      .find(c.fileExists ? "it is left as it is" : "cannot be created"),
                  std::string::npos);
        EXPECT_FALSE(anyDamagedCopy(folder));
        EXPECT_EQ(fs::exists(path), c.fileExists);
        EXPECT_TRUE(readBytes(path) == before) << "the store file was changed";
        if (c.fileExists) {
            SettingsStore reopened;
            reopened.open(path);
            EXPECT_EQ(reopened.getIntegerForKey("totalCoins"), 30);
        }
    }
}

// A fault that starts in the middle of the run costs one log line, not one per write, and
// the run keeps every value it had.
TEST(SettingsFaults, AWriteFailingMidRunMovesTheStoreToMemoryWithItsValues) {
    test::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    test::FaultyVfs vfs(folder.path().string());
    test::LogCapture log;
    SettingsStore store;
    store.open(path);
    store.setIntegerForKey("totalCoins", 30);
    store.setStringForKey("adImagePath", "/data/adImage.png");
    vfs.set(Fault::DiskFull);
    for (int coins = 31; coins <= 40; ++coins) {
        store.setIntegerForKey("totalCoins", coins);
    }
    EXPECT_EQ(store.getIntegerForKey("totalCoins"), 40);
    EXPECT_EQ(store.getStringForKey("adImagePath"), "/data/adImage.png");
    EXPECT_EQ(store.currentPath(), "");
    EXPECT_EQ(log.count("settings.inMemory"), 1);
    EXPECT_EQ(log.count("settings.writeFailed"), 0);
    EXPECT_EQ(log.count("settings.damaged"), 0);
}

// A second damaged file is kept beside the first copy, never over it.
TEST(SettingsFaults, EveryDamagedCopyIsKept) {
    test::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    test::LogCapture log;
    for (const char* bytes : {"first damaged file", "second damaged file", "third one"}) {
        std::ofstream(path, std::ios::binary) << std::string(4096, bytes[0]) << bytes;
        SettingsStore store;
        store.open(path);
        EXPECT_EQ(store.currentPath(), path);
    }
    EXPECT_EQ(log.count("settings.damaged"), 3);
    EXPECT_EQ(readBytes(path + ".damaged"), std::string(4096, 'f') + "first damaged file");
    EXPECT_EQ(readBytes(path + ".damaged.2"), std::string(4096, 's') + "second damaged file");
    EXPECT_EQ(readBytes(path + ".damaged.3"), std::string(4096, 't') + "third one");
    EXPECT_NE(log.text("settings.damaged").find("\"" + path + ".damaged.3\""), std::string::npos);
}

// Another process takes the write lock after the store opened: the first write notices it
// once and the rest of the run, reads included, goes on from memory with the values the
// file had. The file keeps what the other process left in it.
TEST(SettingsFaults, AStoreLockedByAnotherProcessIsNoticedOnce) {
    test::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    writeHealthyStore(path);
    test::LogCapture log;
    SettingsStore store;
    store.open(path);
    EXPECT_EQ(store.getIntegerForKey("totalCoins"), 30);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int coins = 31; coins <= 90; ++coins) {
        store.setIntegerForKey("totalCoins", coins);
    }
    EXPECT_EQ(store.getIntegerForKey("totalCoins"), 90);
    EXPECT_EQ(store.getStringForKey("adImagePath"), "/data/adImage.png");
    EXPECT_EQ(log.count("settings.inMemory"), 1);
    EXPECT_NE(log.text("settings.inMemory").find("locked"), std::string::npos);
    EXPECT_EQ(log.count("settings.writeFailed"), 0);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    store.close();
    SettingsStore reopened;
    reopened.open(path);
    EXPECT_EQ(reopened.getIntegerForKey("totalCoins"), 30);
    EXPECT_FALSE(anyDamagedCopy(folder));
}

}  // namespace
}  // namespace engine
