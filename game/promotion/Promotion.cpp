/*
 * Fetches two documents, then the images they name, and records the outcome in the settings store.
 * callForLinks sends the requests; each answer passes through keepDocument, is parsed, and leads
 * to startImage, which hands one file to the downloader. The downloader reports back through
 * successCallback or errorCallback, which find the image again by its batch identifier. An image's
 * complete flag is false from the start of its download until success, so that flag, not the
 * stored path, tells whether the download finished.
 */
#include "game/promotion/Promotion.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/net/Downloader.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/promotion/DocumentRequest.h"
#include "game/promotion/ImageFile.h"
#include "game/promotion/PromotionKeys.h"
#include "game/promotion/PromotionServer.h"
#include "game/promotion/StoredIntegers.h"

namespace keys = promotion::keys;

namespace promotion {

// One of the three images: where it is stored and which keys tell the panels about it.
struct ImageSlot {
    // A bare file name; it is joined to the cache path wherever it is used.
    std::string_view file;
    std::string_view pathKey;
    std::string_view completeKey;
    // Names the download batch and comes back with its result. It must differ between slots, or
    // one image's result would change another's flags.
    std::string_view identifier;
    // The stored document that named this image, forgotten when the image fails; empty for
    // the thumbnail, whose failure leaves the config document alone.
    std::string_view documentKey;
};

}  // namespace promotion

namespace {

using promotion::ImageSlot;

constexpr ImageSlot kExitImage{keys::kExitImageFile, keys::kExitImagePath, keys::kExitImageComplete,
                               "exitLoader", keys::kExitDocument};
constexpr ImageSlot kAdImage{keys::kAdImageFile, keys::kAdImagePath, keys::kAdImageComplete,
                             "promotionLoader", keys::kConfigDocument};
constexpr ImageSlot kThumbImage{
    keys::kThumbImageFile, keys::kThumbImagePath, keys::kThumbImageComplete, "thumbLoader", {}};
// The constructor's clean-up and both result handlers walk this table. An image left out of it
// would still download, but its complete flag would never become true.
constexpr const ImageSlot* kImages[] = {&kExitImage, &kAdImage, &kThumbImage};

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

}  // namespace

Promotion* Promotion::s_instance = nullptr;

Promotion& Promotion::instance() {
    if (s_instance == nullptr) {
        s_instance = new Promotion();  // lives for the whole process on purpose
    }
    return *s_instance;
}

// Reaches only requests sent afterwards, because callForLinks builds its URLs when it is called.
void Promotion::setServerBaseUrl(std::string_view url) {
    promotion::setServerBaseUrl(url);
}

Promotion::Promotion() : downloader(std::make_shared<engine::Downloader>()) {
    downloader->onSuccess = [this](const engine::DownloadUnit& unit, const std::string& batchId) {
        successCallback(unit.sourceUrl, unit.storagePath, batchId);
    };
    downloader->onError = [this](const engine::DownloadError& error) { errorCallback(error); };
    // An image replaces the earlier good one only once it is known to show.
    downloader->setContentCheck(promotion::downloadedImageProblem);
    // A run killed mid-download left its temporaries; this feed's downloads have not begun.
    const std::string folder = engine::FileUtils::getInstance().getCachePath();
    for (const ImageSlot* image : kImages) {
        engine::Downloader::removeLeftovers(folder + std::string(image->file));
    }
}

Promotion::~Promotion() = default;

// The two documents are judged separately. The exit rules are skipped once their image is
// complete; the config is skipped only when the ad image is complete and the loading flag is set.
// With the ad image complete but loading false, the config is requested again.
void Promotion::callForLinks() {
    const engine::CallbackOwner owner(lifetime_);
    if (!store().getBoolForKey(keys::kExitImageComplete, false)) {
        promotion::requestDocument(
            promotion::exitRulesUrl(),
            [this](const engine::HttpResponse& response) { onHttpRequestCompleted(response); },
            owner);
    }
    const bool adStored = store().getBoolForKey(keys::kAdImageComplete, false);
    const bool loading = store().getBoolForKey(keys::kLoadingImages, false);
    if (!(adStored && loading)) {
        promotion::requestDocument(
            promotion::configUrl(),
            [this](const engine::HttpResponse& response) { onHttpRequestCompleted2(response); },
            owner);
    }
}

// An unusable answer returns early and leaves the earlier rules and the parsed flag as they were.
void Promotion::onHttpRequestCompleted(const engine::HttpResponse& response) {
    const auto document = keepDocument(response, keys::kExitDocument);
    if (!document) {
        return;
    }
    exitRules_ = promotion::parseExitRules(*document, std::move(exitRules_));
    exitRulesParsed = true;
    downLoadImageExit();
}

void Promotion::onHttpRequestCompleted2(const engine::HttpResponse& response) {
    const auto document = keepDocument(response, keys::kConfigDocument);
    if (!document) {
        return;
    }
    config_ = promotion::parseConfig(*document, std::move(config_));
    // The integers are stored even when the document names no image, and the three members are
    // updated through references.
    promotion::storeConfigIntegers(config_, useCase, load, show);
    // The thumbnail is started before the promotion image.
    if (!config_.thumbImageUrl.empty()) {
        downLoadImageThumb();
    }
    configParsed = true;
    if (!config_.adImageUrl.empty()) {
        downLoadImagePro();
    }
}

// The body is parsed from the store's copy, not from the response. An unusable answer clears the
// loading flag but does not overwrite the document stored earlier.
std::optional<std::string> Promotion::keepDocument(const engine::HttpResponse& response,
                                                   std::string_view key) {
    if (!promotion::documentArrived(response, "promotion feed")) {
        store().setBoolForKey(keys::kLoadingImages, false);
        return std::nullopt;
    }
    store().setStringForKey(key, response.body);
    return store().getStringForKey(key);
}

void Promotion::downLoadImageExit() {
    startImage(kExitImage, exitImageStarted, exitRules_.exitImageUrl);
}

void Promotion::downLoadImagePro() {
    startImage(kAdImage, adImageStarted, config_.adImageUrl);
}

void Promotion::downLoadImageThumb() {
    startImage(kThumbImage, thumbImageStarted, config_.thumbImageUrl);
}

// `started` refers to the caller's member flag. It is set before the download and not reset on
// failure, so a later document naming another URL does not start this image again in the same
// feed.
void Promotion::startImage(const ImageSlot& image, bool& started, const std::string& url) {
    if (started) {
        return;
    }
    started = true;
    store().setBoolForKey(image.completeKey, false);
    // The path is written before the file has arrived, so its presence proves nothing about the
    // download.
    store().setStringForKey(
        image.pathKey, engine::FileUtils::getInstance().getCachePath() + std::string(image.file));
    downloadImageFromUrl({url}, {std::string(image.file)}, std::string(image.identifier));
}

// Pairs the lists by index and ignores the surplus of the longer one: three URLs with two names
// give two units. For URLs {a, a} with names {x, y}, only x is fetched and y gets no file.
void Promotion::downloadImageFromUrl(const std::vector<std::string>& urls,
                                     const std::vector<std::string>& fileNames,
                                     const std::string& identifier) {
    if (!downloader) {
        return;
    }
    // Neither result handler clears this flag; keepDocument does, after an unusable answer.
    store().setBoolForKey(keys::kLoadingImages, true);
    const std::string folder = engine::FileUtils::getInstance().getCachePath();
    std::vector<engine::DownloadUnit> units;
    std::set<std::string> seen;  // units are keyed by URL: a repeated URL is fetched once
    const std::size_t count = std::min(urls.size(), fileNames.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (seen.insert(urls[i]).second) {
            units.push_back({urls[i], folder + fileNames[i], urls[i]});
        }
    }
    // The timeout applies to downloads started after it is set.
    downloader->setConnectionTimeout(promotion::kConnectTimeout);
    downloader->startBatch(units, identifier);
}

// The file was checked before it replaced anything (the downloader's content check).
void Promotion::successCallback(const std::string&, const std::string&,
                                const std::string& identifier) {
    // Counts every notification, including one whose identifier matches no slot.
    ++callbackCount;
    for (const ImageSlot* image : kImages) {
        if (identifier == image->identifier) {
            store().setBoolForKey(image->completeKey, true);
        }
    }
}

// Refused content and a failed transfer are logged under different events but end the same way, in
// forgetImage.
void Promotion::errorCallback(const engine::DownloadError& error) {
    ++callbackCount;
    const bool refused = error.code == engine::DownloadErrorCode::RefusedContent;
    engine::logEvent(refused ? "promotion.badImage" : "promotion.imageFailed",
                     "image of " + error.batchId + " from " + error.unit.sourceUrl + ": " +
                         error.message + (refused ? "; the earlier file is kept" : ""));
    forgetImage(error.batchId);
}

// Changes the settings store only. The parsed documents and the started flags in memory stay, so
// this feed does not try the image again; a new feed can.
void Promotion::forgetImage(const std::string& identifier) {
    for (const ImageSlot* image : kImages) {
        if (identifier != image->identifier) {
            continue;
        }
        if (!image->documentKey.empty()) {
            store().setStringForKey(image->documentKey, keys::kNothingStored);
        }
        store().setBoolForKey(image->completeKey, false);
    }
}
