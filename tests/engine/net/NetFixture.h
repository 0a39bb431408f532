/*
 * Prepares the network and the log for a test and puts both back afterwards. Log records may come
 * from another thread than the test's, so the collected codes are written and read under one
 * mutex.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/Network.h"
#include "tests/support/HttpTestServer.h"

// A loopback server, a frame-stepped network (deliverPending waits for every answer) and the
// named log events of the test.
class NetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        sink_ = engine::addLogSink([this](const engine::LogRecord& record) {
            std::lock_guard lock(logMutex_);
            if (!record.code.empty()) {
                codes_.push_back(record.code);
            }
        });
        engine::Network::setDeterministic(true);
    }

    void TearDown() override {
        // Comes first, so that no network work is left to log into a sink that refers to this
        // fixture while it is being taken apart.
        engine::Network::shutdown();
        engine::Network::setDeterministic(false);
        engine::Network::setObserver({});
        engine::removeLogSink(sink_);
        engine::setLogToStderr(true);
    }

    std::vector<std::string> logCodes() {
        std::lock_guard lock(logMutex_);
        return codes_;
    }

    test_support::HttpTestServer server;

  private:
    int sink_ = 0;
    std::mutex logMutex_;
    std::vector<std::string> codes_;
};
