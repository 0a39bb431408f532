#pragma once

#include <jansson.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace desktop {

// One event of the trace file, built field by field: {"t":..,"ev":..,fields...}.
class TraceEvent {
  public:
    explicit TraceEvent(std::string_view ev);
    ~TraceEvent();
    TraceEvent(const TraceEvent&) = delete;
    TraceEvent& operator=(const TraceEvent&) = delete;

    TraceEvent& str(const char* key, std::string_view value);
    TraceEvent& integer(const char* key, long long value);
    TraceEvent& real(const char* key, double value);
    TraceEvent& boolean(const char* key, bool value);
    // Takes ownership of a JSON value.
    TraceEvent& json(const char* key, json_t* value);

    json_t* release();

  private:
    json_t* object_;
};

// The trace file: one JSON object a line, in the order things happen (docs/trace.md).
// Safe to call from any thread; `t` is the run time the main loop last published.
class Trace {
  public:
    static Trace& instance();

    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    void setTime(double seconds) { time_.store(seconds); }
    double time() const { return time_.load(); }
    void write(TraceEvent& event);
    void write(TraceEvent&& event) { write(event); }

  private:
    Trace() = default;

    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::atomic<double> time_{0};
};

}  // namespace desktop
