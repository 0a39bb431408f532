#include "game/promotion/StoredIntegers.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/promotion/PromotionKeys.h"

namespace promotion {
namespace {

// The parsed value, written to the store; or, when the document held no number there, the
// value the store already holds (`current` when it holds none).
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

}  // namespace

void storeConfigIntegers(const ConfigDocument& config, int& useCase, int& load, int& show) {
    useCase = storeConfigInteger(keys::kUseCase, config.useCase, useCase);
    load = storeConfigInteger(keys::kLoad, config.load, load);
    show = storeConfigInteger(keys::kShow, config.show, show);
}

}  // namespace promotion
