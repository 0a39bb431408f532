#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"
#include "tests/support/HttpTestServer.h"

namespace promotion_test {

// The launch values the splash scene writes.
void resetPromotionKeys();
// Delivers answers until no request or download is left (documents, then images).
void settleNetwork();
// The committed fixture file's bytes.
std::string readFixture(const std::string& name);
// A document from the fixtures with its "{{BASE}}" placeholders pointing at `baseUrl`.
std::string fixtureDocument(const std::string& name, const std::string& baseUrl);
// Both documents and the three images, all at their fixture paths.
void serveFixtures(test_support::HttpTestServer& server);

}  // namespace promotion_test

// What the feed needs around it in a test: a loopback promotion server, a
// fresh writable folder, an in-memory settings store with the launch values of the promotion
// keys, a frame-stepped network, and records of the URLs opened and the named log events.
class PromotionTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static void resetPromotionKeys() { promotion_test::resetPromotionKeys(); }
    static void settle() { promotion_test::settleNetwork(); }
    static std::string fixture(const std::string& name) {
        return promotion_test::readFixture(name);
    }
    std::string fixtureDocument(const std::string& name) const {
        return promotion_test::fixtureDocument(name, server.baseUrl());
    }
    void serveFixtures() { promotion_test::serveFixtures(server); }

    std::string writable(const std::string& file) const { return folder_.file(file); }
    std::vector<std::string> filesInWritableFolder() const;

    std::vector<std::string> logCodes();
    bool logged(const std::string& code) { return count(logCodes(), code) > 0; }
    std::vector<std::string> openedUrls();
    std::vector<std::string> downloadsStarted();

    static std::size_t count(const std::vector<std::string>& list, const std::string& item);

    test_support::HttpTestServer server;

  private:
    engine::test::TempFolder folder_;
    int sink_ = 0;
    std::mutex mutex_;
    std::vector<std::string> codes_;
    std::vector<std::string> opened_;
    std::vector<std::string> downloads_;
};

inline constexpr const char* kExitDocumentPath = "/quillorb_extra/universal/back_exit.xml";
inline constexpr const char* kConfigDocumentPath =
    "/quillorb_extra/universal/start_universal_landscape.txt";
inline constexpr const char* kExitImagePath = "/quillorb_extra/universal/exitImage.png";
inline constexpr const char* kAdImagePath = "/quillorb_extra/universal/adImage.png";
inline constexpr const char* kThumbImagePath = "/quillorb_extra/universal/newImage.png";
