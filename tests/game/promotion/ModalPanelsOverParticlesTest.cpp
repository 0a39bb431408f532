/*
 * Runs one check over nine scenes: start the scene, tap once, gather the panels and particle
 * systems by dynamic type, then compare the drawing place of each panel with that of each system.
 * The tree is walked after the tap and one more frame, so nodes created by then take part. The
 * gathered pointers are borrowed from the running scene, and no frame runs between gathering and
 * comparing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/DrawingOrder.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/activities/GamePlaySceneBabyT1.h"
#include "game/activities/GamePlaySceneBabyT2.h"
#include "game/activities/GamePlaySceneDress.h"
#include "game/activities/GamePlaySceneEating.h"
#include "game/activities/GamePlaySceneFeed.h"
#include "game/activities/GamePlaySceneMakeUp.h"
#include "game/activities/GamePlaySceneT3.h"
#include "game/activities/GamePlaySceneToTailor.h"
#include "game/menus/MainMenu.h"
#include "game/promotion/exitMenu.h"
#include "game/promotion/mainAd.h"
#include "tests/game/support/GameHarness.h"

namespace {

struct SceneRow {
    // Becomes the end of the test name, so it must be unique and hold just letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    // A factory, because the parameter rows are built before a fixture with its game harness
    // exists.
    std::function<std::shared_ptr<engine::Scene>()> makeScene;
};

// Walks depth first, parent before children, and tests the root itself too. Results are appended,
// so the caller passes an empty vector.
void collect(const engine::Node& node, const std::function<bool(const engine::Node&)>& wanted,
             std::vector<const engine::Node*>& found) {
    if (wanted(node)) {
        found.push_back(&node);
    }
    for (const auto& child : node.getChildren()) {
        collect(*child, wanted, found);
    }
}

template <class... Kinds>
std::vector<const engine::Node*> nodesOf(const engine::Node& root) {
    std::vector<const engine::Node*> found;
    collect(
        root,
        [](const engine::Node& node) {
            // The fold yields one answer per node, so a node matching two kinds is still collected
            // once. Subclasses of a kind match as well.
            return (... || (dynamic_cast<const Kinds*>(&node) != nullptr));
        },
        found);
    return found;
}

class ModalPanelsOverParticlesTest : public gametest::SceneTest,
                                     public ::testing::WithParamInterface<SceneRow> {};

// The quit panel, and on the title screen the promotion panel with the privacy modal, draw
// over every particle system of the scene: no star or heart shows on a modal.
TEST_P(ModalPanelsOverParticlesTest, EveryParticleSystemDrawsUnderTheModalPanels) {
    game.run(GetParam().makeScene());
    game.advance(1);
    game.tap({480, 320});
    game.frames(1);
    const engine::Scene& scene = *game.runningScene();
    const std::vector<const engine::Node*> panels = nodesOf<exitMenu, mainAd>(scene);
    const std::vector<const engine::Node*> particles = nodesOf<engine::ParticleSystem>(scene);
    // Without these two checks a scene lacking panels or particles would pass, since the loops
    // below would compare nothing.
    ASSERT_FALSE(panels.empty());
    ASSERT_FALSE(particles.empty());

    engine::DrawingOrder order(&scene);
    for (const engine::Node* panel : panels) {
        for (const engine::Node* system : particles) {
            // A failing pair doesn't stop the loops: two panels and five systems give ten checks.
            EXPECT_TRUE(engine::DrawingOrder::isAbove(order.placeOf(panel), order.placeOf(system)))
                << system->getName();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ModalPanelsOverParticlesTest,
    ::testing::Values(SceneRow{"TitleScreen", [] { return MainMenu::createScene(); }},
                      SceneRow{"Card", [] { return GamePlaySceneBabyT1::createScene(); }},
                      SceneRow{"Mixing", [] { return GamePlaySceneEating::createScene(); }},
                      SceneRow{"Layering", [] { return GamePlaySceneBabyT2::createScene(); }},
                      SceneRow{"SecondTier", [] { return GamePlaySceneT3::createScene(); }},
                      SceneRow{"Decoration", [] { return GamePlaySceneToTailor::createScene(); }},
                      SceneRow{"Delivery", [] { return GamePlaySceneMakeUp::createScene(); }},
                      SceneRow{"Balloons", [] { return GamePlaySceneFeed::createScene(); }},
                      SceneRow{"PartyTable", [] { return GamePlaySceneDress::createScene(); }}),
    [](const ::testing::TestParamInfo<SceneRow>& row) { return std::string(row.param.name); });

}  // namespace
