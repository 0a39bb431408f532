#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "DirectorFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace engine::test {
namespace {

// Whatever starts a wait: every moment of a frame a game reacts at.
enum class Cause {
    Launch,     // the first scene's entry
    Touch,      // input between two steps
    Timer,      // a timer's call inside a step
    Action,     // an action's call inside a step
    Answer,     // a frame-start hook, where network and capture answers are handed over
    FadeEnded,  // a scene's entry once its fade has ended, inside a step
};

enum class Wait { Delay, Timer, Fade };

const char* name(Cause cause) {
    switch (cause) {
        case Cause::Launch:
            return "Launch";
        case Cause::Touch:
            return "Touch";
        case Cause::Timer:
            return "Timer";
        case Cause::Action:
            return "Action";
        case Cause::Answer:
            return "Answer";
        case Cause::FadeEnded:
            return "FadeEnded";
    }
    return "";
}

const char* name(Wait wait) {
    switch (wait) {
        case Wait::Delay:
            return "Delay";
        case Wait::Timer:
            return "Timer";
        case Wait::Fade:
            return "Fade";
    }
    return "";
}

// Calls `entered` once its entry (and any fade into it) has finished.
class EnteredScene : public Scene {
  public:
    explicit EnteredScene(std::function<void(Scene&)> entered) : entered_(std::move(entered)) {}
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        entered_(*this);
    }

  private:
    std::function<void(Scene&)> entered_;
};

struct Moment {
    double time = -1;
    std::uint64_t frame = 0;
};

using Row = std::tuple<Cause, Wait, float>;

class GameTimeTest : public DirectorTest, public ::testing::WithParamInterface<Row> {
  protected:
    void TearDown() override {
        if (hook_) {
            director().removeFrameStartHook(hook_);
        }
        DirectorTest::TearDown();
    }

    static Moment now() { return {director().getTotalTime(), director().getTotalFrames()}; }

    void startWait(Scene& scene) {
        if (started_.time >= 0) {
            return;
        }
        started_ = now();
        auto ended = [this] {
            if (ended_.time < 0) {
                ended_ = now();
            }
        };
        switch (std::get<Wait>(GetParam())) {
            case Wait::Delay:
                scene.runAction(
                    Sequence::create(DelayTime::create(seconds()), CallFunc::create(ended)));
                break;
            case Wait::Timer:
                scene.scheduleOnce([ended](float) { ended(); }, "wait", seconds());
                break;
            case Wait::Fade:
                director().replaceScene(makeNode<EnteredScene>([ended](Scene&) { ended(); }),
                                        seconds());
                break;
        }
    }

    // Runs the cause of this row; the wait starts from inside it.
    void cause() {
        constexpr float kBefore = 0.25f;  // two steps of play before an in-game cause
        switch (std::get<Cause>(GetParam())) {
            case Cause::Launch:
                director().runWithScene(
                    makeNode<EnteredScene>([this](Scene& scene) { startWait(scene); }));
                break;
            case Cause::Touch: {
                Scene* scene = runPlainScene();
                auto listener = EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [this, scene](Touch*, Event*) {
                    startWait(*scene);
                    return true;
                };
                director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
                frames(2);
                director().getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Began,
                                                               1, {10, 10});
                break;
            }
            case Cause::Timer: {
                Scene* scene = runPlainScene();
                scene->scheduleOnce([this, scene](float) { startWait(*scene); }, "cause", kBefore);
                break;
            }
            case Cause::Action: {
                Scene* scene = runPlainScene();
                scene->runAction(
                    Sequence::create(DelayTime::create(kBefore),
                                     CallFunc::create([this, scene] { startWait(*scene); })));
                break;
            }
            case Cause::Answer: {
                Scene* scene = runPlainScene();
                hook_ = director().addFrameStartHook([this, scene] {
                    if (director().getTotalFrames() == 2) {
                        startWait(*scene);
                    }
                });
                break;
            }
            case Cause::FadeEnded:
                runPlainScene();
                director().replaceScene(
                    makeNode<EnteredScene>([this](Scene& scene) { startWait(scene); }), kBefore);
                break;
        }
    }

    Scene* runPlainScene() {
        auto scene = Scene::create();
        Scene* raw = scene.get();
        director().runWithScene(std::move(scene));
        return raw;
    }

    float seconds() const { return std::get<float>(GetParam()); }

    Moment started_;
    Moment ended_;
    int hook_ = 0;
};

// A wait of d started at any moment ends in the first step that reaches d after it: never
// a step early, never a step late.
TEST_P(GameTimeTest, AWaitEndsInTheFirstStepAtOrPastItsLengthAfterItsCause) {
    cause();
    for (int frame = 0; frame < 40 && ended_.time < 0; ++frame) {
        frames(1);
    }
    ASSERT_GE(started_.time, 0) << "the cause never came";
    ASSERT_GE(ended_.time, 0) << "the wait never ended";
    const auto steps = static_cast<std::uint64_t>(std::ceil(seconds() / kInterval));
    EXPECT_EQ(ended_.frame - started_.frame, steps);
    EXPECT_DOUBLE_EQ(ended_.time - started_.time, static_cast<double>(steps) * kInterval);
    // The clock reads whole steps, so the moment of the cause is one too.
    EXPECT_DOUBLE_EQ(started_.time, static_cast<double>(started_.frame) * kInterval);
}

INSTANTIATE_TEST_SUITE_P(
    CauseAndWait, GameTimeTest,
    ::testing::Combine(::testing::Values(Cause::Launch, Cause::Touch, Cause::Timer, Cause::Action,
                                         Cause::Answer, Cause::FadeEnded),
                       ::testing::Values(Wait::Delay, Wait::Timer, Wait::Fade),
                       // A whole number of steps, and one that ends between two steps.
                       ::testing::Values(0.5f, 0.3f)),
    [](const ::testing::TestParamInfo<Row>& row) {
        const int ms = static_cast<int>(std::lround(std::get<float>(row.param) * 1000));
        return std::string(name(std::get<Cause>(row.param))) + "_" +
               name(std::get<Wait>(row.param)) + "_" + std::to_string(ms) + "ms";
    });

}  // namespace
}  // namespace engine::test
