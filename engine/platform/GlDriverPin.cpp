#include "engine/platform/GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

bool isGlDriver(std::string_view path) {
    return path.find("_dri.so") != std::string_view::npos ||
           path.find("libGLX_mesa.so") != std::string_view::npos ||
           path.find("libgallium") != std::string_view::npos;
}

int collect(dl_phdr_info* info, size_t, void* found) {
    if (info->dlpi_name != nullptr && isGlDriver(info->dlpi_name)) {
        static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
    }
    return 0;
}

}  // namespace

int pinLoadedGlDrivers() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(collect, &drivers);
    int pinned = 0;
    for (const std::string& path : drivers) {
        // NOLOAD: only a library already there; NODELETE: no dlclose unmaps it. The handle
        // is the library's own reference, never closed.
        if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr) {
            ++pinned;
        }
    }
    return pinned;
}

}  // namespace engine
