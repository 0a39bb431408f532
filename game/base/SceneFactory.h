#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/base/SceneFrame.h"

// A class name as a template argument, so a scene's engine scene carries it.
template <std::size_t N>
struct SceneName {
    char text[N]{};
    constexpr SceneName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// The two factories every scene class has. A scene class derives from
// SceneFactory<Itself, "Itself"> and overrides init() with its set-up.
template <class Self, SceneName Name>
class SceneFactory : public SceneFrame {
  public:
    // Runs the set-up; nothing when it fails.
    static std::shared_ptr<Self> create() { return engine::makeNode<Self>(); }

    // An engine scene named after the class with the layer as its only child; nothing
    // when the layer's set-up fails.
    static std::shared_ptr<engine::Scene> createScene() {
        auto layer = create();
        if (!layer) {
            engine::logEvent("scene.setupFailed",
                             std::string(Name.view()) + ": the scene's set-up failed");
            return nullptr;
        }
        auto scene = engine::Scene::create();
        scene->setName(std::string(Name.view()));
        scene->addChild(std::move(layer), 0);
        return scene;
    }
};
