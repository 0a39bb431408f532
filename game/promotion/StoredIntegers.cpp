#include "game/promotion/StoredIntegers.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace promotion {

int storeConfigInteger(std::string_view key, const std::optional<int>& parsed, int current) {
    auto& store = engine::SettingsStore::getInstance();
    if (!parsed) {
        engine::logEvent("promotion.notANumber", "config value for \"" + std::string(key) +
                                                     "\" is not a whole number; keeping the "
                                                     "stored one");
        return store.getIntegerForKey(key, current);
    }
    store.setIntegerForKey(key, *parsed);
    return *parsed;
}

}  // namespace promotion
