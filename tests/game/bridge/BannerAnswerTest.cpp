/*
 * Covers what happens when the platform answers a banner request with a height in bundleid. Such
 * an answer is handled inside the entry call: the height goes to the settings, hideAd is sent, and
 * the registered selector is not run. The tests vary the height, the screen and the state of the
 * registration, and read the outcome from the settings store, the recording platform side and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/bridge/NativeEntry.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge::test {
namespace {

// Keeps the log lines written while it lives, and keeps them off stderr.
class LogLines {
  public:
    LogLines() {
        engine::setLogToStderr(false);
        id_ = engine::addLogSink([this](const engine::LogRecord& r) { records.push_back(r); });
    }
    ~LogLines() {
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    // A copy would remove the same sink a second time, and the sink's lambda points at the
    // original object.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& r : records) {
            out.push_back(r.text);
        }
        return out;
    }
    long count(const std::string& code) const {
        return std::count_if(records.begin(), records.end(),
                             [&](const engine::LogRecord& r) { return r.code == code; });
    }

    std::vector<engine::LogRecord> records;

  private:
    int id_ = 0;
};

// The argument is pasted in as raw JSON, so the caller supplies the quotes: "50" in quotes arrives
// as a string, while a bare 50, null or an array arrives as that type.
std::string bannerAnswer(const std::string& bundleIdJson) {
    return R"({"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":)" +
           bundleIdJson + "}}";
}

TEST_F(BridgeTest, TheBannerAnswerIsStoredAndHidesTheBannerWithoutCallingTheSelector) {
    LogLines log;
    addProbe("layer", kBannerSelectors, kReturnFromBanner);
    nativeCallHandler(bannerAnswer(R"("50")"));
    // Gives a queued callback time to run, so the empty call list below shows that none was
    // queued.
    frames(2);
    auto& settings = engine::SettingsStore::getInstance();
    // The default of -1 tells a height that was never stored apart from a stored 0.
    EXPECT_EQ(settings.getIntegerForKey("adData", -1), 50);
    EXPECT_TRUE(settings.getBoolForKey("scaleY", false));
    EXPECT_EQ(platform->texts, std::vector<std::string>{R"({"calling_method_name":"hideAd"})"});
    EXPECT_TRUE(calls.empty());
    // 1 - 50 / 640
    EXPECT_EQ(log.texts(), std::vector<std::string>{"scale of scene 0.921875"});
}

TEST_F(BridgeTest, TheBannerAnswerCountsWhenTheLayerThatAskedIsGone) {
    ProbeNode* layer = addProbe("layer", kBannerSelectors, kReturnFromBanner);
    // The scene was the layer's owner, so this destroys it while its registration stays. The
    // answer depends on the registered name, not on a living target.
    scene->removeChild(layer);
    nativeCallHandler(bannerAnswer(R"("90")"));
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("adData", -1), 90);
    EXPECT_EQ(platform->methodNames(), std::vector<std::string>{"hideAd"});
}

TEST_F(BridgeTest, ABannerAnswerNeedsARegisteredName) {
    // No probe was added, so nothing is registered under returnFromBanner and the answer is
    // dropped whole.
    nativeCallHandler(bannerAnswer(R"("50")"));
    EXPECT_FALSE(engine::SettingsStore::getInstance().has("adData"));
    EXPECT_TRUE(platform->texts.empty());
}

TEST_F(BridgeTest, WithoutABundleIdTheBannerSelectorRunsAndDoesNothingElse) {
    addProbe("layer", kBannerSelectors, kReturnFromBanner);
    // Lacking bundleid, the message takes the ordinary route and its selector is called at the
    // next frame.
    nativeCallHandler(R"({"calling_method_name":"returnFromBanner","calling_method_params":{}})");
    frames(1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(engine::SettingsStore::getInstance().has("adData"));
}

struct HeightCase {
    const char* bundleId;  // as JSON
    int stored;
    // Whether bridge.badBannerHeight is expected. Text without leading digits, such as abc, counts
    // as 0 silently; a negative, too large or non-string value is stored as 0 and logged.
    bool logged;
};

class BannerHeight : public BridgeTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BannerHeight, IsReadAsLeadingDigitsAndAnUnusableHeightKeepsTheSceneWhole) {
    const HeightCase& c = GetParam();
    LogLines log;
    addProbe("layer", kBannerSelectors, kReturnFromBanner);
    nativeCallHandler(bannerAnswer(c.bundleId));
    auto& settings = engine::SettingsStore::getInstance();
    EXPECT_EQ(settings.getIntegerForKey("adData", -1), c.stored) << c.bundleId;
    // Holds for unusable heights as well: scaling is switched on and hideAd is sent, but the
    // stored 0 leaves the scene at full size.
    EXPECT_TRUE(settings.getBoolForKey("scaleY", false));
    EXPECT_EQ(log.count("bridge.badBannerHeight"), c.logged ? 1 : 0) << c.bundleId;
    EXPECT_EQ(platform->methodNames(), std::vector<std::string>{"hideAd"});
}

// The screen is 640 pixels high: a banner is at most 256 of them.
INSTANTIATE_TEST_SUITE_P(
    Bridge, BannerHeight,
    ::testing::Values(HeightCase{R"("abc")", 0, false}, HeightCase{R"("")", 0, false},
                      HeightCase{R"("0")", 0, false}, HeightCase{R"("50px")", 50, false},
                      HeightCase{R"(" 32")", 32, false}, HeightCase{R"("256")", 256, false},
                      HeightCase{R"("257")", 0, true}, HeightCase{R"("639")", 0, true},
                      HeightCase{R"("640")", 0, true}, HeightCase{R"("-5")", 0, true},
                      HeightCase{R"("99999999999999999999999")", 0, true},
                      HeightCase{"50", 0, true}, HeightCase{"null", 0, true},
                      HeightCase{R"(["50"])", 0, true}));

TEST_F(BridgeTest, TheBannerLimitIsTheScreenInDevicePixels) {
    // The limit is two fifths of the screen height: 0.4 * 640 = 256 and 0.4 * 1080 = 432. Measured
    // against the 640 units of the design area, 432 would be refused.
    useScreen(1920, 1080);
    addProbe("layer", kBannerSelectors, kReturnFromBanner);
    nativeCallHandler(bannerAnswer(R"("432")"));
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("adData", -1), 432);
    nativeCallHandler(bannerAnswer(R"("433")"));
    // The refused 433 overwrites the 432 stored just before; the earlier height is not kept.
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey("adData", -1), 0);
}

}  // namespace
}  // namespace bridge::test
