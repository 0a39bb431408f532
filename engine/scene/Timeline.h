#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class Node;

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible };
// How a key's value goes over to the next key's.
enum class TimelineEase { Linear, EaseIn, EaseOut, EaseInOut, Step };

// Values of every property fit a Vec2: scalars use x, visibility is 0 or 1 in x.
struct TimelineKey {
    float frame = 0;
    Vec2 value;
    TimelineEase ease = TimelineEase::Linear;
};

// One property of one node over time. Keys are kept sorted by frame.
struct TimelineTrack {
    std::string node;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys;

    // The first key's value before it, the last key's after it, the earlier key's ease
    // in between; visibility always steps. Needs at least one key.
    Vec2 valueAt(float frame) const;
};

// A named frame range, both ends included.
struct TimelineAnimation {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineData {
    float fps = 60;
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineTrack> tracks;
};

// Plays a layout's key frames on the node tree it runs on. Run it on the layout's root
// (node->runAction); it stays on the node until stopped, playing or resting on a frame.
// Track nodes are found by name, depth-first from the root, when it starts; a node
// removed later is skipped.
//
// Like every action it is destroyed when its node's actions are stopped (stopAllActions,
// cleanup). Code that may call it after such a stop finds it again with
// ActionTimeline::find(root), which answers null once it is gone.
class ActionTimeline : public Action {
  public:
    // Every timeline carries this action tag.
    static constexpr int kTag = 0x71AE;

    static std::unique_ptr<ActionTimeline> create(TimelineData data);
    explicit ActionTimeline(TimelineData data);
    // The timeline running on `root`, or null.
    static ActionTimeline* find(const Node& root);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    // Plays the named animation from its first frame, once (resting on its last frame)
    // or looping (one round takes (end - start) / fps seconds). False and a log line
    // ("layout.unknown_animation") when there is no such animation.
    bool play(std::string_view name, bool loop);
    bool isAnimationInfoExists(std::string_view name) const;
    // Applies the frame and rests there.
    void gotoFrameAndPause(int frame);
    // Plays from `frame` to the timeline's last frame.
    void gotoFrameAndPlay(int frame, bool loop = false);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void pause() { playing_ = false; }
    void resume();
    bool isPlaying() const { return playing_; }

    int getCurrentFrame() const;
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    // The last frame of any animation or key.
    int getDuration() const;
    float getFps() const { return data_.fps; }

    // Called whenever playing reaches the end of its range (every round when looping).
    void setLastFrameCallFunc(std::function<void()> callback) {
        lastFrameCallback_ = std::move(callback);
    }
    // Called when the named animation reaches its end, after the last-frame call.
    void setAnimationEndCallFunc(std::string name, std::function<void()> callback);

    const TimelineData& getData() const { return data_; }

  private:
    struct Binding {
        const TimelineTrack* track;
        std::weak_ptr<Node> node;
    };

    void bind();
    void apply(double frame);
    void reachedEnd();

    TimelineData data_;
    std::vector<Binding> bindings_;
    std::unordered_map<std::string, std::function<void()>> endCallbacks_;
    std::function<void()> lastFrameCallback_;
    std::string animation_;  // name of what plays, "" for a plain frame range
    double position_ = 0;    // in frames
    int start_ = 0;
    int end_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool bound_ = false;
};

}  // namespace engine
