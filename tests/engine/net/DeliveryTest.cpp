/*
 * Checks when HTTP callbacks run and when they are dropped. Requests go to the fixture's test
 * server, and their answers wait until deliverPending runs the callbacks on the calling thread. In
 * deterministic mode, which tests get unless they switch it off, that call waits for the requests
 * already started and answers them in start order; in real-time mode it hands over only what has
 * finished. The remaining tests end a node, a client or an owner before delivery, or trace
 * requests through an observer.
 */
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NetFixture.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"

using engine::Node;
using std::chrono::milliseconds;
using test_support::HttpAnswer;

namespace {

using DeliveryTest = NetFixture;

// Waits for the transfers without delivering anything, so finished answers stay queued for the
// test to inspect. The loop has no time limit: call it only when each open request is sure to end,
// which is why the shutdown test calls it before asking for "/hang".
void waitUntilIdle() {
    while (engine::Network::inFlight() > 0) {
        std::this_thread::sleep_for(milliseconds(2));
    }
}

TEST_F(DeliveryTest, CallbacksRunOnlyInsideDeliverOnTheCallingThread) {
    engine::Network::setDeterministic(false);
    server.serve("/a", HttpAnswer::ok("A"));
    // A 404 is an answer too, so its callback runs like that of the 200.
    server.serve("/b", HttpAnswer::withStatus(404));
    engine::HttpClient client;
    std::vector<std::thread::id> threads;
    client.get(server.url("/a"), "",
               [&](const auto&) { threads.push_back(std::this_thread::get_id()); });
    client.get(server.url("/b"), "",
               [&](const auto&) { threads.push_back(std::this_thread::get_id()); });

    waitUntilIdle();
    EXPECT_TRUE(threads.empty()) << "finished answers wait for the frame's delivery";
    engine::Network::deliverPending();

    // Asserted rather than expected, because the lines below index into the vector.
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], std::this_thread::get_id());
}

TEST_F(DeliveryTest, RealTimeModeDoesNotWait) {
    engine::Network::setDeterministic(false);
    server.serve("/slow", HttpAnswer::ok("late").delayed(milliseconds(300)));
    engine::HttpClient client;
    bool answered = false;
    client.get(server.url("/slow"), "", [&](const auto&) { answered = true; });
    // Returns while the answer is still 300 ms away, which leaves the request pending and its
    // callback not run.
    engine::Network::deliverPending();
    EXPECT_FALSE(answered);
    EXPECT_EQ(client.pendingCount(), 1u);

    waitUntilIdle();
    engine::Network::deliverPending();
    EXPECT_TRUE(answered);
}

TEST_F(DeliveryTest, DeterministicModeDeliversEveryStartedRequestAtTheNextFrameInStartOrder) {
    // The slow answer arrives last but was asked first.
    server.serve("/slow", HttpAnswer::ok("slow").delayed(milliseconds(150)));
    server.serve("/fast", HttpAnswer::ok("fast"));
    server.serve("/follow", HttpAnswer::ok("follow"));
    engine::HttpClient client;
    std::vector<std::string> order;
    auto record = [&](const engine::HttpResponse& r) { order.push_back(r.body); };
    client.get(server.url("/slow"), "", [&](const engine::HttpResponse& r) {
        record(r);
        // Sent from a callback: answered at the following frame, not this one.
        client.get(server.url("/follow"), "", record);
    });
    client.get(server.url("/fast"), "", record);

    // One call waits out the 150 ms and answers both requests. "/follow" starts during this call,
    // so it belongs to the next one.
    engine::Network::deliverPending();
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "fast"}));
    engine::Network::deliverPending();
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "fast", "follow"}));
}

TEST_F(DeliveryTest, CallbackOfDestroyedNodeDoesNotRun) {
    server.serve("/doc", HttpAnswer::ok("x"));
    engine::HttpClient client;
    auto parent = engine::Node::create();
    Node* removed = parent->addChild(engine::Node::create());
    Node* kept = parent->addChild(engine::Node::create());
    std::vector<std::string> ran;
    auto record = [&](const engine::HttpResponse& r) { ran.push_back(r.tag); };
    // The weak pointer ties the callback to the node's lifetime. The request tagged "unbound"
    // passes none, so its callback doesn't depend on a node.
    client.get(server.url("/doc"), "removed", record, removed->weak_from_this());
    client.get(server.url("/doc"), "kept", record, kept->weak_from_this());
    client.get(server.url("/doc"), "unbound", record);
    removed->removeFromParent();  // the parent held the only reference
    engine::Network::deliverPending();

    EXPECT_EQ(ran, (std::vector<std::string>{"kept", "unbound"}));
    // The request whose callback was dropped leaves the count as well; otherwise one would remain
    // here.
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(DeliveryTest, ShutDownAbandonsAnsweredAndUnansweredRequests) {
    engine::Network::setDeterministic(false);
    server.serve("/quick", HttpAnswer::ok("q"));
    server.serve("/hang", HttpAnswer::neverAnswer());
    engine::HttpClient client;
    int calls = 0;
    client.get(server.url("/quick"), "", [&](const auto&) { ++calls; });
    waitUntilIdle();  // answered, waiting for delivery
    client.get(server.url("/hang"), "", [&](const auto&) { ++calls; });
    // One request is answered but undelivered and the other is still open. Shutting down drops
    // both, so neither can raise `calls` later.
    client.shutdown();
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_EQ(engine::Network::inFlight(), 0u) << "the hanging request no longer holds a frame";

    engine::Network::setDeterministic(true);
    // Deterministic delivery waits for started requests, so this call also shows that the
    // abandoned "/hang" is no longer waited for.
    engine::Network::deliverPending();
    EXPECT_EQ(calls, 0);

    // Still usable afterwards.
    client.get(server.url("/quick"), "", [&](const auto&) { ++calls; });
    engine::Network::deliverPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(DeliveryTest, ShutDownFromACallbackDropsTheRestOfTheFrame) {
    server.serve("/doc", HttpAnswer::ok("x"));
    engine::HttpClient client;
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        // All three answers are due in the same delivery. The first callback shuts the client down
        // from inside that delivery, which drops the other two and leaves `calls` at 1.
        client.get(server.url("/doc"), "", [&](const auto&) {
            ++calls;
            client.shutdown();
        });
    }
    engine::Network::deliverPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(DeliveryTest, DestroyedClientDropsItsAnswers) {
    server.serve("/doc", HttpAnswer::ok("x"));
    // Declared outside the block so that it outlives the client and could still count a callback
    // that ran late.
    int calls = 0;
    {
        engine::HttpClient client;
        client.get(server.url("/doc"), "", [&](const auto&) { ++calls; });
    }
    engine::Network::deliverPending();
    EXPECT_EQ(calls, 0);
}

TEST_F(DeliveryTest, ObserverSeesRequestsAndOutcomes) {
    server.serve("/doc", HttpAnswer::ok("x"));
    server.serve("/missing", HttpAnswer::withStatus(404));
    std::vector<std::string> trace;
    engine::NetworkObserver observer;
    observer.httpStarted = [&](const std::string& url, const std::string& tag) {
        trace.push_back("http " + url + " " + tag);
    };
    observer.httpFinished = [&](const std::string& url, int status) {
        trace.push_back("done " + url + " " + std::to_string(status));
    };
    engine::Network::setObserver(observer);
    engine::HttpClient client;
    // The owner can be an object of any kind, here a plain int; only its lifetime matters.
    auto owner = std::make_shared<int>(0);
    client.get(server.url("/doc"), "Get Response", {});
    client.get(server.url("/missing"), "t2", {}, owner);
    // A file URL is traced as started like the others, but it has no HTTP status and its outcome
    // shows 0.
    client.get("file:///x", "t3", {});
    owner.reset();  // outcomes are traced even when the callback is dropped
    engine::Network::deliverPending();

    // The outcomes follow all three starts because they are traced at delivery, again in start
    // order.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "http " + server.url("/doc") + " Get Response",
                         "http " + server.url("/missing") + " t2",
                         "http file:///x t3",
                         "done " + server.url("/doc") + " 200",
                         "done " + server.url("/missing") + " 404",
                         "done file:///x 0",
                     }));
}

}  // namespace
