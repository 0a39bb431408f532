#pragma once

#include <string>

namespace engine {

enum class Adoption {
    // The target has a store already, or there is none at the earlier place.
    NothingToDo,
    Adopted,
    // The earlier store could not be read or copied; it is left as it was.
    Failed,
};

// Copies the settings store an earlier version kept at `earlier` to `target` when `target`
// has none yet, so a player keeps the settings when the game moves its store. The earlier
// file is only read and stays where it is. Safe against a second game adopting at the same
// time: the copy takes the target's name only while no file has it.
Adoption adoptStore(const std::string& earlier, const std::string& target);

}  // namespace engine
