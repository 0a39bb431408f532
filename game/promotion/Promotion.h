#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/promotion/DocumentCutting.h"

namespace engine {
class Downloader;
struct DownloadError;
struct HttpResponse;
}  // namespace engine

namespace promotion {
struct ImageSlot;
}

// The promotion feed: fetches the exit rules and config documents and the three images they
// name, and leaves them in the settings store and the writable folder for the panels. Has no
// display. Main thread only.
class Promotion {
  public:
    // The process-wide feed, made on first use and never destroyed.
    static Promotion& instance();
    // The promotion server's scheme and host, for this run (the runner's --promo-server).
    static void setServerBaseUrl(std::string_view url);

    // Tests make feeds of their own; the game uses instance().
    Promotion();
    ~Promotion();
    Promotion(const Promotion&) = delete;
    Promotion& operator=(const Promotion&) = delete;

    // Sends the document requests whose image is not stored yet.
    void callForLinks();
    // The exit rules document.
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    // The config document.
    void onHttpRequestCompleted2(const engine::HttpResponse& response);

    // Each image is started at most once per feed.
    void downLoadImageExit();
    void downLoadImagePro();
    void downLoadImageThumb();
    // One batch: urls and fileNames are parallel; identifier names the batch.
    void downloadImageFromUrl(const std::vector<std::string>& urls,
                              const std::vector<std::string>& fileNames,
                              const std::string& identifier);

    void successCallback(const std::string& url, const std::string& storagePath,
                         const std::string& identifier);
    void errorCallback(const engine::DownloadError& error);

    const promotion::ExitRules& exitRules() const { return exitRules_; }
    const promotion::ConfigDocument& config() const { return config_; }
    bool isExitRulesParsed() const { return exitRulesParsed; }
    bool isConfigParsed() const { return configParsed; }
    int getCallbackCount() const { return callbackCount; }
    int getUseCase() const { return useCase; }

  private:
    // A 200 answer's body, stored under `key` and read back; nothing (and the loading
    // stopped) for any other answer.
    static std::optional<std::string> keepDocument(const engine::HttpResponse& response,
                                                   std::string_view key);
    void startImage(const promotion::ImageSlot& image, bool& started, const std::string& url);
    // A failed or refused image: its keys go back to "not stored".
    void forgetImage(const std::string& identifier);

    static Promotion* s_instance;

    std::shared_ptr<engine::Downloader> downloader;
    // Success and error notifications received so far.
    int callbackCount = 0;
    bool adImageStarted = false;
    bool thumbImageStarted = false;
    bool exitImageStarted = false;
    bool exitRulesParsed = false;
    bool configParsed = false;
    promotion::ExitRules exitRules_;
    promotion::ConfigDocument config_;
    int useCase = 0;
    int load = 0;
    int show = 0;
    // HTTP answers arriving after this feed is gone are dropped.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};
