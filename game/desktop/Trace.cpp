/*
 * Builds trace events as JSON objects and writes each as one line of a file shared by the process.
 * A caller fills a TraceEvent through its chained setters and passes it to Trace::write, which
 * takes the object out, stamps the published run time on it, turns it into text and appends it.
 * One mutex guards the file handle, while the time is atomic and needs no lock.
 */
#include "game/desktop/Trace.h"

#include <cmath>
#include <cstdlib>

namespace desktop {

TraceEvent::TraceEvent(std::string_view ev) : object_(json_object()) {
    // Holds first place for the time: write replaces the value later, and a replaced key keeps its
    // position.
    json_object_set_new(object_, "t", json_null());
    json_object_set_new(object_, "ev", json_stringn(ev.data(), ev.size()));
}

TraceEvent::~TraceEvent() {
    json_decref(object_);
}

TraceEvent& TraceEvent::str(const char* key, std::string_view value) {
    // Invalid UTF-8 (a file name, outside text) must not make the line vanish.
    json_t* s = json_stringn(value.data(), value.size());
    json_object_set_new(object_, key, s ? s : json_string("(invalid utf-8)"));
    return *this;
}

TraceEvent& TraceEvent::integer(const char* key, long long value) {
    json_object_set_new(object_, key, json_integer(value));
    return *this;
}

TraceEvent& TraceEvent::real(const char* key, double value) {
    json_object_set_new(object_, key, std::isfinite(value) ? json_real(value) : json_null());
    return *this;
}

TraceEvent& TraceEvent::boolean(const char* key, bool value) {
    json_object_set_new(object_, key, json_boolean(value));
    return *this;
}

TraceEvent& TraceEvent::json(const char* key, json_t* value) {
    json_object_set_new(object_, key, value ? value : json_null());
    return *this;
}

// The caller owns the returned object. A fresh empty one takes its place so the destructor still
// has something to release, which means an event can be written only once with its fields.
json_t* TraceEvent::release() {
    json_t* object = object_;
    object_ = json_object();
    return object;
}

Trace& Trace::instance() {
    static Trace trace;
    return trace;
}

bool Trace::open(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fclose(file_);
    }
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Trace::close() {
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool Trace::isOpen() const {
    std::lock_guard lock(mutex_);
    return file_ != nullptr;
}

void Trace::write(TraceEvent& event) {
    json_t* object = event.release();
    // Milliseconds are enough to read a trace and keep lines short.
    double t = std::round(time_.load() * 1000.0) / 1000.0;
    // 12.34567 s becomes 12345.67, then 12346, and is written as 12.346.
    json_object_set_new(object, "t", json_real(t));
    char* text = json_dumps(object, JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(10));
    json_decref(object);
    if (!text) {
        return;
    }
    {
        // Only the output is locked; the text is made before, so threads wait for each other only
        // while a line is written out.
        std::lock_guard lock(mutex_);
        if (file_) {
            std::fputs(text, file_);
            std::fputc('\n', file_);
            std::fflush(file_);
        }
    }
    // json_dumps allocates the text and leaves it to the caller to free.
    std::free(text);
}

}  // namespace desktop
