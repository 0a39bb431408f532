/*
 * Checks asset lookup, whole-file reads, the choice of writable folder and atomic writes against
 * real files in temporary folders. The lookup and read tests share a fixture that builds a small
 * asset tree, then sets the root and the search folders, whose order decides which of two files
 * with one name is found. The writable-folder cases change process-wide environment variables, so
 * a scope guard puts them back after each case. The write tests compare folder listings as well as
 * contents, which makes a leftover temporary file fail them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Parent folders come first because an ofstream does not create them. The stream is a temporary,
// so it is flushed and closed when the statement ends and the file can be read as soon as this
// returns.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The game's layout: the asset root, then these folders in this order.
class AssetFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = temp_.path() / "assets";
        // Each file's content is its own relative path, which the read test relies on. both.png
        // lies in the root and in misc, only.png in misc and in scenes, so a lookup in the wrong
        // order gives a different path.
        for (const char* file : {"both.png", "misc/both.png", "sounds/bg.mp3", "misc/only.png",
                                 "scenes/only.png", "scenes/deep/frame.png"}) {
            writeFile(root_ / file, file);
        }
        // Armatures stays empty: it is the first search folder, so a lookup has to carry on past a
        // folder without a match.
        fs::create_directories(root_ / "Armatures");
        // Lies one level above the asset root, as the target for absolute names and for names that
        // climb out.
        writeFile(temp_.path() / "outside.txt", "outside");
        files_.setAssetRoot(root_.string());
        // setSearchPaths replaces the whole list and addSearchPath appends to it, so the order
        // becomes Armatures, misc, scenes, sounds.
        files_.setSearchPaths({"Armatures", "misc"});
        files_.addSearchPath("scenes");
        files_.addSearchPath("sounds");
    }

    std::string under(const std::string& relative) const { return (root_ / relative).string(); }

    test::TempFolder temp_;
    fs::path root_;
    FileUtils files_;
};

TEST_F(AssetFolders, LooksInTheRootThenEachFolderInOrder) {
    EXPECT_EQ(files_.getSearchPaths(),
              (std::vector<std::string>{"Armatures", "misc", "scenes", "sounds"}));
    const std::string outside = (temp_.path() / "outside.txt").string();
    struct Lookup {
        std::string name;
        std::string expected;
    };
    // An empty expected path means not found. only.png resolves to misc because misc comes before
    // scenes, and "./misc/../both.png" folds to both.png in the root. "misc" exists but is a
    // folder, so it does not count as a file. An absolute name skips the search and is found only
    // if the file is there.
    const Lookup lookups[] = {
        {"both.png", under("both.png")},
        {"bg.mp3", under("sounds/bg.mp3")},
        {"sounds/bg.mp3", under("sounds/bg.mp3")},
        {"only.png", under("misc/only.png")},
        {"deep/frame.png", under("scenes/deep/frame.png")},
        {"./misc/../both.png", under("both.png")},
        {"missing.png", ""},
        {"misc", ""},
        {"", ""},
        {outside, outside},
        {(temp_.path() / "nothing.txt").string(), ""},
    };
    for (const auto& lookup : lookups) {
        EXPECT_EQ(files_.fullPathForFilename(lookup.name), lookup.expected) << lookup.name;
        EXPECT_EQ(files_.isFileExist(lookup.name), !lookup.expected.empty()) << lookup.name;
    }
}

// "misc/../../outside.txt" goes down one level and up two, ending at a file that does exist, so
// only the refusal can make the result empty. Each of the four names costs one log line, even
// "sounds/../../x", whose target was never created.
TEST_F(AssetFolders, RefusesNamesThatClimbOutOfTheFolders) {
    test::LogCapture log;
    for (const char* name : {"../outside.txt", "misc/../../outside.txt", "..", "sounds/../../x"}) {
        EXPECT_EQ(files_.fullPathForFilename(name), "") << name;
    }
    EXPECT_EQ(log.count("file.escape"), 4);
}

TEST_F(AssetFolders, AbsoluteSearchFolderIsTakenAsItIs) {
    files_.setSearchPaths({temp_.path().string()});
    EXPECT_EQ(files_.fullPathForFilename("outside.txt"), (temp_.path() / "outside.txt").string());
    // The new list dropped sounds, so the bare name no longer reaches sounds/bg.mp3.
    EXPECT_EQ(files_.fullPathForFilename("bg.mp3"), "");
}

TEST_F(AssetFolders, ReadsWholeFilesAndTellsMissingFromEmpty) {
    // The length is given because the bytes include zeros: built from the bare literal, the string
    // would end at the first zero, after 4 bytes instead of 10.
    const std::string binary("\x89PNG\0\r\n\x1a\0\xff", 10);
    writeFile(root_ / "misc" / "icon.png", binary);
    writeFile(root_ / "empty.txt", "");
    auto bytes = files_.getDataFromFile("icon.png");
    // ASSERT rather than EXPECT: the next check dereferences the optional.
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
    EXPECT_EQ(files_.getStringFromFile("sounds/bg.mp3"),
              std::optional<std::string>("sounds/bg.mp3"));
    // An empty file gives an optional holding "", while a file that is not there gives nullopt and
    // a log line. Callers can tell the two apart.
    EXPECT_EQ(files_.getStringFromFile("empty.txt"), std::optional<std::string>(""));

    test::LogCapture log;
    EXPECT_EQ(files_.getDataFromFile("missing.png"), std::nullopt);
    EXPECT_EQ(files_.getStringFromFile("missing.txt"), std::nullopt);
    EXPECT_EQ(log.count("file.notFound"), 2);
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // A null value means the variable is unset for the scope. The old value is copied before the
    // change, since setenv may invalidate the pointer getenv returned. Only the pointer to the
    // name is kept, so the name must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    // Empty when the variable was not set before, so the destructor unsets it instead of leaving
    // an empty string.
    std::optional<std::string> old_;
};

TEST(WritablePath, FollowsXdgThenHomeAndIsCreated) {
    test::TempFolder temp;
    const std::string xdg = temp.file("xdg");
    const std::string home = temp.file("home");
    struct Case {
        const char* xdgDataHome;
        const char* homeValue;
        std::string expected;
    };
    // XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values
    // all fall back to .local/share under HOME.
    const Case cases[] = {
        {xdg.c_str(), home.c_str(), xdg + "/frostaville/"},
        {nullptr, home.c_str(), home + "/.local/share/frostaville/"},
        {"", home.c_str(), home + "/.local/share/frostaville/"},
        {"relative/data", home.c_str(), home + "/.local/share/frostaville/"},
    };
    for (const auto& c : cases) {
        ScopedEnv setXdg("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv setHome("HOME", c.homeValue);
        // Built after both variables are set, and anew for each case, so no path carries over from
        // the case before.
        FileUtils files;
        EXPECT_EQ(files.getWritablePath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
        // Three cases expect the same folder under home. Removing it each time makes the
        // is_directory check prove that this case created it.
        fs::remove_all(xdg);
        fs::remove_all(home);
    }
}

TEST(WritablePath, OverrideGainsATrailingSlashAndIsCreated) {
    test::TempFolder temp;
    FileUtils files;
    // Neither data nor dir exists yet, so both levels have to be created. The second override
    // already ends in a slash, which must not be doubled.
    files.setWritablePath(temp.file("data/dir"));
    EXPECT_EQ(files.getWritablePath(), temp.file("data/dir") + "/");
    EXPECT_TRUE(fs::is_directory(temp.file("data/dir")));
    files.setWritablePath(temp.file("other") + "/");
    EXPECT_EQ(files.getWritablePath(), temp.file("other") + "/");
}

// Directory order is unspecified, so compare the result directly only where at most one name is
// expected.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNothingElse) {
    test::TempFolder temp;
    FileUtils files;
    const std::string path = temp.file("exitImage.png");
    ASSERT_TRUE(files.writeFileAtomically(path, std::string_view("first")));
    ASSERT_TRUE(files.writeFileAtomically(path, std::string_view("second, longer")));
    EXPECT_EQ(files.getStringFromFile(path), std::optional<std::string>("second, longer"));
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"exitImage.png"});

    test::LogCapture log;
    // The parent folders do not exist and the write must not create them: it returns false, logs
    // once, and the listing below still shows the one file.
    EXPECT_FALSE(files.writeFileAtomically(temp.file("no/such/folder/x.png"), "x"));
    EXPECT_EQ(log.count("file.writeFailed"), 1);
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"exitImage.png"});

    EXPECT_TRUE(files.removeFile(path));
    // The file is already gone, so the second removal reports false.
    EXPECT_FALSE(files.removeFile(path));
    EXPECT_TRUE(namesIn(temp.path()).empty());
}

// A reader racing the writer must only ever see one whole version of the file.
TEST(AtomicWrite, ReadersNeverSeeAHalfWrittenFile) {
    test::TempFolder temp;
    FileUtils files;
    const std::string path = temp.file("adImage.png");
    // 1 MiB of 'a' and 512 KiB of 'b' differ in both length and letter, so a cut or mixed read
    // equals neither.
    const std::vector<std::string> versions = {std::string(1 << 20, 'a'),
                                               std::string(1 << 19, 'b')};
    // Written before the thread starts, so the reader finds a file from its first read on.
    ASSERT_TRUE(files.writeFileAtomically(path, versions[0]));

    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Odd rounds write the 'b' version and even rounds the 'a' version, so each write changes
        // the content.
        for (int i = 1; i <= 30; ++i) {
            files.writeFileAtomically(path, versions[static_cast<size_t>(i % 2)]);
        }
        done = true;
    });
    bool allWhole = true;
    // The body runs at least once even if the writer finishes first. The first bad read ends the
    // loop, which keeps the output to one failure.
    do {
        std::ifstream in(path, std::ios::binary);
        const std::string seen{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        allWhole = seen == versions[0] || seen == versions[1];
        // EXPECT, not ASSERT: returning before the join would destroy a running thread object and
        // terminate the process.
        EXPECT_TRUE(allWhole) << "read " << seen.size() << " bytes";
    } while (!done && allWhole);
    writer.join();
}

}  // namespace
}  // namespace engine
