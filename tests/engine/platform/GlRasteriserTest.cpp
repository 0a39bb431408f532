/*
 * Checks two ways of telling whether OpenGL would run on a GPU: by the device nodes in a folder
 * like /dev, and by the renderer name the driver reports. The folder is passed in as a parameter,
 * so temporary folders with made-up nodes can take the place of the real one.
 */
#include "engine/platform/GlRasteriser.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A /dev of the given nodes ("dri/renderD128"), removed at the end.
class FakeDevices {
  public:
    explicit FakeDevices(const std::vector<std::string>& nodes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "frosta-dev-XXXXXX").string();
        // mkdtemp() replaces the X characters in the buffer itself, so pattern holds the real
        // folder name once the call has succeeded.
        root_ = mkdtemp(pattern.data()) ? pattern : "";
        for (const std::string& node : nodes) {
            const std::filesystem::path path = root_ / node;
            // A node such as dri/card0 lies in a subfolder, which must exist before the file can
            // be opened.
            std::filesystem::create_directories(path.parent_path());
            // These are ordinary files, so detection has to go by name and not by file type.
            std::ofstream(path).put('\n');
        }
    }
    ~FakeDevices() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& path() const { return root_; }

  private:
    std::filesystem::path root_;
};

TEST(GlRasteriser, AGpuIsReachableOnlyThroughItsDeviceNodes) {
    struct Case {
        const char* name;
        std::vector<std::string> nodes;
        bool gpu;
    };
    // The second case creates a dri folder that holds no card or render node, so the folder alone
    // must not count as a GPU.
    const Case cases[] = {
        {"nothing", {}, false},
        {"no DRM node among others", {"null", "dri/by-path/pci-0", "input/event0"}, false},
        {"a render node", {"dri/renderD128"}, true},
        {"a card", {"dri/card0"}, true},
        {"NVIDIA's driver", {"nvidiactl", "nvidia0"}, true},
        {"WSL's GPU", {"dxg"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevices devices(c.nodes);
        ASSERT_FALSE(devices.path().empty());
        EXPECT_EQ(engine::hasGpuDevice(devices.path()), c.gpu);
    }
    EXPECT_FALSE(engine::hasGpuDevice("/nonexistent/dev")) << "an unreadable folder";
}

TEST(GlRasteriser, MesasCpuRasterisersAreKnownByName) {
    // The known names are found inside longer strings, such as one that also carries a version and
    // a vector width.
    EXPECT_TRUE(engine::isSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(engine::isSoftwareRasteriser("Mesa softpipe"));
    EXPECT_TRUE(engine::isSoftwareRasteriser("Software Rasterizer SWRAST"));
    EXPECT_FALSE(engine::isSoftwareRasteriser("AMD Radeon RX 6600 (radeonsi, navi23)"));
    EXPECT_FALSE(engine::isSoftwareRasteriser(""));
}

}  // namespace
