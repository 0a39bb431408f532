// A game that moved its settings store keeps what the player had in the earlier one.
#include "engine/storage/StoreAdoption.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An earlier version's store, its last write still in the journal (the store stays open
// while it is adopted, as a game still running would keep it).
struct EarlierStore {
    explicit EarlierStore(const std::string& path) {
        store.open(path);
        store.setIntegerForKey("totalCoins", 55);
        store.setStringForKey("name", "Ann");
    }
    SettingsStore store;
};

// Reads through a connection of its own; -1 stands for a missing key, so it cannot be mistaken for
// the 55 or 7 the tests store.
int coinsAt(const std::string& path) {
    SettingsStore store;
    store.open(path);
    return store.getIntegerForKey("totalCoins", -1);
}

TEST(StoreAdoption, TheEarlierStoresSettingsMoveToTheNewPlaceAndTheEarlierFileStays) {
    test::TempFolder folder;
    test::LogCapture log;
    const std::string earlier = folder.file("share/settings.sqlite");
    const std::string target = folder.file("state/frostaville/settings.sqlite");
    // Just the source folder is made here; the target's folders are left for adoptStore to create.
    fs::create_directories(folder.path() / "share");
    // Lives to the end of the test, so adoption has to pick up writes that may still sit in the
    // journal; a plain copy of the main file could miss the 55.
    EarlierStore old(earlier);

    EXPECT_EQ(adoptStore(earlier, target), Adoption::Adopted);
    EXPECT_EQ(log.count("settings.adopted"), 1);
    SettingsStore adopted;
    adopted.open(target);
    EXPECT_EQ(adopted.getIntegerForKey("totalCoins", -1), 55);
    EXPECT_EQ(adopted.getStringForKey("name", ""), "Ann");
    // The store can fall back to memory, so the path is checked to show that these values came
    // from the target file.
    EXPECT_EQ(adopted.currentPath(), target);
    adopted.close();
    EXPECT_EQ(coinsAt(earlier), 55);
    // A name containing ".part" would be a half-made copy left beside the finished store.
    for (const auto& entry : fs::directory_iterator(folder.path() / "state/frostaville")) {
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos)
            << entry.path();
    }
}

TEST(StoreAdoption, ANewerStoreOrNoEarlierOneIsLeftAlone) {
    test::TempFolder folder;
    test::LogCapture log;
    const std::string earlier = folder.file("earlier.sqlite");
    const std::string target = folder.file("target.sqlite");
    // With neither file present there is nothing to adopt, and asking must not create an empty
    // target.
    EXPECT_EQ(adoptStore(earlier, target), Adoption::NothingToDo);
    EXPECT_FALSE(fs::exists(target));

    { EarlierStore old(earlier); }
    {
        SettingsStore newer;
        newer.open(target);
        newer.setIntegerForKey("totalCoins", 7);
    }
    // Both stores now exist and are closed. The target wins whatever it holds, so its 7 stays and
    // the earlier 55 is not brought over.
    EXPECT_EQ(adoptStore(earlier, target), Adoption::NothingToDo);
    EXPECT_EQ(coinsAt(target), 7);
    EXPECT_EQ(log.count("settings.adopted"), 0);
}

TEST(StoreAdoption, AnEarlierFileThatIsNoStoreIsReportedAndNothingIsMade) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"damaged", [](const std::string& path) { std::ofstream(path) << "not a database"; }},
        {"another program's",
         [](const std::string& path) {
             // Goes through SQLite directly to get a valid database that lacks the store's own
             // layout, so it must be turned down for its contents and not for being unreadable.
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        test::LogCapture log;
        const std::string earlier = folder.file("earlier.sqlite");
        const std::string target = folder.file("target.sqlite");
        c.make(earlier);
        // Taken before the attempt, to show afterwards that a refused file was neither rewritten
        // nor emptied.
        const auto before = fs::file_size(earlier);
        EXPECT_EQ(adoptStore(earlier, target), Adoption::Failed);
        EXPECT_EQ(log.count("settings.adoptFailed"), 1);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(fs::file_size(earlier), before);
    }
}

}  // namespace
}  // namespace engine
