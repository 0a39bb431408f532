/*
 * Checks sprite sheets from the plist text to the drawn pixels. The first tests hand text straight
 * to the parser; the later ones write a sheet and its image into the scratch folder and load them
 * through the frame cache. The sheet stores one picture upright, rotated and trimmed, and drawing
 * each frame shows whether rectangle, rotation and offset are applied together correctly. Faulty
 * input is tested at two levels: a bad frame is skipped alone, while a bad document adds nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFixtures.h"
#include "engine/render/FrameDraw.h"
#include "engine/render/SpriteSheetPlist.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace rendertest;
using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::Vec2;

// Wraps the frame entries in a complete document. An empty texture name leaves out the whole
// metadata block, which gives a sheet that does not name its image.
std::string plist(const std::string& frames, const std::string& texture = "sheet.png") {
    std::string metadata = texture.empty()
                               ? ""
                               : "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                                 "<key>textureFileName</key><string>" +
                                     texture + "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict>" + metadata + "</dict></plist>";
}

// The rectangle, offset and size are inserted as given, so a test can pass malformed values. A
// rotated frame states its size as the upright picture has it, not as it lies in the sheet.
std::string modernFrame(const std::string& name, const std::string& rect, bool rotated,
                        const std::string& offset, const std::string& source) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>{{0,0},{1,1}}</string>"
           "<key>sourceSize</key><string>" +
           source + "</string></dict>";
}

// Parsing: every key format gives the same description.
TEST(SpriteSheetPlist, ReadsTheModernAndTheOldestKeyFormats) {
    // The three entries spell the same facts differently: strings under frame and sourceSize, a
    // separate number for each value, and strings under textureRect and spriteSourceSize.
    std::string frames =
        modernFrame("a.png", "{{2,3},{4,5}}", true, "{1,-2}", "{8,9}") +
        "<key>old.png</key><dict><key>x</key><integer>6</integer><key>y</key><integer>7</integer>"
        "<key>width</key><integer>3</integer><key>height</key><integer>2</integer>"
        "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
        "<key>originalWidth</key><integer>5</integer><key>originalHeight</key><integer>4</"
        "integer></dict>"
        "<key>v3.png</key><dict><key>textureRect</key><string>{{1,1},{2,2}}</string>"
        "<key>spriteOffset</key><string>{0,0}</string><key>textureRotated</key><false/>"
        "<key>spriteSourceSize</key><string>{2,2}</string></dict>";
    std::string error;
    auto sheet = engine::parseSpriteSheetPlist(plist(frames), &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->textureFileName, "sheet.png");
    ASSERT_EQ(sheet->frames.size(), 3u);
    const auto& a = sheet->frames[0];
    EXPECT_EQ(a.name, "a.png");
    // The size stays 4 x 5 although the frame is rotated: the parser reports the upright size and
    // leaves the swap to later code.
    EXPECT_EQ(a.rect, Rect(2, 3, 4, 5));
    EXPECT_TRUE(a.rotated);
    EXPECT_EQ(a.offset, Vec2(1, -2));
    EXPECT_EQ(a.sourceSize, Size(8, 9));
    const auto& old = sheet->frames[1];
    EXPECT_EQ(old.rect, Rect(6, 7, 3, 2));
    EXPECT_EQ(old.offset, Vec2(0.5f, -1));
    EXPECT_EQ(old.sourceSize, Size(5, 4));
    EXPECT_EQ(sheet->frames[2].rect, Rect(1, 1, 2, 2));
}

TEST(SpriteSheetPlist, RefusesDocumentsThatAreNotSheetsAndSkipsBrokenFrames) {
    // In order: no text, no XML, a root that is an array, and frames that are not a dictionary.
    // Each must also set an error message.
    for (const char* bad : {"", "not xml <", "<plist><array/></plist>",
                            "<plist><dict><key>frames</key><string>x</string></dict></plist>"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(engine::parseSpriteSheetPlist(bad, &error));
        EXPECT_FALSE(error.empty());
    }
    // Each broken entry fails for another reason: a missing number, a negative position, no width,
    // a number too large for a double, and a value that is not a dictionary. The sheet still loads
    // with its one good frame, and the skipped names come back in document order.
    std::vector<std::string> skipped;
    auto sheet = engine::parseSpriteSheetPlist(
        plist(modernFrame("ok.png", "{{0,0},{2,2}}", false, "{0,0}", "{2,2}") +
              modernFrame("short.png", "{{0,0},{2}}", false, "{0,0}", "{2,2}") +
              modernFrame("negative.png", "{{-4,0},{2,2}}", false, "{0,0}", "{2,2}") +
              modernFrame("empty.png", "{{0,0},{0,2}}", false, "{0,0}", "{2,2}") +
              modernFrame("huge.png", "{{0,0},{1e999,2}}", false, "{0,0}", "{2,2}") +
              "<key>notadict.png</key><string>x</string>"),
        nullptr, &skipped);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->frames.size(), 1u);
    EXPECT_EQ(sheet->frames[0].name, "ok.png");
    EXPECT_EQ(skipped, (std::vector<std::string>{"short.png", "negative.png", "empty.png",
                                                 "huge.png", "notadict.png"}));
}

class SpriteSheetTest : public AssetFolderTest {
  protected:
    // A 128 x 64 sheet: the 32 x 16 quadrant image at (0, 0) as it is, at (64, 0) turned
    // 90° clockwise (16 wide, 32 high), and its right half alone at (96, 0) as a trimmed
    // frame. Images are large enough that sampling differences stay off the probes.
    void writeSheet(const std::string& folder) {
        writePng(folder_.file(folder + "sheet.png"), 128, 64, [](int x, int y) {
            if (x < 32 && y < 16) {
                return quadrant(x, y, 32, 16);
            }
            // The region is 16 wide and 32 high. Its top-right pixel, x 79 and y 0, reads image
            // pixel (0, 0), so the picture's red corner has moved to the top right, as a clockwise
            // turn does.
            if (x >= 64 && x < 80 && y < 32) {
                // Turned clockwise: the region's pixel (rx, ry) is the image's (ry, 15 - rx).
                return quadrant(y, 15 - (x - 64), 32, 16);
            }
            if (x >= 96 && x < 112 && y < 16) {
                // Adding 16 skips the left half of the picture, so this region holds only green
                // above white.
                return quadrant(x - 96 + 16, y, 32, 16);
            }
            return kClear;
        });
        // The trimmed piece is 16 wide and its centre lies at x 24 of the 32 wide picture, 8 to
        // the right of the middle at 16; hence the offset {8,0}. The last frame would end at x 152
        // in a sheet 128 wide, so it has to be refused.
        folder_.write(
            folder + "sheet.plist",
            plist(modernFrame("plain.png", "{{0,0},{32,16}}", false, "{0,0}", "{32,16}") +
                  modernFrame("turned.png", "{{64,0},{32,16}}", true, "{0,0}", "{32,16}") +
                  modernFrame("trimmed.png", "{{96,0},{16,16}}", false, "{8,0}", "{32,16}") +
                  modernFrame("outside.png", "{{120,0},{32,16}}", false, "{0,0}", "{32,16}")));
    }
};

// Each frame drawn twice enlarged at the canvas centre must show the quadrant image,
// whichever way the sheet stores it.
TEST_F(SpriteSheetTest, PlainRotatedAndTrimmedFramesDrawTheSameImage) {
    writeSheet("sheets/");
    LogRecorder log;
    auto& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("sheets/sheet.plist");
    EXPECT_EQ(frames.getSpriteFrameCount(), 3u);
    EXPECT_EQ(frames.getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(log.count("spriteSheet.bad"), 1);  // the frame outside the texture

    // Design size and window size are equal, so one design unit is one pixel and the probes can be
    // worked out directly.
    useView(128, 64, 128, 64);
    struct Case {
        const char* frame;
        bool leftHalfEmpty;
    };
    for (Case c :
         {Case{"plain.png", false}, Case{"turned.png", false}, Case{"trimmed.png", true}}) {
        SCOPED_TRACE(c.frame);
        auto sprite = engine::Sprite::createWithSpriteFrameName(c.frame);
        // The trimmed frame also reports the full source size, so trimming an image does not
        // change a layout.
        EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
        sprite->setPosition(64, 32);
        sprite->setScale(2);  // 64 x 32 pixels: x 32..96, y 16..48
        auto scene = engine::Scene::create();
        scene->addChild(sprite);
        engine::Director::getInstance()->runWithScene(scene);
        Canvas canvas(128, 64);
        engine::drawDirectorFrame(canvas.renderer());
        // Pixel (40, 24) is image pixel (4, 4) after taking off the sprite's corner at (32, 16)
        // and halving. The trimmed frame has nothing there, so the black background shows.
        expectPixel(canvas, 40, 24, c.leftHalfEmpty ? kBlack : kRed);
        expectPixel(canvas, 56, 40, c.leftHalfEmpty ? kBlack : kBlue);
        expectPixel(canvas, 88, 24, kGreen);
        expectPixel(canvas, 88, 40, kWhite);
        // This lies just right of the middle, where the trimmed piece begins at x 64. If the
        // offset were ignored, the piece would cover x 48..80 and the probes at x 88 would find
        // black.
        expectPixel(canvas, 72, 24, kGreen);
        // Ends the running scene, so that each case starts with a fresh director.
        engine::Director::getInstance()->reset();
    }
}

// The three files fail at different stages: no such file, XML that breaks off, and a valid sheet
// whose image is missing. Each is logged once, which makes 3.
TEST_F(SpriteSheetTest, BadSheetsAddNothingAndSay) {
    writeSheet("");
    folder_.write("garbage.plist", "<plist><dict><key>frames</key>");
    folder_.write(
        "notexture.plist",
        plist(modernFrame("x.png", "{{0,0},{1,1}}", false, "{0,0}", "{1,1}"), "missing.png"));
    LogRecorder log;
    auto& frames = SpriteFrameCache::getInstance();
    for (const char* file : {"absent.plist", "garbage.plist", "notexture.plist"}) {
        frames.addSpriteFramesWithFile(file);
    }
    EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
    EXPECT_EQ(log.count("spriteSheet.bad"), 3);
}

TEST_F(SpriteSheetTest, TextureDefaultsToTheSheetsNameAndRemovalEmptiesTheCache) {
    writeSheet("");
    folder_.write("nameless.plist",
                  plist(modernFrame("p.png", "{{0,0},{4,2}}", false, "{0,0}", "{4,2}"), ""));
    auto& frames = SpriteFrameCache::getInstance();
    // The image has the plist's base name and is written before loading, because the sheet names
    // no texture and the name has to be derived.
    writeQuadrants("nameless.png", 4, 2);
    frames.addSpriteFramesWithFile("nameless.plist");
    auto frame = frames.getSpriteFrameByName("p.png");
    ASSERT_TRUE(frame);
    // Searches for the name inside the path, since the stored path may include the folder.
    EXPECT_NE(frame->texture->getPath().find("nameless.png"), std::string::npos);
    auto sprite = engine::Sprite::createWithSpriteFrame(frame);
    // The cache is emptied while the test and the sprite still use the frame; the check below
    // shows that neither depends on the cache to keep it alive.
    frames.removeSpriteFrames();
    EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(*frame));  // the sprite keeps what it shows
}

}  // namespace
