/*
 * Reads a picker's item number from the settings store, with item 1 as fallback.
 */
#include "game/activities/StoredChoice.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

int storedChoice(std::string_view key) {
    const std::string name(key);
    const int stored = engine::SettingsStore::getInstance().getIntegerForKey(name, 0);
    if (stored >= 1 && stored <= kChoiceCount) {
        return stored;
    }
    // A missing key reads 0 and is logged too, unlike in storedCakeNumber.
    engine::logEvent("settings.choiceOutOfRange",
                     name + " = " + std::to_string(stored) + " is no item; showing item 1");
    return 1;
}
