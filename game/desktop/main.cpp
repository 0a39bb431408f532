#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/desktop/CommandLine.h"
#include "game/desktop/Runner.h"

namespace {

// Shown until the game's own start-up is wired in.
bool launchDemo() {
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 30);
    auto scene = engine::Scene::create();
    scene->setName("Demo");
    auto layer = engine::Layer::create();
    auto label = engine::Label::createWithTTF(
        "Frostaville", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 48);
    label->setPosition(480, 320);
    label->runAction(engine::RotateBy::create(4, 360));
    layer->addChild(label);
    scene->addChild(layer);
    director->runWithScene(scene);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = desktop::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "frostaville: %s\n%s", parsed.error.c_str(),
                     desktop::usageText().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }
    desktop::GameHooks hooks;
    hooks.launch = launchDemo;
    hooks.enterBackground = [] { engine::Director::getInstance()->stopAnimation(); };
    hooks.enterForeground = [] { engine::Director::getInstance()->startAnimation(); };
    return desktop::runGame(*parsed.options, hooks);
}
