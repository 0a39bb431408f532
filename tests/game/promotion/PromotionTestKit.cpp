/*
 * Stands a local HTTP server, settings and network hooks around a promotion test and records what
 * the feed does. A test serves the fixtures, starts the feed, calls settle() so that answers
 * arrive, then reads the records. Callbacks installed in SetUp() append to three vectors under one
 * mutex, and the accessors copy those vectors out under the same mutex. The callbacks hold the
 * fixture's address, so TearDown() has to detach them before the fixture is destroyed.
 */
#include "tests/game/promotion/PromotionTestKit.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/promotion/PromotionServer.h"

namespace {

std::filesystem::path fixtureFolder() {
    return std::filesystem::path(FROSTA_FIXTURE_DIR) / "promotion";
}

}  // namespace

namespace promotion_test {

void resetPromotionKeys() {
    auto& store = engine::SettingsStore::getInstance();
    // These strings are the literal store keys, odd spellings included. Correcting one here would
    // write a different key and leave the old one unset.
    for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath",
                            "adImagePath", "newImagePath"}) {
        store.setStringForKey(key, "NULL");
    }
    store.setBoolForKey("laodingImages", true);
    for (const char* key :
         {"downloadExitImageComplete", "downloadAdImageComplete", "downloadThumbImageComplete"}) {
        store.setBoolForKey(key, false);
    }
}

void settleNetwork() {
    // Documents, then the images they start: a few rounds always suffice.
    for (int round = 0; round < 4; ++round) {
        engine::Network::deliverPending();
    }
}

std::string readFixture(const std::string& name) {
    std::ifstream file(fixtureFolder() / name, std::ios::binary);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void. A
    // missing file fails the test but still returns an empty string.
    EXPECT_TRUE(file) << "missing fixture " << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string fixtureDocument(const std::string& name, const std::string& baseUrl) {
    std::string text = readFixture(name);
    const std::string placeholder = "{{BASE}}";
    // Each pass searches again from the start of the text, so the loop ends only if `baseUrl` does
    // not itself contain the placeholder.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
        text.replace(at, placeholder.size(), baseUrl);
    }
    return text;
}

void serveFixtures(test_support::HttpTestServer& server) {
    using test_support::HttpAnswer;
    server.serve(kExitDocumentPath,
                 HttpAnswer::ok(fixtureDocument("back_exit.xml", server.baseUrl())));
    server.serve(kConfigDocumentPath, HttpAnswer::ok(fixtureDocument(
                                          "start_universal_landscape.txt", server.baseUrl())));
    server.serve(kExitImagePath, HttpAnswer::ok(readFixture("exitImage.png")));
    server.serve(kAdImagePath, HttpAnswer::ok(readFixture("adImage.png")));
    server.serve(kThumbImagePath, HttpAnswer::ok(readFixture("newImage.png")));
}

}  // namespace promotion_test

void PromotionTest::SetUp() {
    engine::setLogToStderr(false);
    sink_ = engine::addLogSink([this](const engine::LogRecord& record) {
        std::lock_guard lock(mutex_);
        // Records without a code are dropped, so logCodes() lists named events and not plain text
        // lines.
        if (!record.code.empty()) {
            codes_.push_back(record.code);
        }
    });
    engine::Network::setDeterministic(true);
    engine::NetworkObserver observer;
    observer.downloadStarted = [this](const std::string& url, const std::string&) {
        std::lock_guard lock(mutex_);
        downloads_.push_back(url);
    };
    engine::Network::setObserver(std::move(observer));
    engine::UrlOpener::getInstance().setLaunchEnabled(false);
    engine::UrlOpener::getInstance().setObserver([this](const std::string& url) {
        std::lock_guard lock(mutex_);
        opened_.push_back(url);
    });
    engine::FileUtils::getInstance().setWritablePath(folder_.path().string() + "/");
    // Opened before the keys are reset, so that the launch values land in this test's store and
    // not in whichever store was open before.
    engine::SettingsStore::getInstance().openInMemory();
    resetPromotionKeys();
    promotion::setServerBaseUrl(server.baseUrl());
}

void PromotionTest::TearDown() {
    // Client and network stop first, while the observers and the members they write to still
    // exist. The hooks are detached after that.
    engine::HttpClient::instance().shutdown();
    engine::Network::shutdown();
    engine::Network::setDeterministic(false);
    engine::Network::setObserver({});
    engine::UrlOpener::getInstance().setObserver({});
    engine::SettingsStore::getInstance().close();
    engine::removeLogSink(sink_);
    engine::setLogToStderr(true);
}

std::vector<std::string> PromotionTest::filesInWritableFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no particular order, so sorting is what lets a test compare the
    // list with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> PromotionTest::logCodes() {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while callbacks go on adding
    // codes.
    return codes_;
}

std::vector<std::string> PromotionTest::openedUrls() {
    std::lock_guard lock(mutex_);
    return opened_;
}

std::vector<std::string> PromotionTest::downloadsStarted() {
    std::lock_guard lock(mutex_);
    return downloads_;
}

std::size_t PromotionTest::count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), item));
}
