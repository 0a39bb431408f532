/*
 * Gives director tests a clean, frame-stepped singleton and a record of what scenes go through.
 * Probe scenes append their lifecycle calls to the fixture's journal, frames() drives the
 * director's main loop a set number of times, and take() hands over what was written since the
 * last call. The director is shared by the whole process, so the fixture resets it before and
 * after a test and puts back the 1/60 s interval.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {

using Journal = std::vector<std::string>;

// A scene that writes its lifecycle calls into a journal as "name:call".
class ProbeScene : public Scene {
  public:
    ProbeScene(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}

    // The entry is written before the base call, so it precedes anything the base call sets off.
    void onEnter() override {
        note("enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("leaving");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }

  private:
    void note(const std::string& call) { journal_->push_back(name_ + ":" + call); }

    std::string name_;
    // Not owned. The journal must outlive the scene, which may stay with the director until the
    // reset in TearDown.
    Journal* journal_;
};

// Counts the frames it was stepped in; never finishes.
class FrameCounter : public Action {
  public:
    explicit FrameCounter(int* frames) : frames_(frames) {}
    void step(float /*dt*/) override { ++*frames_; }
    bool isDone() const override { return false; }

  private:
    int* frames_;
};

// Frame-stepped director with an interval that adds up exactly in binary.
class DirectorTest : public ::testing::Test {
  protected:
    // At 0.125 s a step, 1 s is exactly 8 steps, so tests can name the very step in which
    // something ends.
    static constexpr double kInterval = 0.125;

    void SetUp() override {
        director().reset();
        director().setClockMode(Director::ClockMode::FrameStepped);
        director().setAnimationInterval(kInterval);
    }
    void TearDown() override {
        // Hooks hold pointers to counters that are locals of the finished test, so they have to be
        // gone before another frame runs.
        for (int id : hooks_) {
            director().removeFrameStartHook(id);
        }
        director().reset();
        director().setClockMode(Director::ClockMode::FrameStepped);
        director().setAnimationInterval(1.0 / 60);
    }

    static Director& director() { return *Director::getInstance(); }

    std::shared_ptr<ProbeScene> probe(const std::string& name) {
        return makeNode<ProbeScene>(name, &journal);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director().mainLoop();
        }
    }
    Journal take() {
        Journal out;
        out.swap(journal);
        return out;
    }

    // Counts the frames that advance; removed again after the test.
    void countFrameStarts(int* count) {
        hooks_.push_back(director().addFrameStartHook([count] { ++*count; }));
    }

    Journal journal;

  private:
    std::vector<int> hooks_;
};

}  // namespace engine::test
