// Games started together on one data folder, as a double click on the icon does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <jansson.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "engine/render/ImageCheck.h"
#include "support/RenderTestKit.h"

extern char** environ;

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kGames = 3;
constexpr int kSavesEach = 3;  // the photo script's saves

// Returns as soon as the child is started, with its process id or -1; the caller has to wait for
// it. All games get the same data folder but a trace of their own.
pid_t startGame(const fs::path& data, const fs::path& trace) {
    std::vector<std::string> args = {
        FROSTA_RUNNER_BINARY, "--headless",        "--banner-height",   "50",      "--data-dir",
        data.string(),        "--script",          FROSTA_PHOTO_SCRIPT, "--trace", trace.string(),
        "--promo-server",     "http://127.0.0.1:9"};
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Both output streams are discarded; the test judges a game by its exit status, its trace and
    // its files.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Gives one entry per log event, in trace order, with an empty string for an event without a code.
std::vector<std::string> logCodes(const fs::path& trace) {
    std::vector<std::string> codes;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        // An unreadable line gives null, which stringMember turns into an empty string and
        // json_decref accepts, so the line is passed over.
        json_t* event = json_loads(line.c_str(), 0, nullptr);
        if (stringMember(event, "ev") == "log") {
            codes.push_back(stringMember(event, "code"));
        }
        json_decref(event);
    }
    return codes;
}

TEST(SharedFolder, GamesStartedTogetherKeepEveryPhotoAndTheirSettingsOnDisk) {
    rendertest::ScratchFolder scratch;
    const fs::path folder = scratch.path();
    const fs::path data = folder / "data";
    std::vector<pid_t> games;
    // All games are started before the first wait; waiting inside this loop would run them one
    // after another and never have them share the folder.
    for (int game = 0; game < kGames; ++game) {
        games.push_back(startGame(data, folder / ("trace" + std::to_string(game) + ".jsonl")));
        ASSERT_GT(games.back(), 0);
    }
    for (pid_t pid : games) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a
        // crash fails here too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    for (int game = 0; game < kGames; ++game) {
        for (const std::string& code :
             logCodes(folder / ("trace" + std::to_string(game) + ".jsonl"))) {
            // rfind with position 0 matches only at the start, so this is a prefix test.
            EXPECT_TRUE(code.rfind("settings.", 0) != 0 && code.rfind("photo.", 0) != 0 &&
                        code.rfind("file.", 0) != 0)
                << "game " << game << " logged " << code;
        }
    }
    int photos = 0;
    for (const auto& entry : fs::directory_iterator(data / "Pictures")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(engine::imageBytesProblem(bytes), "") << entry.path();
        ++photos;
    }
    // 3 games with 3 saves each make 9 files; two games saving under one name would leave fewer.
    EXPECT_EQ(photos, kGames * kSavesEach);
    // Looks at the entries directly in the data folder, without going into subfolders.
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos)
            << entry.path();
    }
}

}  // namespace
}  // namespace e2e
