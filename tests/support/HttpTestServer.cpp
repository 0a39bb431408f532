/*
 * Answers HTTP requests on the loopback address from a table of scripted answers and records what
 * was asked. One thread accepts connections and starts a thread for each; that thread reads a
 * head, parses it, looks up the answer by path, records the request, sends the answer and repeats
 * while the connection stays open. The answer table, the request list, the connection list and the
 * stop flag are shared under one mutex. Stopping sets the flag, wakes the waiting threads through
 * a condition variable and a pipe, then joins the accept thread before the connection threads.
 */
#include "tests/support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace test_support {
namespace {

// Bounds what a client that never finishes its head can make the server buffer. It is tested
// before each receive, so the buffer can pass it by up to one 4096-byte chunk.
constexpr std::size_t kMaxHead = 64 * 1024;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A status without a case still gets a phrase, so the status line keeps its three parts.
std::string reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// send may take just part of the data, so the loop drops what went out and goes on with the rest.
// MSG_NOSIGNAL turns a write to a closed connection into an error here; without it SIGPIPE would
// end the test process.
bool sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Reads one request head ("...\r\n\r\n") out of `buffer`, receiving more as needed.
std::optional<std::string> readHead(int fd, std::string& buffer) {
    for (;;) {
        auto end = buffer.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::string head = buffer.substr(0, end);
            // Bytes after the blank line stay in the buffer: they may be the start of the next
            // request on this connection.
            buffer.erase(0, end + 4);
            return head;
        }
        if (buffer.size() > kMaxHead) {
            return std::nullopt;
        }
        char chunk[4096];
        ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        // Zero means the other side closed, or stop() shut the socket down; a head cut off in the
        // middle is dropped.
        if (got <= 0) {
            return std::nullopt;
        }
        buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

// "GET /a?x=1 HTTP/1.1" has its spaces at 3 and 10, which gives the target "/a?x=1" and the path
// "/a". A request line with fewer than two spaces gives nullopt, which ends the connection.
std::optional<RecordedRequest> parseHead(const std::string& head) {
    RecordedRequest request;
    auto lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    auto firstSpace = requestLine.find(' ');
    auto secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) {
        return std::nullopt;
    }
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    request.path = request.target.substr(0, request.target.find('?'));
    // lineEnd is the break before the next header line; once no further break is found, the
    // current line is the last one and runs to the end of the head.
    while (lineEnd != std::string::npos) {
        auto start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string line =
            head.substr(start, lineEnd == std::string::npos ? lineEnd : lineEnd - start);
        auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        auto value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // Names are stored in lower case because HTTP header names ignore case. When a header is
        // repeated, the last value replaces the earlier ones.
        request.headers[lower(line.substr(0, colon))] = value;
    }
    return request;
}

}  // namespace

HttpAnswer HttpAnswer::ok(std::string body) {
    return withStatus(200, std::move(body));
}

HttpAnswer HttpAnswer::withStatus(int status, std::string body) {
    HttpAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

HttpAnswer HttpAnswer::ofSize(std::size_t bytes) {
    return ok(std::string(bytes, 'x'));
}

HttpAnswer HttpAnswer::redirect(std::string location, int status) {
    // header() returns a reference to the temporary answer; returning by value copies it before
    // the temporary is gone.
    return withStatus(status).header("Location", std::move(location));
}

HttpAnswer HttpAnswer::closeConnection() {
    HttpAnswer answer;
    answer.kind = Kind::CloseAtOnce;
    return answer;
}

HttpAnswer HttpAnswer::raw(std::string bytes) {
    HttpAnswer answer;
    answer.kind = Kind::Raw;
    answer.body = std::move(bytes);
    return answer;
}

HttpAnswer HttpAnswer::neverAnswer() {
    HttpAnswer answer;
    answer.kind = Kind::NeverAnswer;
    return answer;
}

HttpAnswer& HttpAnswer::delayed(std::chrono::milliseconds time) {
    delay = time;
    return *this;
}

HttpAnswer& HttpAnswer::cutShortAfter(std::size_t bytes) {
    cutAfter = bytes;
    return *this;
}

HttpAnswer& HttpAnswer::withoutLength() {
    announceLength = false;
    return *this;
}

// Chunk framing takes the place of Content-Length, so the length is switched off here; answer()
// would prefer the length header if both were set.
HttpAnswer& HttpAnswer::inChunks() {
    announceLength = false;
    chunked = true;
    return *this;
}

HttpAnswer& HttpAnswer::header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpTestServer::HttpTestServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // getsockname writes the port the system chose back into address, which is where port_ comes
    // from.
    if (listenFd_ < 0 || ::bind(listenFd_, generic, length) != 0 || ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, generic, &length) != 0 || ::pipe(wakePipe_) != 0) {
        throw std::runtime_error("HttpTestServer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the loop uses the listening socket and the pipe as soon as it runs.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    // Must come before the pipe is closed: the accept thread polls its read end until stop() has
    // joined it.
    stop();
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

// May be called while the server runs. A second answer for the same path replaces the first, and
// requests already being answered keep their own copy.
void HttpTestServer::serve(const std::string& path, HttpAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string HttpTestServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string HttpTestServer::url(std::string_view path) const {
    return baseUrl() + std::string(path);
}

// Returns a copy, so the caller can read it while connection threads go on recording.
std::vector<RecordedRequest> HttpTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t HttpTestServer::requestCount(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(requests_.begin(), requests_.end(),
                      [path](const RecordedRequest& request) { return request.path == path; }));
}

// A call after the first returns at once, which lets a test stop the server itself and the
// destructor call this again.
void HttpTestServer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
    }
    // Wakes the connection threads that sit in a scripted delay or in an answer that never comes.
    stopped_.notify_all();
    // The accept thread blocks in poll without a timeout, where the condition variable cannot
    // reach it; a byte in the pipe can.
    char wake = 1;
    [[maybe_unused]] auto written = ::write(wakePipe_[1], &wake, 1);
    acceptThread_.join();
    ::close(listenFd_);
    // The accept thread is gone, so nothing adds connections any more; join them without the
    // lock, which their threads may still be waiting for.
    std::list<Connection> connections;
    {
        std::lock_guard lock(mutex_);
        // splice moves the list nodes without moving the Connection objects, to which the running
        // threads still hold references.
        connections.splice(connections.end(), connections_);
    }
    for (Connection& connection : connections) {
        // Wakes a connection blocked in recv; its thread then ends.
        ::shutdown(connection.fd, SHUT_RDWR);
    }
    for (Connection& connection : connections) {
        connection.thread.join();
        ::close(connection.fd);
    }
}

void HttpTestServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN) != 0) {
            return;
        }
        // The close-on-exec flag keeps the socket out of programs started by the test process,
        // where a copy would hold the connection open.
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // Answers go out at once instead of waiting for the client's delayed acknowledgement.
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::lock_guard lock(mutex_);
        // stop() may have set the flag after poll returned; this connection is not in the list
        // yet, so it is closed here.
        if (stopping_) {
            ::close(fd);
            return;
        }
        reapFinished();
        // A list keeps its elements in place as others come and go, so the reference handed to the
        // thread stays valid until its own entry is erased.
        Connection& connection = connections_.emplace_back();
        connection.fd = fd;
        connection.thread = std::thread([this, &connection] { serveConnection(connection); });
    }
}

// The caller holds mutex_. Joining under it cannot deadlock, since a thread sets finished as its
// last step, after its last use of the lock. Connections that end later wait for the next accept
// or for stop().
void HttpTestServer::reapFinished() {
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (it->finished) {
            it->thread.join();
            ::close(it->fd);
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpTestServer::serveConnection(Connection& connection) {
    std::string buffer;
    for (;;) {
        auto head = readHead(connection.fd, buffer);
        auto request = head ? parseHead(*head) : std::nullopt;
        if (!request) {
            break;
        }
        // HTTP/1.1 connections persist unless the client says otherwise, so a missing header
        // counts as keep-alive. The lookup adds an empty "connection" entry when there was none,
        // and it shows up in the recorded request.
        bool clientKeepsAlive = lower(request->headers["connection"]) != "close";
        HttpAnswer scripted = answerFor(request->path);
        {
            std::lock_guard lock(mutex_);
            // Recorded before the answer goes out, so a client that has received its answer
            // already finds the request counted.
            requests_.push_back(std::move(*request));
        }
        if (!answer(connection.fd, scripted, clientKeepsAlive)) {
            break;
        }
    }
    // The file descriptor stays open until the thread is joined, so stop() never shuts down a
    // descriptor number the system has already handed to someone else.
    ::shutdown(connection.fd, SHUT_RDWR);
    connection.finished = true;
}

HttpAnswer HttpTestServer::answerFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = answers_.find(path);
    return found != answers_.end() ? found->second : HttpAnswer::withStatus(404, "not found");
}

// Waiting releases the mutex, so other connections are served meanwhile. A time of zero returns at
// once, with false if the server is already stopping.
bool HttpTestServer::pause(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, time, [this] { return stopping_; });
}

// Returns whether the connection stays open for another request.
bool HttpTestServer::answer(int fd, const HttpAnswer& scripted, bool clientKeepsAlive) {
    if (scripted.kind == HttpAnswer::Kind::NeverAnswer) {
        std::unique_lock lock(mutex_);
        stopped_.wait(lock, [this] { return stopping_; });
        return false;
    }
    // The kind is tested first, so a connection to be closed at once does not wait for the delay.
    if (scripted.kind == HttpAnswer::Kind::CloseAtOnce || !pause(scripted.delay)) {
        return false;
    }
    if (scripted.kind == HttpAnswer::Kind::Raw) {
        sendAll(fd, scripted.body);
        return false;
    }
    bool framed = scripted.announceLength || scripted.chunked;
    // The client can find the end of the body on an open connection just when a length or chunks
    // mark it. Without either, or after a cut, closing the connection is what ends the body.
    bool keepAlive = clientKeepsAlive && framed && !scripted.cutAfter;
    std::string head =
        "HTTP/1.1 " + std::to_string(scripted.status) + " " + reason(scripted.status) + "\r\n";
    for (const auto& [name, value] : scripted.headers) {
        head += name + ": " + value + "\r\n";
    }
    if (scripted.announceLength) {
        head += "Content-Length: " + std::to_string(scripted.body.size()) + "\r\n";
    } else if (scripted.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    }
    head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    std::string_view body = scripted.body;
    // Cut after the length header was written: a body of 10 bytes cut after 4 announces 10, sends
    // 4 and closes. A cut beyond the end sends the whole body but still closes.
    if (scripted.cutAfter) {
        body = body.substr(0, *scripted.cutAfter);
    }
    if (!sendAll(fd, head)) {
        return false;
    }
    if (!scripted.chunked) {
        return sendAll(fd, body) && keepAlive;
    }
    constexpr std::size_t kChunk = 256;
    // Each piece is its size in hexadecimal, the bytes and a line break. A body of 600 bytes goes
    // out as 256, 256 and 88, announced as 100, 100 and 58; an empty body skips the loop and sends
    // just the closing chunk.
    for (std::size_t at = 0; at < body.size(); at += kChunk) {
        auto piece = body.substr(at, kChunk);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        if (!sendAll(fd, size) || !sendAll(fd, piece) || !sendAll(fd, "\r\n")) {
            return false;
        }
    }
    // A cut body never gets its closing chunk.
    return !scripted.cutAfter && sendAll(fd, "0\r\n\r\n") && keepAlive;
}

}  // namespace test_support
