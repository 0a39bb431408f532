#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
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

// One row of a scene's node table as the scene starts.
struct NodeRow {
    const char* name;
    const char* image;  // the end of the sprite's file path; null for other nodes
    engine::Vec2 position;
    int z;
    float scale = 1;
    bool visible = true;
};

// Each row's node is looked for on the scene layer first (the coin counter has names of
// its own), then anywhere in the scene.
inline void expectNodes(const gametest::GameHarness& game, const std::vector<NodeRow>& rows) {
    const engine::Node* sceneLayer = game.layer<engine::Node>();
    ASSERT_NE(sceneLayer, nullptr);
    for (const NodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        const engine::Node* node = sceneLayer->getChildByName(row.name);
        if (node == nullptr) {
            node = game.find(row.name);
        }
        ASSERT_NE(node, nullptr);
        if (row.image != nullptr) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(sprite->getTexture(), nullptr);
            EXPECT_TRUE(sprite->getTexture()->getPath().ends_with(row.image))
                << sprite->getTexture()->getPath();
        }
        EXPECT_EQ(node->getPosition(), row.position);
        EXPECT_EQ(node->getLocalZOrder(), row.z);
        EXPECT_EQ(node->getScale(), row.scale);
        EXPECT_EQ(node->isVisible(), row.visible);
    }
}

// Names a parameterised case after its table row.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

}  // namespace activitytest
