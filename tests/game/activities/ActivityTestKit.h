#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/game/support/GameHarness.h"

namespace activitytest {

// With the reset values the loading screen holds a new activity's buttons this long (s).
inline constexpr double kLoadingScreen = 6.2;

// Steps one frame at a time until `done` holds; the seconds that took, or -1 when it did
// not happen within `limit` seconds.
inline double secondsUntil(gametest::GameHarness& game, const std::function<bool()>& done,
                           double limit) {
    const double start = game.now();
    while (!done()) {
        if (game.now() - start > limit) {
            return -1;
        }
        game.frames(1);
    }
    return game.now() - start;
}

inline void advanceTo(gametest::GameHarness& game, double seconds) {
    game.advance(seconds - game.now());
}

inline int timesPlayed(const gametest::GameHarness& game, std::string_view path) {
    const std::vector<std::string> effects = game.effectsPlayed();
    return static_cast<int>(std::count(effects.begin(), effects.end(), path));
}

inline int totalCoins(const gametest::GameHarness& game) {
    return game.settings().getIntegerForKey("totalCoins", -1);
}

// Writes of "totalCoins" with the given value.
inline int coinWrites(const gametest::GameHarness& game, int value) {
    const auto& writes = game.settingsWritten();
    return static_cast<int>(std::count_if(writes.begin(), writes.end(), [value](const auto& w) {
        return w.key == "totalCoins" && w.value == engine::SettingValue(value);
    }));
}

// The touch hearts burst where the finger came down.
inline void expectHeartsAt(const gametest::GameHarness& game, engine::Vec2 point) {
    auto* hearts = dynamic_cast<engine::ParticleSystem*>(game.find("touchHearts"));
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->getPosition(), point);
    EXPECT_TRUE(hearts->isActive());
}

// Names a parameterised case after its table row.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

}  // namespace activitytest
