#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

// What the server does when a path is asked for.
struct HttpAnswer {
    enum class Kind {
        Respond,
        CloseAtOnce,  // close the connection without sending a byte
        NeverAnswer,  // keep the connection open and silent until the server stops
        Raw,          // send the body as it is, no status line or headers of ours, and close
    };
    Kind kind = Kind::Respond;
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  // before the status line
    // Send only this many bytes of the body, then close; Content-Length still announces all.
    std::optional<std::size_t> cutAfter;
    // false: no Content-Length; the body ends when the connection closes, so the client cannot
    // know the size in advance.
    bool announceLength = true;
    // Chunked transfer encoding: the size is unknown in advance, yet a cut is detectable.
    bool chunked = false;

    static HttpAnswer ok(std::string body);
    static HttpAnswer withStatus(int status, std::string body = {});
    // 200 with a body of `bytes` filler bytes.
    static HttpAnswer ofSize(std::size_t bytes);
    static HttpAnswer redirect(std::string location, int status = 302);
    static HttpAnswer closeConnection();
    // Bytes that need not be HTTP at all.
    static HttpAnswer raw(std::string bytes);
    static HttpAnswer neverAnswer();

    HttpAnswer& delayed(std::chrono::milliseconds time);
    HttpAnswer& cutShortAfter(std::size_t bytes);
    HttpAnswer& withoutLength();
    HttpAnswer& inChunks();
    HttpAnswer& header(std::string name, std::string value);
};

struct RecordedRequest {
    std::string method;
    std::string target;                          // as sent: path and query
    std::string path;                            // without the query
    std::map<std::string, std::string> headers;  // names in lower case
};

// A real HTTP/1.1 server on 127.0.0.1 and a free port, for tests that talk to the network.
// Paths without a scripted answer get 404. Keep-alive is honoured. Stops when destroyed.
class HttpTestServer {
  public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    void serve(const std::string& path, HttpAnswer answer);

    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"
    std::string url(std::string_view path) const;

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount(std::string_view path) const;

    // Closes the listening socket and every connection; later connects are refused.
    void stop();

  private:
    struct Connection {
        int fd;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    void acceptLoop();
    void serveConnection(Connection& connection);
    bool answer(int fd, const HttpAnswer& answer, bool clientKeepsAlive);
    HttpAnswer answerFor(const std::string& path) const;
    // Waits for `time` or until stop(); false when stopped.
    bool pause(std::chrono::milliseconds time);
    void reapFinished();

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, HttpAnswer> answers_;
    std::vector<RecordedRequest> requests_;
    std::list<Connection> connections_;
};

}  // namespace test_support
