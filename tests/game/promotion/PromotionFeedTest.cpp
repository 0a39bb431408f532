/*
 * Drives the promotion feed against a local HTTP server and checks what it leaves behind: settings
 * keys, image files, log codes and the server's request counts. A test serves its answers first,
 * calls callForLinks, then settles the network before looking at results. The cases go from a full
 * success through repeated runs and failed documents to refused images, leftover temporaries and
 * unreadable numbers. Loops over cases reset the stored keys and build a new feed each time, so
 * one case's state doesn't decide the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "game/promotion/Promotion.h"
#include "tests/game/promotion/PromotionTestKit.h"

namespace {

using test_support::HttpAnswer;

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

class PromotionFeed : public PromotionTest {
  protected:
    // Four ids and one image URL, the smallest exit document these tests use with a proper image
    // end tag.
    std::string exitDocument(const std::string& imageUrl) const {
        return "<ids>com.a,com.b,com.c,com.d</ids><img>" + imageUrl + "</img>";
    }
    // Numbers differ from those of the fixture document (3, 7, 2 against 2, 5, 1), so a stored
    // value shows which document was read.
    std::string configDocument(const std::string& thumbUrl, const std::string& adUrl) const {
        return "p=on|c=off|useCase=3|load=7|show=2|apps=t0,t1,t2,t3|thumb=" + thumbUrl +
               "|adApp=com.promoted|ad=" + adUrl;
    }

    Promotion feed;
};

TEST_F(PromotionFeed, StoresDocumentsIntegersAndAllThreeImages) {
    serveFixtures();
    feed.callForLinks();
    settle();

    // Documents are stored whole, byte for byte, next to the values parsed from them.
    EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), fixtureDocument("back_exit.xml"));
    EXPECT_EQ(store().getStringForKey("rulesMetaResponce"),
              fixtureDocument("start_universal_landscape.txt"));
    EXPECT_EQ(store().getIntegerForKey("useCase"), 2);
    EXPECT_EQ(store().getIntegerForKey("load"), 5);
    EXPECT_EQ(store().getIntegerForKey("show"), 1);
    EXPECT_TRUE(store().getBoolForKey("laodingImages"));
    const std::vector<std::pair<std::string, std::string>> images = {
        {"exit", "exitImage.png"}, {"ad", "adImage.png"}, {"new", "newImage.png"}};
    for (const auto& image : images) {
        // A named copy: clang 14 lets no lambda capture a structured binding.
        const std::string& file = image.second;
        EXPECT_EQ(store().getStringForKey(image.first + "ImagePath"), writable(file));
        // Compares whole file contents in binary mode, so a truncated or altered download fails
        // even when its completion key is true.
        EXPECT_EQ(fixture(file), [&] {
            std::ifstream in(writable(file), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }()) << file;
    }
    EXPECT_TRUE(store().getBoolForKey("downloadExitImageComplete"));
    EXPECT_TRUE(store().getBoolForKey("downloadAdImageComplete"));
    EXPECT_TRUE(store().getBoolForKey("downloadThumbImageComplete"));
    // Index 3 is the fourth and last id, so reaching it shows the list was split to its end.
    EXPECT_EQ(feed.exitRules().exitAppIds[3], "com.quillorb.AppFour");
    EXPECT_EQ(feed.config().configField7, "com.quillorb.Promoted");
    // One callback for each of the three images.
    EXPECT_EQ(feed.getCallbackCount(), 3);
    EXPECT_TRUE(logCodes().empty());

    // The thumbnail is started before the promotion image.
    const auto started = downloadsStarted();
    // Stops the test here on a wrong size, because the next lines index into the vector.
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[1], server.url(kThumbImagePath));
    EXPECT_EQ(started[2], server.url(kAdImagePath));
}

TEST_F(PromotionFeed, SkipsCompletedDocumentsAndDownloadsEachImageOnce) {
    serveFixtures();
    feed.callForLinks();
    settle();
    feed.callForLinks();
    settle();
    // The second call finds both documents complete and sends no new request, so the counts stay
    // at one.
    EXPECT_EQ(server.requestCount(kExitDocumentPath), 1u);
    EXPECT_EQ(server.requestCount(kConfigDocumentPath), 1u);

    // Completion keys cleared (as a later launch's reset would): the documents are asked for
    // and parsed again, but no image of this run is fetched a second time.
    PromotionTest::resetPromotionKeys();
    feed.callForLinks();
    settle();
    EXPECT_EQ(server.requestCount(kExitDocumentPath), 2u);
    EXPECT_EQ(server.requestCount(kConfigDocumentPath), 2u);
    EXPECT_EQ(store().getIntegerForKey("useCase"), 2);
    for (const char* image : {kExitImagePath, kAdImagePath, kThumbImagePath}) {
        EXPECT_EQ(server.requestCount(image), 1u) << image;
    }
}

TEST_F(PromotionFeed, ConfigIsAskedForWhileImagesAreNotLoading) {
    serveFixtures();
    // Both completion flags say there is nothing left to do, yet the config document is requested
    // once because laodingImages is false. That flag doesn't bring the exit document back: its
    // count stays at zero.
    store().setBoolForKey("downloadAdImageComplete", true);
    store().setBoolForKey("downloadExitImageComplete", true);
    store().setBoolForKey("laodingImages", false);
    feed.callForLinks();
    settle();
    EXPECT_EQ(server.requestCount(kExitDocumentPath), 0u);
    EXPECT_EQ(server.requestCount(kConfigDocumentPath), 1u);
}

TEST_F(PromotionFeed, FailedDocumentRequestsOnlyStopTheLoading) {
    struct Case {
        std::string name;
        std::function<void(test_support::HttpTestServer&)> arrange;
    };
    const std::vector<Case> cases = {
        {"404",
         [](test_support::HttpTestServer& s) {
             // The error bodies look like the start of real documents. A feed that ignored the
             // status would store them, and the "NULL" checks below would fail.
             s.serve(kExitDocumentPath, HttpAnswer::withStatus(404, "<ids>a,b,c,d"));
             s.serve(kConfigDocumentPath, HttpAnswer::withStatus(500, "p=on"));
         }},
        {"connection closed",
         [](test_support::HttpTestServer& s) {
             s.serve(kExitDocumentPath, HttpAnswer::closeConnection());
             s.serve(kConfigDocumentPath, HttpAnswer::closeConnection());
         }},
        {"dead server", [](test_support::HttpTestServer& s) { s.stop(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionTest::resetPromotionKeys();
        // A new feed per case, so the parsed flags can't come from an earlier one.
        Promotion caseFeed;
        c.arrange(server);
        caseFeed.callForLinks();
        settle();
        // The fallback is true, so a missing key would fail: false must really have been stored.
        // The other checks with this fallback work the same way.
        EXPECT_FALSE(store().getBoolForKey("laodingImages", true));
        EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), "NULL");
        EXPECT_EQ(store().getStringForKey("rulesMetaResponce"), "NULL");
        EXPECT_FALSE(caseFeed.isExitRulesParsed());
        EXPECT_FALSE(caseFeed.isConfigParsed());
        EXPECT_TRUE(logged("promotion.documentFailed"));
    }
    EXPECT_TRUE(downloadsStarted().empty());
}

TEST_F(PromotionFeed, EmptyImageFieldsStartNoDownload) {
    // The text becomes "thumb=|adApp=com.promoted|ad=", with both URLs present but empty. The rest
    // is still parsed, as load=7 shows below.
    server.serve(kConfigDocumentPath, HttpAnswer::ok(configDocument("", "")));
    // Keeps the exit image out of the test, so an empty download list speaks for the config
    // document alone.
    server.serve(kExitDocumentPath, HttpAnswer::withStatus(404));
    feed.callForLinks();
    settle();
    EXPECT_TRUE(feed.isConfigParsed());
    EXPECT_TRUE(downloadsStarted().empty());
    EXPECT_EQ(store().getStringForKey("adImagePath"), "NULL");
    EXPECT_EQ(store().getStringForKey("newImagePath"), "NULL");
    EXPECT_EQ(store().getIntegerForKey("load"), 7);
}

TEST_F(PromotionFeed, ExitDocumentWithoutImageEndStartsTheDownloadWithNoUrl) {
    // The ids are complete but the image tag is never closed. The ids still parse, while the URL
    // comes out empty instead of "x".
    server.serve(kExitDocumentPath, HttpAnswer::ok("<ids>com.a,com.b,com.c,com.d</ids><img>x"));
    feed.callForLinks();
    settle();
    EXPECT_TRUE(feed.isExitRulesParsed());
    EXPECT_EQ(feed.exitRules().exitImageUrl, "");
    // Unlike the empty config fields in the test above, an empty exit URL does reach the
    // downloader.
    EXPECT_EQ(downloadsStarted(), std::vector<std::string>{""});
    // The refused download counts as the exit image's failure.
    EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), "NULL");
    EXPECT_FALSE(store().getBoolForKey("downloadExitImageComplete", true));
    // The path key is written even though the download failed, so a path alone doesn't prove a
    // file exists. The completion key has to be checked too.
    EXPECT_EQ(store().getStringForKey("exitImagePath"), writable("exitImage.png"));
    EXPECT_TRUE(logged("promotion.imageFailed"));
}

TEST_F(PromotionFeed, AFailedImageResetsOnlyItsOwnKeys) {
    // The thumbnail fails first; the promotion image and its document must survive it.
    server.serve(kConfigDocumentPath, HttpAnswer::ok(configDocument(server.url(kThumbImagePath),
                                                                    server.url(kAdImagePath))));
    server.serve(kThumbImagePath, HttpAnswer::withStatus(404));
    server.serve(kAdImagePath,
                 HttpAnswer::ok(fixture("adImage.png")).delayed(std::chrono::milliseconds(50)));
    server.serve(kExitDocumentPath, HttpAnswer::ok(exitDocument(server.url(kExitImagePath))));
    server.serve(kExitImagePath, HttpAnswer::ok(fixture("exitImage.png")));
    feed.callForLinks();
    settle();
    EXPECT_FALSE(store().getBoolForKey("downloadThumbImageComplete", true));
    EXPECT_TRUE(store().getBoolForKey("downloadAdImageComplete"));
    EXPECT_TRUE(store().getBoolForKey("downloadExitImageComplete"));
    // A lost thumbnail clears its own completion key but leaves the config document stored.
    EXPECT_EQ(store().getStringForKey("rulesMetaResponce"),
              configDocument(server.url(kThumbImagePath), server.url(kAdImagePath)));
    EXPECT_NE(store().getStringForKey("rulesExitMetaResponce"), "NULL");

    // The promotion image fails too: now its own keys go.
    Promotion second;
    PromotionTest::resetPromotionKeys();
    server.serve(kAdImagePath, HttpAnswer::withStatus(503));
    second.callForLinks();
    settle();
    // The promotion image, unlike the thumbnail, takes the config document with it: the key
    // returns to "NULL". The exit image is unaffected.
    EXPECT_EQ(store().getStringForKey("rulesMetaResponce"), "NULL");
    EXPECT_FALSE(store().getBoolForKey("downloadAdImageComplete", true));
    EXPECT_TRUE(store().getBoolForKey("downloadExitImageComplete"));
}

TEST_F(PromotionFeed, AFailedDownloadLeavesNoFile) {
    server.serve(kExitDocumentPath, HttpAnswer::ok(exitDocument(server.url(kExitImagePath))));
    // The connection ends after 100 bytes, so the failure comes in the middle of the body, after a
    // successful status.
    server.serve(kExitImagePath, HttpAnswer::ok(fixture("exitImage.png")).cutShortAfter(100));
    server.serve(kConfigDocumentPath, HttpAnswer::withStatus(404));
    feed.callForLinks();
    settle();
    EXPECT_FALSE(store().getBoolForKey("downloadExitImageComplete", true));
    // An empty folder means neither the final name nor a temporary was left.
    EXPECT_TRUE(filesInWritableFolder().empty());
}

TEST_F(PromotionFeed, AFileThatIsNoUsableImageIsRefusedAndRemoved) {
    // The first 24 bytes of a PNG run through the width (bytes 16 to 19) and height (20 to 23),
    // both big-endian. With 0x13 in the third byte and zeros before it, each side is at least
    // 0x1300 = 4864 pixels, whatever the lowest byte holds.
    std::string huge = fixture("newImage.png").substr(0, 24);
    huge[16] = huge[17] = huge[20] = huge[21] = '\0';
    huge[18] = huge[22] = '\x13';  // 0x1388 = 5000 pixels each way
    huge += std::string(64, '\0');
    for (const std::string& body : {std::string("<html>not found</html>"), huge}) {
        PromotionTest::resetPromotionKeys();
        Promotion caseFeed;
        server.serve(kExitDocumentPath, HttpAnswer::withStatus(404));
        server.serve(kConfigDocumentPath,
                     HttpAnswer::ok(configDocument(server.url(kThumbImagePath), "")));
        server.serve(kThumbImagePath, HttpAnswer::ok(body));
        caseFeed.callForLinks();
        settle();
        EXPECT_FALSE(store().getBoolForKey("downloadThumbImageComplete", true));
        EXPECT_TRUE(filesInWritableFolder().empty());
    }
    // Log codes add up over the loop: one refusal for each of the two bodies.
    EXPECT_EQ(count(logCodes(), "promotion.badImage"), 2u);
}

// The earlier good image stays until a new one is known to show: a cut-short PNG with a
// sound header, an error page, or a header claiming too large a picture replaces nothing.
TEST_F(PromotionFeed, AnImageThatWouldNotShowKeepsTheEarlierFile) {
    const std::string good = fixture("exitImage.png");
    std::string huge = good.substr(0, 24);
    huge[16] = huge[17] = huge[20] = huge[21] = '\0';
    huge[18] = huge[22] = '\x13';  // 0x1388 = 5000 pixels each way
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"without its end", good.substr(0, good.size() - 12)},
        {"error page", "<html>not found</html>"},
        {"too large", huge + std::string(64, '\0')},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        PromotionTest::resetPromotionKeys();
        // The unnamed stream closes at the end of this statement, so the good file is fully on
        // disk before the feed starts.
        std::ofstream(writable("exitImage.png"), std::ios::binary) << good;
        Promotion caseFeed;
        server.serve(kExitDocumentPath, HttpAnswer::ok(exitDocument(server.url(kExitImagePath))));
        server.serve(kConfigDocumentPath, HttpAnswer::withStatus(404));
        server.serve(kExitImagePath, HttpAnswer::ok(body));
        caseFeed.callForLinks();
        settle();
        // A refused image still reports back once, so a caller counting callbacks isn't left
        // waiting.
        EXPECT_EQ(caseFeed.getCallbackCount(), 1);
        EXPECT_FALSE(store().getBoolForKey("downloadExitImageComplete", true));
        EXPECT_EQ(store().getStringForKey("exitImagePath"), writable("exitImage.png"));
        // The exact list also rules out a leftover temporary beside the kept file.
        EXPECT_EQ(filesInWritableFolder(), std::vector<std::string>{"exitImage.png"});
        std::ifstream kept(writable("exitImage.png"), std::ios::binary);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) == good);
    }
    EXPECT_EQ(count(logCodes(), "promotion.badImage"), cases.size());
}

// A run killed during a download leaves temporaries; the next feed clears those of its
// own images before it downloads anything, and leaves every other file alone.
TEST_F(PromotionFeed, ANewFeedClearsTheTemporariesOfKilledDownloads) {
    // Three temporaries belong to the feed's images. The finished adImage.png and the temporary of
    // photo.png must survive, so matching on ".part-" alone would delete too much.
    for (const char* name : {"exitImage.png.part-a1B2c3", "adImage.png.part-XyZ123",
                             "newImage.png.part-000000", "adImage.png", "photo.png.part-a1B2c3"}) {
        std::ofstream(writable(name)) << "left";
    }
    // Construction alone does the clearing; callForLinks isn't called. The fixture's own feed
    // won't do, as it was built before these files were written.
    Promotion fresh;
    EXPECT_EQ(filesInWritableFolder(),
              (std::vector<std::string>{"adImage.png", "photo.png.part-a1B2c3"}));
}

TEST_F(PromotionFeed, NonNumericIntegersKeepTheStoredValues) {
    // Seeded so that keeping a value can be told from storing a default: 3 and 4 must still be
    // there afterwards.
    store().setIntegerForKey("useCase", 3);
    store().setIntegerForKey("show", 4);
    server.serve(kExitDocumentPath, HttpAnswer::withStatus(404));
    server.serve(kConfigDocumentPath,
                 HttpAnswer::ok("p|c|useCase=one|load=9|show=|apps=x|t=|i|a="));
    feed.callForLinks();
    settle();
    EXPECT_EQ(store().getIntegerForKey("useCase"), 3);
    EXPECT_EQ(store().getIntegerForKey("load"), 9);
    EXPECT_EQ(store().getIntegerForKey("show"), 4);
    // The getter agrees with the stored value, not with the unreadable text.
    EXPECT_EQ(feed.getUseCase(), 3);
    EXPECT_EQ(count(logCodes(), "promotion.notANumber"), 2u);
}

}  // namespace
