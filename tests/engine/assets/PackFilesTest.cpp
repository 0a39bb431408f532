/*
 * Inspects the generated pack on disk without the engine, using SDL's image, mixer and font
 * libraries and an XML parser. The manifest says what to expect: the set of files, the frames of
 * each sheet and the kinds of sound. Image and font support is started once for the suite, while
 * the sound test opens and closes audio itself.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "tests/engine/assets/PackFixture.h"

namespace {

using assetgen::ManifestEntry;
using assets_test::manifest;
using assets_test::packFile;

std::vector<const ManifestEntry*> entriesOfKind(std::initializer_list<const char*> kinds) {
    std::vector<const ManifestEntry*> out;
    for (const ManifestEntry& e : manifest().entries) {
        for (const char* k : kinds) {
            if (e.kind == k)
                out.push_back(&e);
        }
    }
    return out;
}

// The dictionary that follows <key>name</key> in a property-list dict.
pugi::xml_node valueOf(const pugi::xml_node& dict, const std::string& name) {
    // A property list stores keys and values as alternating siblings, so the value is the node
    // right after its key.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.text().get())
            return key.next_sibling();
    }
    // An empty node reads as empty text in pugixml, so a missing key shows up as a failed
    // comparison instead of a crash.
    return {};
}

class PackFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    static void TearDownTestSuite() {
        TTF_Quit();
        IMG_Quit();
    }
};

TEST_F(PackFiles, EveryGeneratedFileExistsAndNothingElse) {
    std::set<std::string> expected;
    for (const std::string& f : manifest().generatedFiles())
        expected.insert(f);
    // Comparing two sets of relative paths catches both a missing file and a stray one.
    std::set<std::string> found;
    for (const auto& item :
         std::filesystem::recursive_directory_iterator(assets_test::packFolder())) {
        if (item.is_regular_file()) {
            found.insert(
                std::filesystem::relative(item.path(), assets_test::packFolder()).string());
        }
    }
    EXPECT_EQ(found, expected);
}

TEST_F(PackFiles, SheetsListTheirFramesInsideTheirTexture) {
    auto sheets = entriesOfKind({"sheet"});
    ASSERT_EQ(sheets.size(), 2u);
    for (const ManifestEntry* e : sheets) {
        SCOPED_TRACE(e->path);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(packFile(e->path).c_str()));
        pugi::xml_node root = doc.child("plist").child("dict");
        pugi::xml_node meta = valueOf(root, "metadata");
        EXPECT_EQ(std::string(valueOf(meta, "format").text().get()), "2");
        std::string texture = valueOf(meta, "textureFileName").text().get();
        EXPECT_EQ(texture, e->attr("textureFileName"));
        SDL_Surface* tex = IMG_Load(packFile(assetgen::sheetTexturePath(*e)).c_str());
        ASSERT_NE(tex, nullptr);
        pugi::xml_node frames = valueOf(root, "frames");
        std::vector<std::string> names;
        for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
            names.push_back(key.text().get());
            pugi::xml_node frame = key.next_sibling("dict");
            int x, y, w, h;
            // Reads text such as "{{0,0},{4,4}}". All four numbers have to be read before going
            // on, because the variables have no initial values.
            ASSERT_EQ(std::sscanf(valueOf(frame, "frame").text().get(), "{{%d,%d},{%d,%d}}", &x, &y,
                                  &w, &h),
                      4);
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= tex->w && y + h <= tex->h) << names.back();
            // A property list writes a boolean as an element name, so the name is compared and not
            // the text.
            EXPECT_STREQ(valueOf(frame, "rotated").name(), "false");
            EXPECT_STREQ(valueOf(frame, "offset").text().get(), "{0,0}");
        }
        // Compares vectors, so the frames must also be in the manifest's order.
        EXPECT_EQ(names, assetgen::sheetFrameNames(*e));
        SDL_FreeSurface(tex);
    }
}

TEST_F(PackFiles, SoundsDecodeToAudibleClips) {
    // The dummy driver lets the test run on a machine without a sound device. It has to be set
    // before the audio subsystem starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    auto sounds = entriesOfKind({"speech", "tone", "noise"});
    ASSERT_GE(sounds.size(), 60u);
    for (const ManifestEntry* e : sounds) {
        SCOPED_TRACE(e->path);
        Mix_Chunk* chunk = Mix_LoadWAV(packFile(e->path).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Mono 16-bit sound at 22050 Hz takes 44100 bytes a second, so the 0.05 second minimum is
        // 2205 bytes.
        double seconds = chunk->alen / (22050.0 * 2);
        EXPECT_GT(seconds, 0.05);
        int peak = 0;
        // The loaded chunk is in the device's format, signed 16-bit, so its bytes can be read as
        // samples, two to each.
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        EXPECT_GT(peak, 2000) << "silent";
        if (e->attr("loop") == "yes") {
            EXPECT_GT(seconds, 5.0) << "a background tune should not repeat every second";
        }
        Mix_FreeChunk(chunk);
    }
    // Closes in the reverse order of opening: device, mixer, then SDL audio.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(PackFiles, FontsOpen) {
    for (const char* path : {"fonts/ARLRDBD_0.TTF", "coins/fonts/ARLRDBD_0.TTF"}) {
        TTF_Font* font = TTF_OpenFont(packFile(path).c_str(), 18);
        EXPECT_NE(font, nullptr) << path;
        // A font that failed to open is only recorded, so the second path is still tried, and the
        // null must not reach TTF_CloseFont.
        if (font != nullptr)
            TTF_CloseFont(font);
    }
}

}  // namespace
