// What a server may send instead of a good answer: a redirect off the server whatever its
// 3xx status, an answer cut inside its headers or short of its announced length, a JPEG
// cut short behind a sound-looking end. Each is refused, logged once where it is found
// (the network layer, naming the cause) and once by the feed, and the document or image
// the run had stays.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "game/promotion/Promotion.h"
#include "tests/game/promotion/PromotionTestKit.h"

namespace {

using test_support::HttpAnswer;

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Noise, so the compressed picture is large and any cut lands inside its data.
std::string noiseJpeg(int side) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < side * 4; ++x) {
            row[x] = static_cast<std::uint8_t>((x * 7919 + y * 104729) % 251);
        }
    }
    std::string bytes;
    SDL_RWops* out = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    if (out != nullptr && IMG_SaveJPG_RW(surface, out, 0, 90) == 0) {
        const auto size = static_cast<std::size_t>(SDL_RWtell(out));
        bytes.resize(size);
        SDL_RWseek(out, 0, RW_SEEK_SET);
        SDL_RWread(out, bytes.data(), 1, size);
    }
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

// A camera's JPEG: an Exif segment holding a whole small JPEG, the thumbnail, with its
// own end marker, before the picture itself.
std::string withThumbnail(const std::string& picture, const std::string& thumbnail) {
    std::string exif = std::string("Exif\0\0", 6) + thumbnail;
    const std::size_t length = exif.size() + 2;
    std::string segment = "\xFF\xE1";
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    return picture.substr(0, 2) + segment + exif + picture.substr(2);
}

class HostileAnswers : public PromotionTest {
  protected:
    void SetUp() override {
        PromotionTest::SetUp();
        server.serve(kConfigDocumentPath,
                     HttpAnswer::ok("p=on|c=off|useCase=3|load=7|show=2|apps=a,b,c,d|thumb=|"
                                    "adApp=x|ad="));
    }

    // The run's stored exit document, then the feed fetching it again from `answer`. The
    // log lines of that fetch.
    std::vector<std::string> refetchExitDocument(HttpAnswer answer) {
        PromotionTest::resetPromotionKeys();
        store().setStringForKey("rulesExitMetaResponce", kGoodDocument);
        server.serve(kExitDocumentPath, std::move(answer));
        const std::size_t before = logCodes().size();
        Promotion feed;
        feed.callForLinks();
        settle();
        const auto codes = logCodes();
        return {codes.begin() + static_cast<std::ptrdiff_t>(before), codes.end()};
    }

    // The run's good exit image, then the feed downloading `body` in its place.
    std::vector<std::string> downloadExitImage(const std::string& body) {
        PromotionTest::resetPromotionKeys();
        std::ofstream(writable("exitImage.png"), std::ios::binary) << good_;
        server.serve(kExitDocumentPath, HttpAnswer::ok("<ids>a,b,c,d</ids><img>" +
                                                       server.url(kExitImagePath) + "</img>"));
        server.serve(kExitImagePath, HttpAnswer::ok(body));
        const std::size_t before = logCodes().size();
        Promotion feed;
        feed.callForLinks();
        settle();
        const auto codes = logCodes();
        return {codes.begin() + static_cast<std::ptrdiff_t>(before), codes.end()};
    }

    static constexpr const char* kGoodDocument = "<ids>g,o,o,d</ids><img></img>";
    const std::string good_ = fixture("exitImage.png");
};

TEST_F(HostileAnswers, ARedirectOffTheServerIsRefusedWhateverItsStatus) {
    test_support::HttpTestServer elsewhere;
    elsewhere.serve(kExitDocumentPath, HttpAnswer::ok("<ids>e,v,i,l</ids>"));
    for (int status = 300; status <= 399; ++status) {
        SCOPED_TRACE(status);
        const auto codes =
            refetchExitDocument(HttpAnswer::redirect(elsewhere.url(kExitDocumentPath), status));
        EXPECT_EQ(codes,
                  (std::vector<std::string>{"http.refused_url", "promotion.documentFailed"}));
        EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), kGoodDocument);
    }
    EXPECT_EQ(elsewhere.requestCount(kExitDocumentPath), 0u);
}

TEST_F(HostileAnswers, AnAnswerCutShortIsNoAnswer) {
    const std::string document = "<ids>n,e,w,!</ids><img>" + server.url(kExitImagePath) + "</img>";
    server.serve(kExitImagePath, HttpAnswer::ok(good_));
    struct Case {
        const char* name;
        HttpAnswer answer;
        const char* cause;  // the network layer's log code
    };
    const std::vector<Case> cases = {
        {"closed inside the status line", HttpAnswer::raw("HTTP/1.1 200"), "http.failed"},
        {"closed after the status line", HttpAnswer::raw("HTTP/1.1 200 OK\r\n"), "http.bad_answer"},
        {"closed inside a header", HttpAnswer::raw("HTTP/1.1 200 OK\r\nContent-Le"),
         "http.bad_answer"},
        {"closed before the blank line",
         HttpAnswer::raw("HTTP/1.1 200 OK\r\nContent-Length: 29\r\n"), "http.failed"},
        {"short of its length", HttpAnswer::ok(document).cutShortAfter(document.size() / 2),
         "http.failed"},
        {"short of its last chunk", HttpAnswer::ok(document).inChunks().cutShortAfter(10),
         "http.failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto codes = refetchExitDocument(c.answer);
        EXPECT_EQ(codes, (std::vector<std::string>{c.cause, "promotion.documentFailed"}));
        EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), kGoodDocument);
    }
    // The same answers whole are taken.
    EXPECT_EQ(refetchExitDocument(HttpAnswer::ok(document)), std::vector<std::string>{});
    EXPECT_EQ(store().getStringForKey("rulesExitMetaResponce"), document);
}

TEST_F(HostileAnswers, AJpegCutShortNeverReplacesTheImage) {
    const std::string picture = noiseJpeg(128);
    const std::string camera = withThumbnail(picture, noiseJpeg(16));
    ASSERT_GT(picture.size(), 8000u);
    // Just past the thumbnail, whose end marker is then a few bytes from the cut.
    const std::size_t thumbnailEnd = camera.size() - picture.size() + 2;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut at 37 %", picture.substr(0, picture.size() * 37 / 100)},
        {"cut, then closed with an end marker", picture.substr(0, picture.size() / 2) + "\xFF\xD9"},
        {"with a thumbnail, cut just past it", camera.substr(0, thumbnailEnd + 600)},
        {"with a thumbnail, cut at 37 %", camera.substr(0, camera.size() * 37 / 100)},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(downloadExitImage(body),
                  (std::vector<std::string>{"download.refused_content", "promotion.badImage"}));
        EXPECT_TRUE(contentOf(writable("exitImage.png")) == good_);
        EXPECT_EQ(filesInWritableFolder(), std::vector<std::string>{"exitImage.png"});
    }
    // Whole, both are taken.
    for (const std::string& whole : {picture, camera}) {
        EXPECT_EQ(downloadExitImage(whole), std::vector<std::string>{});
        EXPECT_TRUE(contentOf(writable("exitImage.png")) == whole);
    }
}

}  // namespace
