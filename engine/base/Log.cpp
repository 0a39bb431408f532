/*
 * Sends each log line to stderr and to the registered sinks. log and logEvent both build a record
 * and hand it to emit, and an empty code is what marks a plain line. One mutex guards the sink
 * list and both stderr switches.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer sink.
    int nextId = 1;
    bool toStderr = true;
    bool verbose = false;
};

LogState& state() {
    // Built on first use, so logging also works while other globals are still being constructed.
    static LogState s;
    return s;
}

void emit(LogRecord record) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr && (s.verbose || !record.code.empty())) {
        if (record.code.empty()) {
            std::fprintf(stderr, "%s\n", record.text.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s\n", record.code.c_str(), record.text.c_str());
        }
    }
    // Sinks run with the mutex held, so a sink must not log or add or remove sinks itself:
    // std::mutex cannot be locked twice by one thread. They get every line, whatever the stderr
    // switches say.
    for (auto& [id, sink] : s.sinks) {
        sink(record);
    }
}

}  // namespace

void log(std::string_view text) {
    emit({std::string(), std::string(text)});
}

void logEvent(std::string_view code, std::string_view text) {
    emit({std::string(code), std::string(text)});
}

int addLogSink(LogSink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeLogSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void setLogToStderr(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void setVerboseStderr(bool verbose) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

}  // namespace engine
