/*
 * Decides whether a URL may be opened and, if so, hands it to a handler or to an external launcher
 * program. decideUrl() checks the characters first, then the scheme, then passes the rest to a web
 * or a store check, which either refuses with a reason or yields the target to open. Store links
 * are rewritten as web addresses of the store. open() runs this decision before acting, and keeps
 * the process ids of the launchers it starts so that later calls can reap them.
 */
#include "engine/platform/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::string_view kStoreDetails = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kStoreSearch = "https://play.google.com/store/search?q=";
constexpr int kMaxPort = 65535;

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isAlpha(c) || isDigit(c);
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isUnreserved(char c) {
    return isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Valid only for characters that pass isHex(). Setting bit 0x20 lowers a letter, so 'F' becomes
// 'f' and gives 5 + 10 = 15.
int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    return (c | 0x20) - 'a' + 10;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
}

bool allOf(std::string_view text, bool (*accepted)(char)) {
    return std::all_of(text.begin(), text.end(), accepted);
}

bool isVisibleAscii(char c) {
    // Compared as unsigned, so a byte such as 0xC3 counts as 195 and fails the upper bound whether
    // or not char is signed.
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F;
}

UrlDecision refuse(std::string reason) {
    return {false, {}, std::move(reason)};
}
UrlDecision accept(std::string target) {
    return {true, std::move(target), {}};
}

// Decodes %HH escapes; nothing when one is malformed.
std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must exist: for "%4" at the end, i + 2 equals the size and the text is
        // refused. "%41" passes and gives 4 * 16 + 1 = 65, an 'A'.
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
        // Skips the two digits; the loop's own step skips the percent sign.
        i += 2;
    }
    return out;
}

std::string percentEncode(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (isUnreserved(c)) {
            out.push_back(c);
        } else {
            // Room for the percent sign, two digits and the terminating null.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
            out += escape;
        }
    }
    return out;
}

bool isWellFormedPort(std::string_view port) {
    // The limit of five digits also keeps the sum below small: at most 99999, which cannot
    // overflow an int. The final comparison then turns down 65536 and above.
    if (port.empty() || port.size() > 5 || !allOf(port, isDigit)) {
        return false;
    }
    int value = 0;
    for (char c : port) {
        value = value * 10 + (c - '0');
    }
    return value <= kMaxPort;
}

bool isIpLiteralChar(char c) {
    return isHex(c) || c == ':' || c == '.';
}
bool isHostChar(char c) {
    return isAlnum(c) || c == '-' || c == '.';
}

// host [":" port], where host is a name, an IPv4 address or a bracketed IPv6 address.
// Credentials ("user@") are not accepted: they are the usual way to disguise the real host.
bool isWellFormedAuthority(std::string_view authority) {
    std::string_view host = authority;
    std::string_view rest;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        // A closing bracket at index 1 means "[]", an address with nothing in it.
        if (close == std::string_view::npos || close == 1) {
            return false;
        }
        if (!allOf(authority.substr(1, close - 1), isIpLiteralChar)) {
            return false;
        }
        host = authority.substr(0, close + 1);
        rest = authority.substr(close + 1);
    } else {
        // Splits at the first colon, so in "a:1:2" the port part is "1:2", which fails the digit
        // test. Without a colon, the whole text is the host.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
        if (host.empty() || !isAlnum(host.front()) || !allOf(host, isHostChar)) {
            return false;
        }
    }
    if (rest.empty()) {
        return true;
    }
    // The colon promises a port: "example.com:" is refused because its port is empty.
    return rest.front() == ':' && isWellFormedPort(rest.substr(1));
}

UrlDecision decideWeb(std::string_view url, std::string_view afterSlashes) {
    // The authority ends at the first of these characters, or at the end of the text:
    // "example.com:80/a" gives "example.com:80".
    const auto end = afterSlashes.find_first_of("/?#");
    if (!isWellFormedAuthority(afterSlashes.substr(0, end))) {
        return refuse("no well-formed host");
    }
    // Decoding serves only as a check here; the accepted target is the URL exactly as it was
    // given.
    if (end != std::string_view::npos && !percentDecode(afterSlashes.substr(end))) {
        return refuse("malformed percent escape");
    }
    return accept(std::string(url));
}

UrlDecision decideStore(std::string_view afterSlashes) {
    constexpr std::string_view kDetails = "details?id=";
    constexpr std::string_view kSearch = "search?q=";
    if (afterSlashes.starts_with(kDetails)) {
        const auto id = afterSlashes.substr(kDetails.size());
        auto isIdChar = [](char c) { return isAlnum(c) || c == '_' || c == '.'; };
        if (id.empty() || !std::all_of(id.begin(), id.end(), isIdChar)) {
            return refuse("store id must be letters, digits, '_' and '.'");
        }
        return accept(std::string(kStoreDetails) + std::string(id));
    }
    if (afterSlashes.starts_with(kSearch)) {
        const auto query = afterSlashes.substr(kSearch.size());
        // Looks at the raw text, so an escaped "%26" is allowed and stays part of the query, while
        // a bare '&' would start another parameter.
        if (query.find_first_of("&#") != std::string_view::npos) {
            return refuse("store search takes only a query");
        }
        const auto decoded = percentDecode(query);
        if (!decoded || decoded->empty()) {
            return refuse("store search query is empty or malformed");
        }
        // Decoding and encoding again gives one uniform spelling: "%7e" comes out as "~", and
        // "%26" is again "%26", so it cannot split the query.
        return accept(std::string(kStoreSearch) + percentEncode(*decoded));
    }
    return refuse("unknown store link");
}

// For log lines: the URL may carry bytes that would break a line or a terminal.
std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (isVisibleAscii(c) || c == ' ') {
            out.push_back(c);
        } else {
            // Holds the backslash, the 'x', two digits and the terminating null; a newline is
            // written as \x0A.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
            out += escape;
        }
    }
    return out;
}

}  // namespace

UrlDecision decideUrl(std::string_view url) {
    if (!allOf(url, isVisibleAscii)) {
        return refuse("control character, space or non-ASCII byte");
    }
    const auto colon = url.find(':');
    // The order matters: an empty URL has no colon and stops at the first test, before front() is
    // called on it.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url.front())) {
        return refuse("no scheme");
    }
    std::string scheme;
    // Lowercased for the comparison only, so "HTTPS" is accepted too and a web target keeps its
    // own spelling.
    std::transform(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon),
                   std::back_inserter(scheme), lower);
    const auto rest = url.substr(colon + 1);
    if (scheme != "http" && scheme != "https" && scheme != "market") {
        return refuse("scheme \"" + scheme + "\" is not allowed");
    }
    if (!rest.starts_with("//")) {
        return refuse("no \"//\" after the scheme");
    }
    const auto afterSlashes = rest.substr(2);
    return scheme == "market" ? decideStore(afterSlashes) : decideWeb(url, afterSlashes);
}

UrlOpener& UrlOpener::getInstance() {
    static UrlOpener instance;
    return instance;
}

UrlOpener::~UrlOpener() {
    // Does not wait: a launcher that is still running is left running.
    reapFinishedLaunchers();
}

bool UrlOpener::open(const std::string& url) {
    // The observer hears of each request before it is judged, so it also sees URLs that are then
    // refused or not launched.
    if (observer_) {
        observer_(url);
    }
    reapFinishedLaunchers();
    const UrlDecision decision = decideUrl(url);
    if (!decision.accepted) {
        logEvent("url.refused", "refused to open \"" + printable(url) + "\": " + decision.reason);
        return false;
    }
    // Tested before the handler, so switching launching off silences both ways of opening. The
    // result is still true, because the URL itself was acceptable.
    if (!launchEnabled_) {
        log("opening URLs is off; not opening " + decision.target);
        return true;
    }
    if (handler_) {
        return handler_(decision.target);
    }
    return launch(decision.target);
}

void UrlOpener::setObserver(Observer observer) {
    observer_ = std::move(observer);
}

void UrlOpener::setLaunchEnabled(bool enabled) {
    launchEnabled_ = enabled;
}

void UrlOpener::setLauncher(std::string program) {
    launcher_ = std::move(program);
}

void UrlOpener::setHandler(Handler handler) {
    handler_ = std::move(handler);
}

// Returns true once the launcher process has started, which says nothing about whether it managed
// to open the URL.
bool UrlOpener::launch(const std::string& target) {
#if defined(__EMSCRIPTEN__)
    // A page starts no programs; the browser build opens tabs through its handler.
    logEvent("url.launch_failed", "no launcher in the browser for " + target);
    return false;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The launcher must not read the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The argument array needs writable char pointers, so both strings are copied. The target
    // travels as one argument with no shell in between, so its characters aren't interpreted by
    // one.
    std::string program = launcher_;
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Finds the program through PATH and returns the error number itself instead of setting errno.
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        logEvent("url.launch_failed", "cannot run " + launcher_ + ": " + std::strerror(error));
        return false;
    }
    launchers_.push_back(pid);
    return true;
#endif
}

// Launchers hand the URL on and exit soon; reaping them here keeps no zombies around.
void UrlOpener::reapFinishedLaunchers() {
    // waitpid() with WNOHANG gives 0 while a launcher still runs, and only then is it kept. Its
    // own id means it has been reaped; -1 means there is nothing left to wait for.
    std::erase_if(launchers_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
