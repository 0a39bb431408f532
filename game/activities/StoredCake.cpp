/*
 * Reads a cake number from the settings store, limited to cakes that exist.
 */
#include "game/activities/StoredCake.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

int storedCakeNumber(std::string_view key) {
    const int stored = engine::SettingsStore::getInstance().getIntegerForKey(key, 0);
    if (stored >= 1 && stored <= kCakeCount) {
        return stored;
    }
    // 0 is also what a missing key reads as, so it goes unlogged; 13 or -1 is logged first.
    if (stored != 0) {
        engine::logEvent("cake.choiceOutOfRange", std::string(key) + " holds " +
                                                      std::to_string(stored) +
                                                      ", no cake has that number; showing cake 1");
    }
    return 1;
}
