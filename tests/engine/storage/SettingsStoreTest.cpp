/*
 * Exercises a typed key/value settings store, both on an SQLite file in a temporary folder and in
 * memory. The typed setters and getters are played against get, which hands back the stored value
 * with its type, so a test can tell a conversion from what was really kept. Other tests watch the
 * side channels: the observer told of sets, the hook run after file writes, and the write-ahead
 * log growing on disk. Tests that change the writable path of the FileUtils singleton put it back
 * to empty at the end, because later tests in the process share it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

using test::TempFolder;

// The length is given because building from the literal alone would stop at the NUL and keep just
// "a".
const std::string kTextWithNul("a\0b", 3);

TEST(SettingsStore, EveryTypeComesBackFromTheFileWithItsType) {
    TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    {
        // This store is destroyed at the end of the block, so the second one below has to get its
        // values from the file.
        SettingsStore store;
        store.open(path);
        store.setBoolForKey("soundState", false);
        // The two ends of the int range show that nothing is narrowed or wrapped on the way
        // through the file.
        store.setIntegerForKey("min", INT_MIN);
        store.setIntegerForKey("max", INT_MAX);
        // 0.1f and 1.0 / 3.0 have no exact binary form, so a detour through rounded text or the
        // other width would show up as inequality.
        store.setFloatForKey("float", 0.1f);
        store.setDoubleForKey("double", 1.0 / 3.0);
        store.setStringForKey("text", "Grüße \"quoted\"");
        store.setStringForKey("nul", kTextWithNul);
        store.setStringForKey("empty", "");
        // The empty string is an ordinary key, and its value must come back like the others.
        store.setIntegerForKey("", 5);
    }
    SettingsStore store;
    store.open(path);
    // The comparison covers the type as well: a false that came back as the integer 0 would not
    // match.
    EXPECT_EQ(store.get("soundState"), SettingValue(false));
    EXPECT_EQ(store.get("min"), SettingValue(INT_MIN));
    EXPECT_EQ(store.get("max"), SettingValue(INT_MAX));
    EXPECT_EQ(store.get("float"), SettingValue(0.1f));
    EXPECT_EQ(store.get("double"), SettingValue(1.0 / 3.0));
    EXPECT_EQ(store.get("text"), SettingValue(std::string("Grüße \"quoted\"")));
    EXPECT_EQ(store.get("nul"), SettingValue(kTextWithNul));
    EXPECT_EQ(store.get("empty"), SettingValue(std::string()));
    EXPECT_EQ(store.getIntegerForKey("", 0), 5);
}

TEST(SettingsStore, MissingKeysReadAsTheirDefaults) {
    SettingsStore store;
    store.openInMemory();
    EXPECT_FALSE(store.has("touchState"));
    EXPECT_FALSE(store.getBoolForKey("touchState"));
    EXPECT_TRUE(store.getBoolForKey("touchState", true));
    EXPECT_EQ(store.getIntegerForKey("totalCoins", 20), 20);
    EXPECT_EQ(store.getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(store.getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(store.getStringForKey("adImagePath", "NULL"), "NULL");
    // A stored false must win over a default of true: whether the key is present decides, not
    // whether its value is truthy.
    store.setBoolForKey("touchState", false);
    EXPECT_TRUE(store.has("touchState"));
    EXPECT_FALSE(store.getBoolForKey("touchState", true));
}

TEST(SettingsStore, ASetReplacesValueAndTypeAndReadsConvert) {
    SettingsStore store;
    store.openInMemory();
    store.setIntegerForKey("key", 7);
    // The second set changes the type from integer to string under the same key, and no trace of
    // the 7 may remain.
    store.setStringForKey("key", "true");
    EXPECT_EQ(store.get("key"), SettingValue(std::string("true")));
    // Reads convert where they can: the text "true" reads as a true bool, but it is no number, so
    // the integer read falls back to the caller's -1.
    EXPECT_TRUE(store.getBoolForKey("key", false));
    EXPECT_EQ(store.getIntegerForKey("key", -1), -1);
    store.setBoolForKey("key", true);
    EXPECT_EQ(store.getStringForKey("key"), "true");
    EXPECT_EQ(store.getIntegerForKey("key"), 1);
}

TEST(SettingsStore, ObserverSeesEverySetWithItsType) {
    SettingsStore store;
    store.openInMemory();
    std::vector<std::pair<std::string, SettingValue>> seen;
    store.setObserver([&](std::string_view key, const SettingValue& value) {
        // The key arrives as a view, so it is copied into a string before being kept beyond the
        // callback.
        seen.emplace_back(std::string(key), value);
    });
    store.setBoolForKey("b", true);
    store.setIntegerForKey("i", 3);
    store.setFloatForKey("f", 0.5f);
    store.setDoubleForKey("d", 0.25);
    store.setStringForKey("s", "x");
    // Comparing whole vectors also checks the order of the calls and that there was one for each
    // set.
    const std::vector<std::pair<std::string, SettingValue>> expected = {
        {"b", true}, {"i", 3}, {"f", 0.5f}, {"d", 0.25}, {"s", std::string("x")}};
    EXPECT_EQ(seen, expected);
}

// Each commit appends to the write-ahead log, so its size tells whether a set reached the disk.
TEST(SettingsStore, SettingTheStoredValueAgainLeavesTheFileAlone) {
    TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    SettingsStore store;
    // The store stays open for the whole test, since SQLite removes the log when the last
    // connection closes and there would be no size to read.
    store.open(path);
    int observed = 0;
    store.setObserver([&](std::string_view, const SettingValue&) { ++observed; });
    auto logSize = [&] { return std::filesystem::file_size(path + "-wal"); };

    store.setIntegerForKey("currentLevel", 1);
    // Stops the test here if there is no log, because file_size throws for a missing file.
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
    struct Step {
        const char* name;
        SettingValue value;
        bool written;
    };
    // The steps form a chain, each judged against the value the one before it left: after 1 comes
    // 1 (no write), then 2, then 2.0, which is written because its type differs from the integer
    // 2.
    const Step steps[] = {
        {"the same value", 1, false},
        {"another value", 2, true},
        {"the same value as another type", 2.0, true},
        {"that type again", 2.0, false},
        {"text that reads as the same number", std::string("2"), true},
        {"zero", 0.0, true},
        {"minus zero, equal to zero as a number", -0.0, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const auto before = logSize();
        store.set("currentLevel", step.value);
        EXPECT_EQ(logSize() != before, step.written);
        EXPECT_EQ(store.get("currentLevel"), step.value);
        // Zero and minus zero compare equal as doubles, so the check above cannot tell them apart;
        // the text form is compared too.
        EXPECT_EQ(store.getStringForKey("currentLevel"), settingAsText(step.value));
    }
    // The observer hears of all sets, including the two that write nothing: one before the loop
    // and seven in it make 8.
    EXPECT_EQ(observed, 1 + static_cast<int>(std::size(steps)));
}

// The browser copies the store's file out to IndexedDB on this hook: a write it misses is lost
// at the next reload.
TEST(SettingsStore, FileWrittenHookRunsAfterEveryWriteThatReachedTheFile) {
    TempFolder folder;
    SettingsStore store;
    int written = 0;
    // The count goes up first and names the key to look for, so the first call expects k1 and the
    // second k2. A second store opened inside the hook sees committed data, which proves the write
    // is finished by the time the hook runs.
    store.setFileWrittenHook([&] {
        ++written;
        SettingsStore reader;
        reader.open(folder.file("settings.sqlite"));
        EXPECT_TRUE(reader.has("k" + std::to_string(written)));
    });
    store.open(folder.file("settings.sqlite"));
    store.setIntegerForKey("k1", 1);
    store.setStringForKey("k2", "two");
    EXPECT_EQ(written, 2);
    // The hook stays installed across the switch to memory, yet k3 must not run it, as no file was
    // written.
    store.openInMemory();
    store.setIntegerForKey("k3", 3);
    EXPECT_EQ(written, 2);
}

TEST(SettingsStore, OpensLazilyInTheWritableFolderAndReopensAfterClose) {
    TempFolder folder;
    // The test does not create "data" itself; it has to exist by the time the first write is done.
    FileUtils::getInstance().setWritablePath(folder.file("data"));
    SettingsStore store;
    // No open call comes before this: the first use opens the store under the writable path.
    store.setIntegerForKey("currentLevel", 4);
    const std::string expected = folder.file("data/settings.sqlite");
    EXPECT_EQ(store.currentPath(), expected);
    EXPECT_TRUE(std::filesystem::is_regular_file(expected));
    store.close();
    // A read after close opens the same file again and finds the 4 written before.
    EXPECT_EQ(store.getIntegerForKey("currentLevel"), 4);
    EXPECT_EQ(store.currentPath(), expected);
    FileUtils::getInstance().setWritablePath("");
}

TEST(SettingsStore, InMemoryStoreLeavesNoFileAndForgetsOnReopen) {
    TempFolder folder;
    // The writable path is set so that a store which wrongly fell back to its default file would
    // leave it where the last check looks.
    FileUtils::getInstance().setWritablePath(folder.file("data"));
    SettingsStore store;
    store.openInMemory();
    store.setIntegerForKey("k", 1);
    EXPECT_EQ(store.getIntegerForKey("k"), 1);
    EXPECT_EQ(store.currentPath(), "");
    // Opening in memory again starts from an empty database, so the key is gone.
    store.openInMemory();
    EXPECT_FALSE(store.has("k"));
    EXPECT_FALSE(std::filesystem::exists(folder.file("data/settings.sqlite")));
    FileUtils::getInstance().setWritablePath("");
}

}  // namespace
}  // namespace engine
