#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* registered = nullptr;
}  // namespace

Application* Application::getInstance() {
    return registered;
}

Application::Application() {
    if (registered) {
        // The platform talks to one object only; a second one would silently steal it.
        logEvent("application.duplicate",
                 "an application object already exists; the new one is not registered");
        return;
    }
    registered = this;
}

Application::~Application() {
    if (registered == this) {
        registered = nullptr;
    }
}

}  // namespace engine
