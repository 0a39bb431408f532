#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine::test {

// Collects the log lines written while it lives and keeps them off stderr.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogToStderr(false);
        id_ = engine::addLogSink([this](const LogRecord& record) { records_.push_back(record); });
    }
    ~LogCapture() {
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    long count(const std::string& code) const {
        return std::count_if(records_.begin(), records_.end(),
                             [&](const LogRecord& r) { return r.code == code; });
    }

    // The texts of every line with this code, one a line.
    std::string text(const std::string& code) const {
        std::string joined;
        for (const auto& r : records_) {
            if (r.code == code) {
                joined += r.text + "\n";
            }
        }
        return joined;
    }

  private:
    int id_ = 0;
    std::vector<LogRecord> records_;
};

}  // namespace engine::test
