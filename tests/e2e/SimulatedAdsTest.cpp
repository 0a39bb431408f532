/*
 * Plays the same short script with simulated ads and without, and compares the messages the game
 * sends ("bridge" events) with those it receives ("bridge_in"). messages pulls time and text out
 * of the trace, find picks a message by its exact text, and the time between request and answer is
 * measured in frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerProcess.h"

namespace e2e {
namespace {

// The main menu's play button, then the selection's next button (squeezed under a banner
// of at most 72 px), which opens the birthday card and its loading screen at about 11.5 s.
constexpr const char* kToTheFirstActivity = "8 tap 834 145\n11 tap 880 50\n20 quit\n";

struct Message {
    double at;
    std::string text;
};

std::vector<Message> messages(const RunnerProcess& runner, const char* ev) {
    std::vector<Message> out;
    for (json_t* event : runner.events(ev)) {
        out.push_back({timeOf(event), stringMember(event, "text")});
    }
    return out;
}

// Returns the first match, or null. The pointer leads into the list, so the list must outlive it.
const Message* find(const std::vector<Message>& list, const std::string& text) {
    for (const Message& m : list) {
        if (m.text == text) {
            return &m;
        }
    }
    return nullptr;
}

// Compared character by character, so key order and spacing must be just what the game writes.
constexpr const char* kLoadInterstitial =
    R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})";
constexpr const char* kOnClose = R"({"calling_method_name":"onCloseReturn"})";

TEST(SimulatedAds, AnswerTheBannerWithItsHeightAndCloseTheInterstitialAfterTheSetTime) {
    RunnerProcess runner;
    ASSERT_EQ(runner.run(kToTheFirstActivity, {"--ads", "simulate", "--banner-height", "72",
                                               "--interstitial-seconds", "1.5"}),
              0)
        << runner.standardError();
    auto sent = messages(runner, "bridge");
    auto received = messages(runner, "bridge_in");

    const Message* request = find(
        sent,
        R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})");
    const Message* answer = find(
        received,
        R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":"72"}})");
    ASSERT_NE(request, nullptr);
    ASSERT_NE(answer, nullptr);
    // Counting in frames of 1/30 s allows an exact comparison: 0.5 s is 15 frames.
    EXPECT_EQ(frameAt(answer->at) - frameAt(request->at), 15);  // 0.5 s

    const Message* shown = find(sent, kLoadInterstitial);
    const Message* closed = find(received, kOnClose);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(closed, nullptr);
    // Follows from --interstitial-seconds above: 1.5 * 30 = 45, so the two must be changed
    // together.
    EXPECT_EQ(frameAt(closed->at) - frameAt(shown->at), 45);  // 1.5 s
    ASSERT_NE(find(received, R"({"calling_method_name":"returnFromAD"})"), nullptr);
}

// The desktop has no ad network: unless asked for, no ad request is answered.
TEST(SimulatedAds, ByDefaultAndWithAdsOffNothingAnswers) {
    // The empty list tests the default, the second one the explicit setting.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--ads", "off"}}) {
        RunnerProcess runner;
        ASSERT_EQ(runner.run(kToTheFirstActivity, args), 0) << runner.standardError();
        // Shows that the game did ask for an ad; without this, a run that never got that far would
        // also pass the next check.
        EXPECT_NE(find(messages(runner, "bridge"), kLoadInterstitial), nullptr);
        EXPECT_TRUE(messages(runner, "bridge_in").empty());
    }
}

}  // namespace
}  // namespace e2e
