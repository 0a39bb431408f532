// Messages from the platform side are outside input: any bytes handed to the native
// entry must be refused or dispatched without touching freed memory, and a dispatched
// callback must be able to send its parameters back out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/NDKHelper.h"
#include "game/bridge/NativeEntry.h"
#include "game/bridge/PlatformSide.h"
#include "game/bridge/SendMessageWithParams.h"

namespace {

// Answers every name the game answers, and "echo", by sending what it got.
class EchoNode : public engine::Node {
  public:
    void echo(engine::Node* /*self*/, void* data) {
        SendMessageWithParams("echoed", static_cast<const BridgeObject*>(data));
    }
};

class DiscardingSide : public bridge::PlatformSide {
  public:
    void receiveCppMessage(const std::string& text) override { bytes += text.size(); }
    std::size_t bytes = 0;
};

// Made after the director, so it is gone before the director at exit.
std::shared_ptr<engine::Scene>& runningScene() {
    static std::shared_ptr<engine::Scene> scene;
    return scene;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    auto* director = engine::Director::getInstance();
    director->setClockMode(engine::Director::ClockMode::FrameStepped);
    engine::SettingsStore::getInstance().openInMemory();
    bridge::setPlatformSide(std::make_shared<DiscardingSide>());
    auto& scene = runningScene();
    scene = engine::Scene::create();
    auto echo = std::make_shared<EchoNode>();
    for (const char* name : {"echo", "returnFromAD", "onCloseReturn", "returnFromBanner"}) {
        NDKHelper::AddSelector("fuzz", name, &EchoNode::echo, echo.get());
    }
    scene->addChild(std::move(echo));
    director->runWithScene(scene);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bridge::nativeCallHandler(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Director::getInstance()->mainLoop();
    return 0;
}
