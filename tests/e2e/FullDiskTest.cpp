// The game's data folder on a disk with a few KB left: a small tmpfs, filled, in a mount
// namespace of the test's own (unshare), so no root is needed and nothing outside sees it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunnerProcess.h"
#include "support/RenderTestKit.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a lost picture shows up as a mismatch
// with the good one.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted because a directory iterator gives its entries in no set order, and the result is
// compared with a fixed list. Subfolders are named but not entered.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Tries the same unshare and tmpfs mount that the real run needs, so a machine that forbids them
// skips the test instead of failing it.
bool canMountTmpfs() {
    return std::system(
               "unshare --mount --map-root-user sh -c "
               "'mount -t tmpfs -o size=64k tmpfs /mnt' >/dev/null 2>&1") == 0;
}

// Runs the photo script with DATA on a 1 MiB tmpfs holding an earlier photo and picture and
// a filler that leaves 8 KiB free; copies what the folder holds afterwards to OUT.
int runOnFullDisk(const fs::path& folder) {
    // $1 is the scratch folder, $2 the game and $3 its script. cat writes until the tmpfs is full
    // and then fails, which "|| true" lets pass under set -e; truncate gives 8 KiB back. After set
    // +e a failing game no longer ends the script, so its status can be written down. The copy to
    // OUT has to happen in here, because the mount is gone once the namespace ends, and the filler
    // is removed first so that it is not copied.
    const std::string script = R"(set -e
DATA="$1/data"; OUT="$1/after"; mkdir -p "$DATA" "$OUT"
mount -t tmpfs -o size=1m tmpfs "$DATA"
mkdir "$DATA/Pictures"
cp "$1/good.png" "$DATA/GalleryImageName.png"
cp "$1/good.png" "$DATA/Pictures/Frostaville-earlier.png"
cat /dev/zero > "$DATA/filler" 2>/dev/null || true
truncate -s -8K "$DATA/filler"
set +e
"$2" --headless --banner-height 50 --data-dir "$DATA" --script "$3" --trace "$1/trace.jsonl" \
  --promo-server http://127.0.0.1:9 >/dev/null 2>"$1/stderr.txt"
echo $? > "$1/status"
rm "$DATA/filler"
cp -a "$DATA/." "$OUT/"
)";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the shell reads it.
    std::ofstream(folder / "run.sh") << script;
    // The paths are joined without quotes, so they must hold no spaces or shell characters.
    const std::string command = "unshare --mount --map-root-user sh " +
                                (folder / "run.sh").string() + " " + folder.string() + " " +
                                FROSTA_RUNNER_BINARY + " " + FROSTA_PHOTO_SCRIPT;
    return std::system(command.c_str());
}

TEST(FullDisk, NoPhotoIsSavedTheCaptureFailsAndTheEarlierPicturesStay) {
    if (!canMountTmpfs()) {
        GTEST_SKIP() << "no mount namespace with tmpfs here (unshare --mount --map-root-user)";
    }
    rendertest::ScratchFolder scratch;
    const fs::path folder = scratch.path();
    rendertest::writePng((folder / "good.png").string(), 8, 8, [](int, int) {
        return engine::Color4B{10, 200, 30, 255};
    });
    const std::string good = contentOf(folder / "good.png");
    // This status is that of the script's last command, the copy, or of a setup step that failed
    // under set -e. The game's own status is in the file, with the newline echo adds.
    ASSERT_EQ(runOnFullDisk(folder), 0);
    EXPECT_EQ(contentOf(folder / "status"), "0\n");

    std::ifstream lines(folder / "trace.jsonl");
    int captures = 0;
    int captured = 0;
    std::vector<std::string> texts;
    for (std::string line; std::getline(lines, line);) {
        json_t* event = json_loads(line.c_str(), 0, nullptr);
        const std::string ev = stringMember(event, "ev");
        if (ev == "capture") {
            ++captures;
            captured += json_is_true(json_object_get(event, "ok")) ? 1 : 0;
        }
        if (ev == "log") {
            texts.push_back(stringMember(event, "text"));
        }
        if (ev == "bridge") {
            EXPECT_EQ(stringMember(event, "text").find("savePhoto"), std::string::npos);
        }
        // json_loads handed over a reference that is released here; the strings kept from the
        // event are copies.
        json_decref(event);
    }
    // Without a capture in the trace, the check for zero successful ones would pass on a run that
    // took no photo.
    EXPECT_GE(captures, 1);
    EXPECT_EQ(captured, 0) << "a capture on a full disk said ok";
    bool saidFull = false;
    for (const std::string& text : texts) {
        EXPECT_EQ(text.find("photo saved"), std::string::npos) << text;
        saidFull = saidFull || text.find("No space left on device") != std::string::npos;
    }
    EXPECT_TRUE(saidFull) << "no log line names the full disk";

    const fs::path after = folder / "after";
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of both pictures.
    EXPECT_TRUE(contentOf(after / "GalleryImageName.png") == good) << "the earlier picture is lost";
    EXPECT_EQ(namesIn(after / "Pictures"), std::vector<std::string>{"Frostaville-earlier.png"});
    EXPECT_TRUE(contentOf(after / "Pictures" / "Frostaville-earlier.png") == good);
    // This looks at the top folder only; Pictures is covered by the exact list above, where one
    // extra name would fail.
    for (const std::string& name : namesIn(after)) {
        EXPECT_EQ(name.find(".part-"), std::string::npos) << "temporary left: " << name;
    }
}

}  // namespace
}  // namespace e2e
