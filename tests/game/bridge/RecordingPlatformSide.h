#pragma once

#include <jansson.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bridge/PlatformSide.h"

namespace bridge::test {

// The platform side for tests: keeps every message text it receives.
class RecordingPlatformSide : public PlatformSide {
  public:
    void receiveCppMessage(const std::string& text) override { texts.push_back(text); }

    // The "calling_method_name" of each message, in order.
    std::vector<std::string> methodNames() const {
        std::vector<std::string> names;
        for (const std::string& text : texts) {
            json_t* message = json_loads(text.c_str(), 0, nullptr);
            const char* name = json_string_value(json_object_get(message, "calling_method_name"));
            names.emplace_back(name != nullptr ? name : "");
            json_decref(message);
        }
        return names;
    }

    std::vector<std::string> texts;
};

}  // namespace bridge::test
