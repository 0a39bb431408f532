// Several games on one data folder: a child who double-clicks the icon starts two.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

constexpr int kGames = 6;
constexpr int kWritesEach = 60;

// One game: its own keys, and the key every game writes. Exit status 1 when the store
// left the file for memory at any point.
[[noreturn]] void playOneGame(const std::string& path, int game) {
    setLogToStderr(false);
    bool wentToMemory = false;
    addLogSink([&](const LogRecord& record) {
        if (record.code == "settings.inMemory" || record.code == "settings.damaged" ||
            record.code == "settings.foreign") {
            wentToMemory = true;
            std::fprintf(stderr, "game %d: %s\n", game, record.text.c_str());
        }
    });
    SettingsStore store;
    store.open(path);
    for (int i = 0; i < kWritesEach; ++i) {
        store.setIntegerForKey("game" + std::to_string(game) + "." + std::to_string(i), i);
        store.setIntegerForKey("totalCoins", game * 1000 + i);
    }
    const bool kept = store.currentPath() == path;
    store.close();
    _exit(wentToMemory || !kept ? 1 : 0);
}

TEST(SharedStore, GamesStartedTogetherOnAFreshFolderKeepEveryWrite) {
    test::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    std::vector<pid_t> games;
    for (int game = 0; game < kGames; ++game) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            playOneGame(path, game);
        }
        games.push_back(pid);
    }
    for (pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a game left the file for memory (status " << status << ")";
    }

    SettingsStore store;
    store.open(path);
    int missing = 0;
    for (int game = 0; game < kGames; ++game) {
        for (int i = 0; i < kWritesEach; ++i) {
            const auto value = store.get("game" + std::to_string(game) + "." + std::to_string(i));
            missing += value && *value == SettingValue(i) ? 0 : 1;
        }
    }
    EXPECT_EQ(missing, 0);
    // The last writer wins: some game's last total.
    const int total = store.getIntegerForKey("totalCoins", -1);
    EXPECT_EQ(total % 1000, kWritesEach - 1) << total;
}

}  // namespace
}  // namespace engine
