/*
 * Follows a promotion from its feed to the store page. A local server hands out the fixture
 * documents and images, a scripted run goes through the menu to the quit panel and taps an icon,
 * and the trace shows what was requested, downloaded, stored and opened. The server has to exist
 * before the fixtures are prepared, since its address is written into them, and they must be in
 * place before the game starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/RunnerProcess.h"
#include "tests/support/HttpTestServer.h"

namespace {

// A fixture that cannot be opened comes back empty and does not fail here.
std::string readFixture(const std::string& name) {
    const auto folder = std::filesystem::path(FROSTA_FIXTURE_DIR) / "promotion";
    std::ifstream file(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The fixtures as the promotion server serves them, pointing at this server.
void serveFixtures(test_support::HttpTestServer& server) {
    for (const char* name : {"back_exit.xml", "start_universal_landscape.txt", "exitImage.png",
                             "adImage.png", "newImage.png"}) {
        std::string body = readFixture(name);
        const std::string placeholder = "{{BASE}}";
        // Each search starts again from the front, which ends because the base URL does not
        // contain the placeholder itself. A body "{{BASE}}/a.png" becomes the base URL followed by
        // "/a.png"; one without the placeholder is served as it is.
        for (auto at = body.find(placeholder); at != std::string::npos;
             at = body.find(placeholder)) {
            body.replace(at, placeholder.size(), server.baseUrl());
        }
        server.serve(std::string("/quillorb_extra/universal/") + name,
                     test_support::HttpAnswer::ok(body));
    }
}

// Gives one value for each event, in the order of the events and with repeats kept, so the size of
// the list is also the number of events.
std::vector<std::string> members(const std::vector<json_t*>& events, const char* key) {
    std::vector<std::string> values;
    for (json_t* event : events) {
        values.push_back(e2e::stringMember(event, key));
    }
    return values;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(PromotionFlow, FeedDownloadsAndTheStorePageOfATappedIcon) {
    test_support::HttpTestServer server;
    serveFixtures(server);
    e2e::RunnerProcess runner;
    // Play leads to the selection scene; its quit panel shows the exit image's icons.
    const std::string script =
        "8 tap 834 145\n"
        "11 key back\n"
        "12 tap 350 370\n"
        "13 quit\n";
    ASSERT_EQ(runner.run(script, {"--promo-server", server.baseUrl()}), 0)
        << runner.standardError();

    const auto requests = members(runner.events("http"), "url");
    EXPECT_TRUE(contains(requests, server.url("/quillorb_extra/universal/back_exit.xml")));
    EXPECT_TRUE(
        contains(requests, server.url("/quillorb_extra/universal/start_universal_landscape.txt")));
    const auto downloads = members(runner.events("download"), "url");
    for (const char* image : {"exitImage.png", "newImage.png", "adImage.png"}) {
        EXPECT_TRUE(
            contains(downloads, server.url(std::string("/quillorb_extra/universal/") + image)))
            << image;
        // The trace check above would also pass if an image were fetched twice; the server's own
        // count allows exactly one request for each.
        EXPECT_EQ(server.requestCount(std::string("/quillorb_extra/universal/") + image), 1u)
            << image;
    }
    // Only the presence of these keys is checked, not their order, values or how often they were
    // set.
    const auto keysSet = members(runner.events("set"), "key");
    for (const char* key : {"rulesExitMetaResponce", "rulesMetaResponce", "exitImagePath",
                            "downloadExitImageComplete", "downloadAdImageComplete",
                            "downloadThumbImageComplete", "useCase"}) {
        EXPECT_TRUE(contains(keysSet, key)) << key;
    }
    // The left icon of whichever row was drawn.
    const auto urls = members(runner.events("url"), "url");
    // Asserted, not just expected, because the next check reads the first element. A tap that
    // missed the icons gives 0 here, and one that opened two pages gives 2.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_TRUE(urls[0] == "market://details?id=com.quillorb.AppOne" ||
                urls[0] == "market://details?id=com.quillorb.AppThree")
        << urls[0];
}

}  // namespace
