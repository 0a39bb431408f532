#pragma once

#include <sys/types.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The verdict on a URL the game asks to open.
struct UrlDecision {
    bool accepted = false;
    std::string target;  // what is handed to the platform: store links become their web page
    std::string reason;  // why it was refused
};

// Accepts only well-formed http and https URLs with a host, and the store links
// "market://details?id=ID" (ID of letters, digits, '_' and '.') and "market://search?q=QUERY",
// which become the store's web pages. No control characters, spaces or non-ASCII bytes.
UrlDecision decideUrl(std::string_view url);

// Desktop: opens URLs in the browser by running a launcher program ("xdg-open") directly,
// without a shell, with the URL as its only argument. Main thread only.
class UrlOpener {
  public:
    using Observer = std::function<void(const std::string& url)>;
    // Opens an accepted target itself; true when it did.
    using Handler = std::function<bool(const std::string& target)>;

    static UrlOpener& getInstance();

    UrlOpener() = default;
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the URL was accepted and the launcher started (or would have been, with
    // launching off). A refused URL logs "url.refused"; a launcher that cannot run logs
    // "url.launch_failed".
    bool open(const std::string& url);

    // Told about every URL the game asks to open, as asked, whether or not it is opened.
    void setObserver(Observer observer);
    // Off: nothing is ever started (headless runs, tests); URLs are still checked.
    void setLaunchEnabled(bool enabled);
    // A program name looked up on PATH, or a path.
    void setLauncher(std::string program);
    // Instead of a launcher program, where the platform opens pages itself (the browser
    // build: a new tab). Empty: the launcher again.
    void setHandler(Handler handler);

  private:
    bool launch(const std::string& target);
    void reapFinishedLaunchers();

    Observer observer_;
    bool launchEnabled_ = true;
    std::string launcher_ = "xdg-open";
    Handler handler_;
    std::vector<pid_t> launchers_;  // started and not yet reaped
};

}  // namespace engine
