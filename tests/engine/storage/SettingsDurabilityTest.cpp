#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

// The child is killed the moment its last set returns: no close, no destructor, no
// checkpoint. Whatever the parent reads came from what each set left on disk.
TEST(SettingsDurability, ValuesSurviveAKillRightAfterTheSet) {
    test::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SettingsStore store;
        store.open(path);
        for (int coins = 0; coins <= 100; ++coins) {
            store.setIntegerForKey("totalCoins", coins);
        }
        store.setBoolForKey("soundState", true);
        store.setDoubleForKey("scale", 0.75);
        store.setStringForKey("adImagePath", "/data/adImage.png");
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_TRUE(std::filesystem::exists(path + "-wal")) << "the child closed the store";

    SettingsStore store;
    store.open(path);
    EXPECT_EQ(store.get("totalCoins"), SettingValue(100));
    EXPECT_EQ(store.get("soundState"), SettingValue(true));
    EXPECT_EQ(store.get("scale"), SettingValue(0.75));
    EXPECT_EQ(store.get("adImagePath"), SettingValue(std::string("/data/adImage.png")));
}

}  // namespace
}  // namespace engine
