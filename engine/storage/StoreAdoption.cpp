/*
 * Carries a settings store from one path to another by way of memory: the earlier file is opened
 * and copied to a memory store, whose bytes go into a temporary file that takes the target's name
 * last. A failure before that last step leaves no target behind, so a later call can try again.
 */
#include "engine/storage/StoreAdoption.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/storage/SettingsDatabase.h"
#include "engine/storage/TemporaryFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

Adoption failed(const std::string& earlier, const std::string& why) {
    logEvent("settings.adoptFailed",
             "settings store \"" + earlier + "\" of an earlier version not copied (" + why + ")");
    return Adoption::Failed;
}

}  // namespace

Adoption adoptStore(const std::string& earlier, const std::string& target) {
    if (earlier.empty() || earlier == target || exists(target) || !exists(earlier)) {
        return Adoption::NothingToDo;
    }
    // Opening checks the file whole and refuses another program's database.
    auto opened = SettingsDatabase::open(earlier);
    if (!opened.database) {
        return failed(earlier, opened.error);
    }
    // The copy in memory holds what the earlier file's journal holds too.
    auto memory = opened.database->copyToMemory();
    opened.database.reset();
    // A failed copy can still come with a memory store, an empty one; adopting it would take the
    // target's name and stop later calls at the first check.
    if (!memory.database || !memory.error.empty()) {
        return failed(earlier, memory.error.empty() ? "no memory store" : memory.error);
    }
    const auto bytes = memory.database->serialize();
    if (bytes.empty()) {
        return failed(earlier, "the copy could not be read back");
    }
    std::error_code ignored;
    fs::create_directories(fs::path(target).parent_path(), ignored);
    TemporaryFile file(target);
    // Synced before it is named, so a power cut cannot leave the target's name on half-written
    // bytes.
    if (!file.open() || !file.write(bytes) || !file.sync()) {
        return failed(earlier, file.error());
    }
    if (!file.createAs(target)) {
        // Another game took the name after the first check: its store stands, and this is no
        // failure.
        if (file.exists()) {
            return Adoption::NothingToDo;
        }
        return failed(earlier, file.error());
    }
    logEvent("settings.adopted", "settings of an earlier version copied from \"" + earlier +
                                     "\" to \"" + target + "\"");
    return Adoption::Adopted;
}

}  // namespace engine
