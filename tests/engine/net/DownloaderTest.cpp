/*
 * Downloads from the fixture's test server into a fresh temporary folder, then checks what is on
 * disk and what was reported. The fixture's downloader writes its callbacks into vectors; a test
 * starts a batch, calls deliverPending and compares those vectors, the folder and the log codes.
 * An answer is first stored in a temporary next to its target and takes the target's name only
 * once it is complete and accepted, so a failed download leaves the earlier file as it was.
 * Further tests cover leftovers of killed runs, destroyed downloaders and owners, and the
 * observer.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "engine/net/Downloader.h"

using std::chrono::milliseconds;
using test_support::HttpAnswer;
namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged. A missing file gives an empty string, just like an empty one, so
// tests that care about the difference also check filesIn.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const fs::path& path, const std::string& content) {
    // The stream is a temporary that closes at the end of the statement, so the content is
    // complete before the next line runs. An existing file is overwritten.
    std::ofstream(path, std::ios::binary) << content;
}

// Lists one level only and includes folders, so a stray temporary or subfolder shows up in a
// comparison.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order; sorting lets tests compare with a plain list.
    std::sort(names.begin(), names.end());
    return names;
}

class DownloaderTest : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        // A folder of its own: a parameterised test's name holds a '/', which made a
        // subfolder that TearDown removed and its parent left behind.
        std::string pattern = (fs::temp_directory_path() / "frosta-dl-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder, so it needs a
        // writable buffer, and `folder` may be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Keeps the case of a server that never answers down to half a second.
        downloader.setTimeout(milliseconds(500));
        // In bytes: the 700 and 800 byte bodies fit, while 1025 is just one too many.
        downloader.setFileLimit(1024);
        downloader.onSuccess = [this](const engine::DownloadUnit& unit, const std::string& batch) {
            successes.push_back(unit.customId + "@" + batch);
        };
        downloader.onError = [this](const engine::DownloadError& error) {
            errors.push_back(error);
        };
        downloader.onProgress = [this](const engine::DownloadUnit&, const std::string&,
                                       std::int64_t received, std::int64_t total) {
            progress.emplace_back(received, total);
        };
    }

    void TearDown() override {
        NetFixture::TearDown();
        fs::remove_all(folder);
    }

    // The server path doubles as the custom id, so a success in batch "b" is recorded as
    // "/img.png@b".
    engine::DownloadUnit unit(const std::string& path, const std::string& file) {
        return {server.url(path), (folder / file).string(), path};
    }

    fs::path folder;
    engine::Downloader downloader;
    std::vector<std::string> successes;
    std::vector<engine::DownloadError> errors;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
};

TEST_F(DownloaderTest, WritesTheFileAndReportsSuccessAndProgress) {
    std::string image(700, 'p');
    server.serve("/img.png", HttpAnswer::ok(image));
    // The target already exists, so the test also shows that a finished download replaces it.
    writeFile(folder / "adImage.png", "old");
    downloader.startBatch({unit("/img.png", "adImage.png")}, "promotionLoader");
    engine::Network::deliverPending();

    EXPECT_EQ(successes, std::vector<std::string>{"/img.png@promotionLoader"});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(readFile(folder / "adImage.png"), image);
    // The target is the only name left, so the temporary was renamed or removed.
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"adImage.png"});
    // Frame-stepped: exactly the final progress, whatever the timing.
    EXPECT_EQ(progress, (std::vector<std::pair<std::int64_t, std::int64_t>>{{700, 700}}));
    EXPECT_EQ(downloader.pendingCount(), 0u);
}

// A server answer with the error it must lead to. The log code is given separately because it is
// coarser than the error code: Network and HttpStatus are both logged as "download.failed".
struct FailureCase {
    const char* name;
    HttpAnswer answer;
    engine::DownloadErrorCode code;
    std::string logCode;
};

// GoogleTest finds this function by argument lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class DownloadFailures : public DownloaderTest,
                         public ::testing::WithParamInterface<FailureCase> {};

// Runs once for each case below. An earlier file is put in place first, so a failure that touched
// the target would show in its content, and a forgotten temporary would show in the folder
// listing.
TEST_P(DownloadFailures, KeepTheEarlierFileAndLeaveNoTemporary) {
    const FailureCase& c = GetParam();
    server.serve("/img.png", c.answer);
    writeFile(folder / "exitImage.png", "earlier");
    downloader.startBatch({unit("/img.png", "exitImage.png")}, "exitLoader");
    engine::Network::deliverPending();

    EXPECT_TRUE(successes.empty());
    // Stays empty even where part of the body arrived, as in the cases cut short after 400 of 800
    // bytes.
    EXPECT_TRUE(progress.empty());
    // Stops the test here unless there is exactly one error, since the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, c.code);
    EXPECT_FALSE(errors[0].message.empty());
    EXPECT_EQ(errors[0].unit.customId, "/img.png");
    EXPECT_EQ(errors[0].batchId, "exitLoader");
    EXPECT_EQ(readFile(folder / "exitImage.png"), "earlier");
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"exitImage.png"});
    EXPECT_EQ(logCodes(), std::vector<std::string>{c.logCode});
}

// The chunked variants announce no total length, so an oversized or cut body can be noticed only
// while it arrives: 4096 bytes run into the limit of 1024 on the way, whereas the plain 1025 can
// be judged by its length. A 204 counts as a failure although it is a success status in HTTP. Both
// redirects, to a file URL and to another host, must be refused. The closing lambda makes each
// name part of the test name, so names must be unique and consist of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Loopback, DownloadFailures,
    ::testing::Values(FailureCase{"half_way", HttpAnswer::ofSize(800).cutShortAfter(400),
                                  engine::DownloadErrorCode::Network, "download.failed"},
                      FailureCase{"half_way_chunked",
                                  HttpAnswer::ofSize(800).inChunks().cutShortAfter(400),
                                  engine::DownloadErrorCode::Network, "download.failed"},
                      FailureCase{"not_found", HttpAnswer::withStatus(404, "error page"),
                                  engine::DownloadErrorCode::HttpStatus, "download.failed"},
                      FailureCase{"no_content", HttpAnswer::withStatus(204),
                                  engine::DownloadErrorCode::HttpStatus, "download.failed"},
                      FailureCase{"over_limit", HttpAnswer::ofSize(1025),
                                  engine::DownloadErrorCode::TooLarge, "download.too_large"},
                      FailureCase{"over_limit_chunked", HttpAnswer::ofSize(4096).inChunks(),
                                  engine::DownloadErrorCode::TooLarge, "download.too_large"},
                      FailureCase{"redirect_to_file", HttpAnswer::redirect("file:///etc/hostname"),
                                  engine::DownloadErrorCode::RefusedUrl, "download.refused_url"},
                      FailureCase{"redirect_to_other_host",
                                  HttpAnswer::redirect("http://127.0.0.2:1/img.png"),
                                  engine::DownloadErrorCode::RefusedUrl, "download.refused_url"},
                      FailureCase{"garbage_status_line", HttpAnswer::raw("SPAM\r\n\r\npng"),
                                  engine::DownloadErrorCode::BadAnswer, "download.bad_answer"},
                      FailureCase{"never_answers", HttpAnswer::neverAnswer(),
                                  engine::DownloadErrorCode::Timeout, "download.timeout"}),
    [](const auto& test) { return std::string(test.param.name); });

// The check sees the whole finished file, under its temporary name, before it replaces the
// earlier one; a refusal is an error like any other and leaves nothing behind.
TEST_F(DownloaderTest, OnlyAFileTheCheckAcceptsReplacesTheEarlierOne) {
    std::vector<std::string> seen;
    // An empty string accepts the file; any other text refuses it and becomes the message of the
    // error.
    downloader.setContentCheck([&seen](const std::string& file) {
        seen.push_back(fs::path(file).filename().string());
        return readFile(file) == "good image" ? std::string() : "not an image";
    });
    // The refused body goes first, so the second round also shows that a refusal doesn't disturb
    // the next download to the same path.
    for (const std::string body : {"error page", "good image"}) {
        server.serve("/img.png", HttpAnswer::ok(body));
        writeFile(folder / "exitImage.png", "earlier");
        // Only the errors are cleared per round. The successes and the names seen add up over
        // both, which is why one success and two names are expected after the loop.
        errors.clear();
        downloader.startBatch({unit("/img.png", "exitImage.png")}, "exitLoader");
        engine::Network::deliverPending();
        const bool accepted = body == "good image";
        EXPECT_EQ(readFile(folder / "exitImage.png"), accepted ? body : "earlier");
        EXPECT_EQ(filesIn(folder), std::vector<std::string>{"exitImage.png"});
        ASSERT_EQ(errors.size(), accepted ? 0u : 1u);
        if (!accepted) {
            EXPECT_EQ(errors[0].code, engine::DownloadErrorCode::RefusedContent);
            EXPECT_EQ(errors[0].message, "not an image");
        }
    }
    EXPECT_EQ(successes, std::vector<std::string>{"/img.png@exitLoader"});
    ASSERT_EQ(seen.size(), 2u);
    // rfind with position 0 tests for a prefix. The rest of the name differs from run to run, so
    // it isn't compared.
    EXPECT_EQ(seen[0].rfind("exitImage.png.part-", 0), 0u) << seen[0];
    // Only the refusal is logged; the accepted download adds no entry.
    EXPECT_EQ(logCodes(), std::vector<std::string>{"download.refused_content"});
}

// What a killed run left: only the temporaries named after this storage path go.
TEST_F(DownloaderTest, LeftoversOfKilledDownloadsAreRemovedAndNothingElse) {
    // A leftover is the target's file name, then ".part-", then exactly six letters or digits.
    const std::vector<std::string> leftovers = {"exitImage.png.part-Ab12Cd",
                                                "exitImage.png.part-zzzzzz"};
    // Near misses, each of which must stay: the target itself, five characters instead of six, a
    // further ending, a hyphen among the six, a longer name in front, another target's temporary
    // and an unrelated file.
    const std::vector<std::string> others = {"exitImage.png",
                                             "exitImage.png.part-Ab12C",
                                             "exitImage.png.part-Ab12Cd.keep",
                                             "exitImage.png.part-Ab-2Cd",
                                             "xexitImage.png.part-Ab12Cd",
                                             "adImage.png.part-Ab12Cd",
                                             "notes.txt"};
    for (const auto& name : leftovers) {
        writeFile(folder / name, "half");
    }
    for (const auto& name : others) {
        writeFile(folder / name, "mine");
    }
    // "folder" has six letters, so this name fits the pattern; it stays because it is a directory
    // and not a file.
    fs::create_directory(folder / "exitImage.png.part-folder");
    engine::Downloader::removeLeftovers((folder / "exitImage.png").string());

    std::vector<std::string> kept = others;
    kept.push_back("exitImage.png.part-folder");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(filesIn(folder), kept);
    // Two files were removed, but the call logs a single entry.
    EXPECT_EQ(logCodes(), std::vector<std::string>{"download.leftovers"});
    // With nothing left to remove, a second call adds no log entry.
    engine::Downloader::removeLeftovers((folder / "exitImage.png").string());
    EXPECT_EQ(logCodes().size(), 1u);
}

TEST_F(DownloaderTest, UnwritableStoragePathIsAFileSystemError) {
    server.serve("/img.png", HttpAnswer::ok("data"));
    fs::create_directories(folder / "taken");
    // A missing folder fails before connecting; a folder in the way fails at the final rename.
    const std::vector<std::string> paths = {(folder / "no/such/x.png").string(), "",
                                            (folder / "taken").string()};
    for (const auto& path : paths) {
        // Each path is started as a batch of its own and doubles as the custom id.
        downloader.startBatch({{server.url("/img.png"), path, path}}, "b");
    }
    engine::Network::deliverPending();

    ASSERT_EQ(errors.size(), paths.size());
    // The errors arrive in the order the batches were started, so index i belongs to paths[i].
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(errors[i].code, engine::DownloadErrorCode::FileSystem) << paths[i];
        EXPECT_EQ(errors[i].unit.storagePath, paths[i]);
    }
    EXPECT_EQ(logCodes(), std::vector<std::string>(paths.size(), "download.failed"));
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"taken"});
    // The folder in the way must not have received the file either.
    EXPECT_TRUE(fs::is_empty(folder / "taken"));
}

TEST_F(DownloaderTest, BatchNotifiesEachUnitOnce) {
    server.serve("/a.png", HttpAnswer::ok("a"));
    server.serve("/b.png", HttpAnswer::ok("b").delayed(milliseconds(50)));
    // "/missing.png" is not served and gets a 404. Two successes and one error account for the
    // three units, so none is reported twice or left out, and the failure doesn't stop the others.
    downloader.startBatch(
        {unit("/a.png", "a.png"), unit("/b.png", "b.png"), unit("/missing.png", "c.png")},
        "thumbLoader");
    engine::Network::deliverPending();

    EXPECT_EQ(successes, (std::vector<std::string>{"/a.png@thumbLoader", "/b.png@thumbLoader"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].httpStatus, 404);
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"a.png", "b.png"}));
}

TEST_F(DownloaderTest, DestroyedDownloaderAbandonsItsDownloadsAndTemporaries) {
    server.serve("/slow.png", HttpAnswer::ofSize(800).cutShortAfter(400).delayed(milliseconds(0)));
    server.serve("/hang.png", HttpAnswer::neverAnswer());
    int calls = 0;
    {
        // A downloader of its own, since the fixture's one lives until the end of the test and
        // this one has to be destroyed while its transfers are open.
        engine::Downloader local;
        local.onSuccess = [&](const auto&, const auto&) { ++calls; };
        local.onError = [&](const auto&) { ++calls; };
        local.startBatch({unit("/slow.png", "slow.png"), unit("/hang.png", "hang.png")}, "b");
        // Waits until the server has seen the request. Otherwise the block could end before the
        // transfer had started, and there would be nothing open to abandon.
        while (server.requestCount("/hang.png") == 0) {
            std::this_thread::sleep_for(milliseconds(2));
        }
    }
    engine::Network::deliverPending();
    // The worker drops the transfers asynchronously; shutting it down waits for that.
    engine::Network::shutdown();

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(filesIn(folder).empty());
}

TEST_F(DownloaderTest, CallbacksOfDestroyedOwnerDoNotRun) {
    server.serve("/img.png", HttpAnswer::ok("data"));
    auto owner = std::make_shared<int>(0);
    downloader.startBatch({unit("/img.png", "img.png")}, "b", std::weak_ptr<int>(owner));
    // The owner goes before delivery, so neither success nor progress is reported.
    owner.reset();
    engine::Network::deliverPending();

    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(progress.empty());
    // The owner governs only the callbacks: the download itself still runs to its end and the file
    // is stored.
    EXPECT_EQ(readFile(folder / "img.png"), "data");
}

TEST_F(DownloaderTest, ObserverSeesDownloadsAndOutcomes) {
    server.serve("/img.png", HttpAnswer::ok("data"));
    std::vector<std::string> trace;
    engine::NetworkObserver observer;
    observer.downloadStarted = [&](const std::string& url, const std::string& file) {
        trace.push_back("download " + url + " " + file);
    };
    observer.downloadFinished = [&](const std::string& url, bool ok) {
        trace.push_back("done " + url + (ok ? " ok" : " failed"));
    };
    engine::Network::setObserver(observer);
    auto good = unit("/img.png", "img.png");
    auto bad = unit("/nothing.png", "nothing.png");
    // The list holds copies, so `good` and `bad` can still be read for the comparison below.
    downloader.startBatch({good, bad}, "b");
    engine::Network::deliverPending();

    // Both starts are traced before delivery and the outcomes during it, in start order. A failure
    // reaches the observer as a false flag, without its reason.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "download " + good.sourceUrl + " " + good.storagePath,
                         "download " + bad.sourceUrl + " " + bad.storagePath,
                         "done " + good.sourceUrl + " ok",
                         "done " + bad.sourceUrl + " failed",
                     }));
}

}  // namespace
