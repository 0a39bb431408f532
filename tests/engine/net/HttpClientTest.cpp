/*
 * Runs an HTTP client against a loopback server that answers each path as scripted, then checks
 * the response, the request the server saw and the codes that were logged. A request is only
 * queued by get(); its callback runs during Network::deliverPending(), so each test asserts on
 * results after that call. The callbacks write to locals of the test by reference, so delivery has
 * to happen before the test body ends. One table drives the parameterised test, and the tests
 * after it cover redirects, refused connections, other schemes and the request itself.
 */
#include <optional>
#include <string>

#include "NetFixture.h"
#include "engine/net/HttpClient.h"

using std::chrono::milliseconds;
using test_support::HttpAnswer;

namespace {

// One scripted answer with the outcome it must lead to. The test also ties the fields together: an
// error text is expected exactly when a log code is.
struct AnswerCase {
    const char* name;
    HttpAnswer answer;
    int status;  // 0: no response
    std::string body;
    std::string logCode;  // empty: nothing logged
};

// The client under test: 1 KiB body limit, short timeouts.
constexpr std::size_t kLimit = 1024;

// A 404 or 500 still counts as a response and keeps its body, while a failed transfer gives up
// what had arrived: 4 of 10 bytes end as status 0 and no body. The limit is inclusive, so 1024
// bytes pass and 1025 do not. The unannounced and chunked cases of 4096 bytes name no total up
// front, so the limit has to hold while the body is being read.
std::vector<AnswerCase> answerCases() {
    return {
        {"ok", HttpAnswer::ok("hello"), 200, "hello", ""},
        {"not_found", HttpAnswer::withStatus(404, "gone"), 404, "gone", ""},
        {"server_error", HttpAnswer::withStatus(500, "oops"), 500, "oops", ""},
        {"exactly_the_limit", HttpAnswer::ofSize(kLimit), 200, std::string(kLimit, 'x'), ""},
        {"over_limit_announced", HttpAnswer::ofSize(kLimit + 1), 0, "", "http.too_large"},
        {"over_limit_unannounced", HttpAnswer::ofSize(kLimit * 4).withoutLength(), 0, "",
         "http.too_large"},
        {"chunked", HttpAnswer::ofSize(600).inChunks(), 200, std::string(600, 'x'), ""},
        {"over_limit_chunked", HttpAnswer::ofSize(kLimit * 4).inChunks(), 0, "", "http.too_large"},
        {"cut_short", HttpAnswer::ok("0123456789").cutShortAfter(4), 0, "", "http.failed"},
        {"cut_short_chunked", HttpAnswer::ofSize(600).inChunks().cutShortAfter(300), 0, "",
         "http.failed"},
        {"closed_without_answer", HttpAnswer::closeConnection(), 0, "", "http.failed"},
        {"never_answers", HttpAnswer::neverAnswer(), 0, "", "http.timeout"},
        {"redirect_to_file", HttpAnswer::redirect("file:///etc/passwd"), 0, "", "http.refused_url"},
        {"redirect_to_path", HttpAnswer::redirect("/target"), 200, "arrived", ""},
        {"redirect_to_other_host", HttpAnswer::redirect("http://127.0.0.2:1/target"), 0, "",
         "http.refused_url"},
        {"garbage_status_line", HttpAnswer::raw("SPAM 200 OK\r\n\r\nbody"), 0, "",
         "http.bad_answer"},
        {"not_http_at_all", HttpAnswer::raw(std::string("\x01\x02 binary\r\n\r\n", 14)), 0, "",
         "http.bad_answer"},
        {"status_without_a_number", HttpAnswer::raw("HTTP/1.1 OK\r\n\r\n"), 0, "",
         "http.bad_answer"},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnswerCase. Failures then show the case name instead of a dump of the struct.
void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpClientAnswers : public NetFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HttpClientAnswers, ReportsStatusBodyAndFailure) {
    const AnswerCase& c = GetParam();
    server.serve("/doc", c.answer);
    // Only the redirect cases are meant to get here; for the others this path goes unused.
    server.serve("/target", HttpAnswer::ok("arrived"));

    engine::HttpClient client;
    // Must be the same constant that the table sizes its bodies with, or the cases at the limit
    // and one byte over it prove nothing.
    client.setBodyLimit(kLimit);
    // The never_answers case waits until this runs out, so it also bounds how long the test takes.
    client.setTimeout(milliseconds(400));
    // An empty optional means the callback never ran, which differs from a response with status 0.
    std::optional<engine::HttpResponse> response;
    client.get(server.url("/doc"), "Get Response",
               [&](const engine::HttpResponse& r) { response = r; });
    engine::Network::deliverPending();

    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->received(), c.status != 0);
    EXPECT_EQ(response->body, c.body);
    EXPECT_EQ(response->tag, "Get Response");
    // The URL is the one asked for, also when a redirect to /target supplied the body.
    EXPECT_EQ(response->url, server.url("/doc"));
    EXPECT_EQ(response->error.empty(), c.logCode.empty());
    auto codes = logCodes();
    if (c.logCode.empty()) {
        EXPECT_TRUE(codes.empty());
    } else {
        EXPECT_EQ(codes, std::vector<std::string>{c.logCode});
    }
    // A failed request must leave the pending count just as an answered one does.
    EXPECT_EQ(client.pendingCount(), 0u);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Loopback, HttpClientAnswers, ::testing::ValuesIn(answerCases()),
                         [](const auto& test) { return std::string(test.param.name); });

using HttpClientTest = NetFixture;

TEST_F(HttpClientTest, RedirectsStopAfterFive) {
    // Builds the chain hop0 to hop6. Starting at /hop1 takes five redirects to reach the end, and
    // starting at /hop0 takes six, one too many.
    for (int i = 0; i < 6; ++i) {
        server.serve("/hop" + std::to_string(i),
                     HttpAnswer::redirect("/hop" + std::to_string(i + 1)));
    }
    server.serve("/hop6", HttpAnswer::ok("end"));
    engine::HttpClient client;
    std::optional<engine::HttpResponse> fiveHops;
    std::optional<engine::HttpResponse> sixHops;
    client.get(server.url("/hop1"), "", [&](const auto& r) { fiveHops = r; });
    client.get(server.url("/hop0"), "", [&](const auto& r) { sixHops = r; });
    engine::Network::deliverPending();

    ASSERT_TRUE(fiveHops && sixHops);
    EXPECT_EQ(fiveHops->status, 200);
    EXPECT_EQ(fiveHops->body, "end");
    EXPECT_EQ(sixHops->status, 0);
}

// A redirect may lead anywhere on the server asked, nowhere else: another port, another
// name for the same host and another scheme are each refused before anything is fetched.
TEST_F(HttpClientTest, RedirectsStayOnTheSchemeHostAndPortAsked) {
    test_support::HttpTestServer other;
    other.serve("/target", HttpAnswer::ok("elsewhere"));
    server.serve("/target", HttpAnswer::ok("arrived"));
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string location;
        int status;
    };
    // The scheme is compared without regard to case, so the second entry arrives like the first.
    // The last entry names no scheme and takes over that of the request, which leaves its host as
    // the reason for refusal.
    const Case cases[] = {
        {"http://127.0.0.1:" + port + "/target", 200},
        {"HTTP://127.0.0.1:" + port + "/target", 200},
        {other.url("/target"), 0},
        {"http://localhost:" + port + "/target", 0},
        {"https://127.0.0.1:" + port + "/target", 0},
        {"//127.0.0.2:" + port + "/target", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // Replaces the answer that the previous turn gave to /doc.
        server.serve("/doc", HttpAnswer::redirect(c.location));
        engine::HttpClient client;
        std::optional<engine::HttpResponse> response;
        client.get(server.url("/doc"), "", [&](const auto& r) { response = r; });
        engine::Network::deliverPending();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->body, c.status == 200 ? "arrived" : "");
    }
    // Two arrivals match the two cases with status 200, and the four log codes match the four
    // refusals. The other server must not have been contacted at all.
    EXPECT_EQ(other.requestCount("/target"), 0u);
    EXPECT_EQ(server.requestCount("/target"), 2u);
    EXPECT_EQ(logCodes(), std::vector<std::string>(4, "http.refused_url"));
}

TEST_F(HttpClientTest, ConnectRefusedIsNoResponse) {
    // The URL is taken while the server still runs; after stop() nothing listens on that port.
    std::string url = server.url("/doc");
    server.stop();
    engine::HttpClient client;
    std::optional<engine::HttpResponse> response;
    client.get(url, "t", [&](const auto& r) { response = r; });
    engine::Network::deliverPending();

    ASSERT_TRUE(response.has_value());
    EXPECT_FALSE(response->received());
    EXPECT_FALSE(response->error.empty());
    EXPECT_EQ(logCodes(), std::vector<std::string>{"http.failed"});
}

TEST_F(HttpClientTest, RefusesOtherSchemesWithoutConnecting) {
    engine::HttpClient client;
    // The last two entries fail for other reasons than a foreign scheme: one has no scheme at all,
    // the other has no host.
    const std::vector<std::string> urls = {
        "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/",
        "127.0.0.1:" + std::to_string(server.port()) + "/doc", "http://"};
    int answered = 0;
    for (const auto& url : urls) {
        client.get(url, "t", [&](const engine::HttpResponse& r) {
            EXPECT_FALSE(r.received()) << r.url;
            ++answered;
        });
    }
    EXPECT_EQ(answered, 0) << "answers arrive at the next delivery, never inside get()";
    engine::Network::deliverPending();

    EXPECT_EQ(answered, static_cast<int>(urls.size()));
    EXPECT_EQ(logCodes(), std::vector<std::string>(urls.size(), "http.refused_url"));
    // The entry without a scheme points at this running server, so an empty list shows that
    // nothing was sent to it.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, SendsAPlainGet) {
    server.serve("/q", HttpAnswer::ok("a"));
    engine::HttpClient client;
    // The callback is empty, so delivery has to cope with a request nobody listens to. The query
    // is sent along in the target, yet the server finds the answer under the bare path /q.
    client.get(server.url("/q?x=1"), "", {});
    engine::Network::deliverPending();

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/q?x=1");
    EXPECT_EQ(requests[0].path, "/q");
}

}  // namespace
