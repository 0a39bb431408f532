/*
 * Checks that files are written through a temporary beside the target, which takes the final name
 * once its bytes are complete. The tests drive the steps in order (open, write, sync, then
 * replaceTarget or createAs) or use replaceFileWith, which returns an empty string on success and
 * the reason otherwise. After each scenario the folder listing is compared whole, so a stray
 * temporary fails the test as surely as wrong content does.
 */
#include "engine/storage/TemporaryFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The span borrows the string's bytes. Passing a temporary string is fine within one call
// expression, but the result must not be stored beyond it.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Files may grow to `bytes` and no further while it lives, as on a disk with that much
// room left: the write past it fails in the kernel, as a full disk's does.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error code
        // that the code under test can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Just the soft limit is lowered, since an unprivileged process could not raise the hard
        // one again.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in the order limit, then handler, so the signal is still ignored for as long as the
    // low limit holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(TemporaryFile, AFailedWriteKeepsTheEarlierFileLeavesNoTemporaryAndSaysWhy) {
    test::TempFolder temp;
    const std::string path = temp.file("GalleryImageName.png");
    ASSERT_EQ(replaceFileWith(path, bytesOf("the good picture")), "");

    std::string error;
    {
        // The limit applies to the whole process, so it is held for this one call. 65536 bytes
        // against room for 4096 make the write fail partway.
        FileSizeLimit roomLeft(4096);
        error = replaceFileWith(path, bytesOf(std::string(64 * 1024, 'x')));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // This is the system's text for the error a write past the limit gives, so the cause must
    // survive into the message.
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(contentOf(path), "the good picture");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"GalleryImageName.png"});

    // With the folder missing, no temporary can be made beside the target; the call must report
    // that and create nothing.
    EXPECT_NE(replaceFileWith(temp.file("no/such/folder/x.png"), bytesOf("x")), "");
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"GalleryImageName.png"});
}

TEST(TemporaryFile, CreatingNeverReplacesAFileOfThatName) {
    test::TempFolder temp;
    const std::string path = temp.file("photo.png");
    {
        TemporaryFile first(path);
        // The data is synced before the file gets its final name, and && stops at the first step
        // that fails.
        ASSERT_TRUE(first.open() && first.write(bytesOf("first")) && first.sync());
        EXPECT_TRUE(first.createAs(path)) << first.error();
    }
    TemporaryFile second(path);
    ASSERT_TRUE(second.open() && second.write(bytesOf("second")) && second.sync());
    // The name is taken, so createAs refuses but keeps the temporary and its bytes; that is what
    // lets the caller try another name below without writing again.
    EXPECT_FALSE(second.createAs(path));
    EXPECT_TRUE(second.exists());
    EXPECT_EQ(contentOf(path), "first");
    EXPECT_TRUE(second.createAs(temp.file("photo-2.png"))) << second.error();
    EXPECT_EQ(contentOf(temp.path() / "photo-2.png"), "second");
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"photo-2.png", "photo.png"}));
}

// Another game on the same folder starts while this one writes: only what a dead process
// left goes.
TEST(TemporaryFile, AStartRemovesOnlyTheTemporariesNoLivingWriterHolds) {
    test::TempFolder temp;
    const std::string path = temp.file("GalleryImageName.png");
    // A leftover is the target's name, ".part-" and six letters or digits.
    const std::vector<std::string> leftovers = {"GalleryImageName.png.part-Ab12Cd",
                                                "GalleryImageName.png.part-zzzzzz"};
    // Near misses that must stay: the target itself, no suffix, five characters instead of six, a
    // dash among the six, and another target's temporary.
    const std::vector<std::string> others = {
        "GalleryImageName.png", "GalleryImageName.png.part", "GalleryImageName.png.part-Ab12C",
        "GalleryImageName.png.part-Ab-2Cd", "exitImage.png.part-Ab12Cd"};
    for (const auto& name : leftovers) {
        std::ofstream(temp.path() / name) << "left by a killed game";
    }
    for (const auto& name : others) {
        std::ofstream(temp.path() / name) << "not ours to remove";
    }
    TemporaryFile writing(path);
    ASSERT_TRUE(writing.open() && writing.write(bytesOf("in flight")) && writing.sync());

    // Three names fit the pattern, but one belongs to the writer still open above, so 2 are
    // removed.
    EXPECT_EQ(TemporaryFile::removeLeftovers(path), 2);

    std::vector<std::string> kept = others;
    // The writer picks its own temporary name, so the test has to ask for it.
    kept.push_back(fs::path(writing.path()).filename().string());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(temp.path()), kept);
    // The writer can still finish after the cleanup, so its file was really left in place.
    EXPECT_TRUE(writing.replaceTarget()) << writing.error();
    EXPECT_EQ(contentOf(path), "in flight");
}

}  // namespace
}  // namespace engine
