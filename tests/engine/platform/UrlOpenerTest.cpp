/*
 * Checks how a URL is judged and then opened. decideUrl() is tested alone: it accepts or refuses a
 * string and gives the target to open, or a reason. UrlOpener builds on such a decision, tells an
 * observer, and hands accepted targets to a handler or else to a launcher program. The tests
 * replace the launcher with a script that records its arguments, so no browser starts.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"

namespace {

using engine::decideUrl;
using engine::UrlOpener;

// A URL as given and the target it must turn into; the two are equal for web links.
struct Accepted {
    const char* url;
    const char* target;
};

TEST(DecideUrl, AcceptsWebAndStoreLinksAndTranslatesTheStore) {
    // Web links come back unchanged, upper case included, while store links become web addresses.
    // The search text is decoded and encoded again, so a colon and %3a both end as %3A. A slash
    // becomes %2F and a plus %2B, but the characters ~ - _ . stay as they are.
    const Accepted cases[] = {
        {"https://www.example.com/privacy/", "https://www.example.com/privacy/"},
        {"http://example.com", "http://example.com"},
        {"HTTPS://Example.COM:8443/a/b?c=d&e=f#top", "HTTPS://Example.COM:8443/a/b?c=d&e=f#top"},
        {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
        {"http://[::1]:8080/", "http://[::1]:8080/"},
        {"https://example.com/a%20b?q=$(id);x", "https://example.com/a%20b?q=$(id);x"},
        {"market://details?id=com.quillorb.Frostaville",
         "https://play.google.com/store/apps/details?id=com.quillorb.Frostaville"},
        {"market://details?id=com.some_app.V2",
         "https://play.google.com/store/apps/details?id=com.some_app.V2"},
        {"market://search?q=pub:quillorb", "https://play.google.com/store/search?q=pub%3Aquillorb"},
        {"market://search?q=pub%3aquillorb",
         "https://play.google.com/store/search?q=pub%3Aquillorb"},
        {"market://search?q=a/b~c-d_e.f+g",
         "https://play.google.com/store/search?q=a%2Fb~c-d_e.f%2Bg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto decision = decideUrl(c.url);
        EXPECT_TRUE(decision.accepted) << decision.reason;
        EXPECT_EQ(decision.target, c.target);
    }
}

TEST(DecideUrl, RefusesWhatIsNotAWellFormedAllowedUrl) {
    // Some entries are one step away from an accepted one: port 99999 is above 65535, %4 lacks its
    // second hex digit, and com-x has a hyphen where letters, digits, dots and underscores are
    // allowed. A store link with a second parameter is refused as a whole; the extra part is not
    // just dropped.
    const char* cases[] = {
        "",
        "example.com",
        "--help",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/",
        "intent://details?id=com.x",
        "https:example.com",
        "https://exa mple.com/",
        "https://example.com/\n",
        "https://example.com/\t",
        "https://example.com/\x7f",
        "https://ex\xc3\xa4mple.com/",
        "https:///path",
        "https://?q=1",
        "https://user@example.com/",
        "https://example.com:99999/",
        "https://example.com:/",
        "https://example.com:80a/",
        "https://-example.com/",
        "https://[]/",
        "https://[::1/",
        "https://example.com/%zz",
        "https://example.com/%4",
        "market://details",
        "market://details?id=",
        "market://details?id=com.x;rm",
        "market://details?id=com.x&referrer=y",
        "market://details?id=com-x",
        "market://search?q=",
        "market://search?q=a%2",
        "market://search?q=a&c=apps",
        "market://search?q=a#b",
        "market://apps?id=com.x",
        "market:details?id=com.x",
    };
    for (const char* url : cases) {
        // PrintToString() escapes control characters, so entries with a newline or tab stay
        // readable in the trace.
        SCOPED_TRACE(::testing::PrintToString(std::string(url)));
        const auto decision = decideUrl(url);
        EXPECT_FALSE(decision.accepted);
        // A refusal must not leave a target behind that a caller could open by mistake.
        EXPECT_TRUE(decision.target.empty());
        EXPECT_FALSE(decision.reason.empty());
    }
}

// Gives each test an opener with a recording launcher in a folder of its own, and collects the
// codes and texts of named log events.
class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "frosta-url-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // A stand-in for xdg-open that records each argument it gets on a line of its own.
        launcher_ = (folder_ / "launcher").string();
        // Each argument gets its own line, so a URL that was split in two would show up as two
        // entries. Appending lets several launches share the file.
        std::ofstream(launcher_) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '"
                                 << (folder_ / "opened").string() << "'\n";
        // The script is started as a program, so it needs the execute permission.
        std::filesystem::permissions(launcher_, std::filesystem::perms::owner_all);
        opener_.setLauncher(launcher_);
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](const engine::LogRecord& record) {
            if (!record.code.empty()) {
                codes_.push_back(record.code);
                texts_.push_back(record.text);
            }
        });
    }

    void TearDown() override {
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
        std::filesystem::remove_all(folder_);
    }

    // Waits for every launcher this process started, then reads what they recorded, sorted:
    // launchers are processes of their own and may finish in any order.
    std::vector<std::string> openedUrls() const {
        // Returns a process id for each child that has ended and -1 once none is left, which ends
        // the loop. This relies on launchers being children of the test process.
        while (waitpid(-1, nullptr, 0) > 0) {
        }
        std::vector<std::string> urls;
        // If nothing was launched the file does not exist, no line is read and the result is
        // empty.
        std::ifstream file(folder_ / "opened");
        for (std::string line; std::getline(file, line);) {
            urls.push_back(line);
        }
        std::sort(urls.begin(), urls.end());
        return urls;
    }

    std::filesystem::path folder_;
    std::string launcher_;
    std::vector<std::string> codes_;
    std::vector<std::string> texts_;
    int sink_ = 0;
    UrlOpener opener_;
};

TEST_F(UrlOpenerTest, LaunchesTheTranslatedUrlAsOneArgumentWithoutAShell) {
    // A shell would run the parts in $(...) and backquotes and create a file named pwned in the
    // working folder. The URL has to arrive character for character, and that file must not
    // appear.
    const std::string tricky = "https://example.com/?q=$(touch${IFS}pwned);echo`id`";
    EXPECT_TRUE(opener_.open("market://details?id=com.quillorb.Frostaville"));
    EXPECT_TRUE(opener_.open(tricky));

    // The list is sorted, so the URL opened second comes first here.
    EXPECT_EQ(
        openedUrls(),
        (std::vector<std::string>{
            tricky, "https://play.google.com/store/apps/details?id=com.quillorb.Frostaville"}));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(UrlOpenerTest, RefusedOrSwitchedOffUrlsStartNothingButAreObserved) {
    std::vector<std::string> observed;
    // The observer gets the URL as it was passed to open(), before any translation and whether or
    // not it is accepted.
    opener_.setObserver([&](const std::string& url) { observed.push_back(url); });

    EXPECT_FALSE(opener_.open("file:///etc/passwd"));
    opener_.setLaunchEnabled(false);
    // With launching switched off, an accepted URL still reports success although nothing is
    // started.
    EXPECT_TRUE(opener_.open("https://example.com/off"));
    opener_.setLaunchEnabled(true);
    EXPECT_TRUE(opener_.open("https://example.com/on"));

    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://example.com/on"});
    EXPECT_EQ(observed, (std::vector<std::string>{"file:///etc/passwd", "https://example.com/off",
                                                  "https://example.com/on"}));
    EXPECT_EQ(codes_, std::vector<std::string>{"url.refused"});
}

TEST_F(UrlOpenerTest, RefusalLogLineCannotBeSplitByTheUrl) {
    EXPECT_FALSE(opener_.open("https://example.com/\n[url.opened] fake\x1b[2J"));
    ASSERT_EQ(texts_.size(), 1u);
    // The newline and the escape character must appear as the visible texts \x0A and \x1B, so one
    // refusal stays one line in the log.
    EXPECT_EQ(texts_[0].find_first_of("\n\x1b"), std::string::npos) << texts_[0];
    EXPECT_NE(texts_[0].find("\\x0A[url.opened] fake\\x1B[2J"), std::string::npos) << texts_[0];
}

TEST_F(UrlOpenerTest, AHandlerOpensAcceptedTargetsInsteadOfTheLauncher) {
    std::vector<std::string> handled;
    // Captured by reference, so changing it later changes what the handler answers.
    bool handlerOpens = true;
    opener_.setHandler([&](const std::string& target) {
        handled.push_back(target);
        // The handler's answer becomes the result of open(), as the blocked URL below shows.
        return handlerOpens;
    });
    EXPECT_TRUE(opener_.open("market://details?id=com.quillorb.Frostaville"));
    EXPECT_FALSE(opener_.open("javascript:alert(1)"));
    opener_.setLaunchEnabled(false);
    // The launch switch covers the handler too: the call returns true, yet this URL is missing
    // from the handled list.
    EXPECT_TRUE(opener_.open("https://example.com/off"));
    opener_.setLaunchEnabled(true);
    handlerOpens = false;
    EXPECT_FALSE(opener_.open("https://example.com/blocked"));

    EXPECT_EQ(handled, (std::vector<std::string>{
                           "https://play.google.com/store/apps/details?id=com.quillorb.Frostaville",
                           "https://example.com/blocked"}));
    EXPECT_TRUE(openedUrls().empty());
    // An empty handler brings the launcher back into use.
    opener_.setHandler({});
    EXPECT_TRUE(opener_.open("https://example.com/launched"));
    EXPECT_EQ(openedUrls(), std::vector<std::string>{"https://example.com/launched"});
}

TEST_F(UrlOpenerTest, MissingLauncherIsReportedNotFatal) {
    opener_.setLauncher((folder_ / "no-such-program").string());
    // The failed start is known before open() returns, so the caller gets false as well as the log
    // entry.
    EXPECT_FALSE(opener_.open("https://example.com/"));
    EXPECT_EQ(codes_, std::vector<std::string>{"url.launch_failed"});
}

}  // namespace
