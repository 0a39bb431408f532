#pragma once

#include <array>

#include "game/base/SceneFactory.h"

namespace engine {
class MenuItem;
class ScrollView;
}  // namespace engine

// Where the child picks the activity to start with: six floating choices on a strip two
// screens wide. A choice is highlighted when tapped; next starts it (choice 0 when none
// was tapped); home goes back to the main menu.
class GamePlaySceneSelection
    : public SceneFactory<GamePlaySceneSelection, "GamePlaySceneSelection"> {
  public:
    static constexpr int kChoiceCount = 6;
    // Seconds after the scene appears before the attract sweep starts.
    static constexpr float kSweepDelay = 0.3f;
    static constexpr float kSweepTime = 5.0f;
    static constexpr float kNotChosenScale = 0.75f;
    static constexpr float kHighlightTime = 0.3f;

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // The home, next and choice buttons.
    void eventHandler(engine::Node* sender);

    int getSelectedChoice() const { return selectedChoice; }

  private:
    void addSceneButtons();
    void addStrip();
    void addDecorations();
    void addLines();
    void addChoiceButtons();
    void floatLoop(engine::Node* node);
    void goHome();
    void choose(int choice);
    void startNext();
    void startChosenActivity();

    engine::MenuItem* homeButton = nullptr;
    engine::MenuItem* nextButton = nullptr;
    std::array<engine::MenuItem*, kChoiceCount> choiceButtons{};
    engine::Menu* choiceMenu = nullptr;
    engine::Node* background = nullptr;
    std::array<engine::Node*, kChoiceCount> lines{};
    std::array<engine::Node*, kChoiceCount> decorations{};
    int selectedChoice = 0;
    engine::ScrollView* strip = nullptr;
    bool choiceMade = false;
};
