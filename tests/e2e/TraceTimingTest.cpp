#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RunnerProcess.h"

namespace e2e {
namespace {

// Under the simulated 50 px banner a scene point (x, y) shows at (x, y * 590 / 640).
constexpr double kSqueeze = 590.0 / 640.0;

// Launch, play, next in the selection, the card, the phone, next in the card.
std::string script() {
    auto tap = [](double at, double x, double sceneY) {
        return std::to_string(at) + " tap " + std::to_string(x) + " " +
               std::to_string(sceneY * kSqueeze) + "\n";
    };
    return "10 tap 834 145\n" + tap(14, 880, 60) + tap(20, 97, 185.5) + tap(23.5, 108, 439) +
           tap(31.5, 170, 560) + "32.5 quit\n";
}

// The first frame at or after `from` where the trace has an event `ev` whose `key` is
// `value`; -1 when there is none.
int firstFrame(const RunnerProcess& runner, const char* ev, const char* key,
               const std::string& value, int from) {
    for (json_t* event : runner.events(ev)) {
        const int frame = frameAt(timeOf(event));
        if (frame >= from && stringMember(event, key) == value) {
            return frame;
        }
    }
    return -1;
}

struct Timing {
    const char* name;
    // The cause: a trace event, or (ev null) the script's touch at frame `causeFrame`.
    const char* causeEv;
    const char* causeKey;
    const char* causeValue;
    int causeFrame;  // earliest frame of the cause
    const char* effectEv;
    const char* effectKey;
    const char* effectValue;
    double waitSeconds;
};

// In the trace, each wait ends in the first frame at or past its length after its cause:
// launch, a tap's lift, a touch-down and an update alike.
TEST(TraceTiming, EveryWaitEndsItsLengthAfterItsCause) {
    RunnerProcess runner;
    ASSERT_EQ(runner.run(script()), 0) << runner.standardError();

    const Timing timings[] = {
        {"policy to splash", "log", "text", "policy", 0, "scene", "name", "Splash", 0.4},
        {"play to selection", "effect", "path", "sounds/Selection.mp3", 300, "scene", "name",
         "GamePlaySceneSelection", 1.0},
        {"selection squash", "effect", "path", "sounds/Selection.mp3", 420, "scene", "name",
         "GamePlaySceneBabyT1", 0.45},
        {"phone tap to the card's coins", nullptr, nullptr, nullptr, 705, "effect", "path",
         "coins/sounds/coins.mp3", 5.0},
        {"activity leave delay", "effect", "path", "sounds/Selection.mp3", 945, "scene", "name",
         "GamePlaySceneEating", 0.25},
    };
    for (const Timing& t : timings) {
        SCOPED_TRACE(t.name);
        const int cause =
            t.causeEv ? firstFrame(runner, t.causeEv, t.causeKey, t.causeValue, t.causeFrame)
                      : t.causeFrame;
        ASSERT_GE(cause, 0);
        const int effect = firstFrame(runner, t.effectEv, t.effectKey, t.effectValue, cause);
        ASSERT_GE(effect, 0);
        EXPECT_EQ(effect - cause, static_cast<int>(std::ceil(t.waitSeconds * 30 - 1e-6)));
    }
}

}  // namespace
}  // namespace e2e
