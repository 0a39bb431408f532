/*
 * Plays key-frame tracks on a node tree. The constructor puts the data into the shape that later
 * code relies on, and starting on a target binds each track to a node. After that, both the
 * per-tick step and the frame jumps move one shared position and hand it to apply(), which samples
 * each bound track and writes the result to its node. Playback works on a range with a start, an
 * end and a loop flag. Call-backs run only when a step reaches the end of that range, after the
 * nodes have been updated.
 */
#include "engine/scene/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeSearch.h"

namespace engine {

namespace {

// Steps of dt * fps add up float error; a frame this close to the end counts as the end.
constexpr double kFrameTolerance = 1e-3;

// Maps linear progress t in 0..1 to eased progress. Ease-in at 0.5 gives 0.125 and ease-out gives
// 0.875.
float eased(TimelineEase ease, float t) {
    switch (ease) {
        case TimelineEase::Linear:
            return t;
        case TimelineEase::EaseIn:
            return t * t * t;
        case TimelineEase::EaseOut: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        // The two halves meet at 0.5: t = 0.25 gives 4 * 0.015625 = 0.0625, and t = 0.75 gives u =
        // 0.5 and 1 - 0.125 / 2 = 0.9375.
        case TimelineEase::EaseInOut: {
            if (t < 0.5F) {
                return 4 * t * t * t;
            }
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        // Zero progress holds the earlier key's value until the frame reaches the next key.
        case TimelineEase::Step:
            return 0;
    }
    return t;
}

}  // namespace

Vec2 TimelineTrack::valueAt(float frame) const {
    if (keys.empty()) {
        return {};
    }
    // The last key at or before the frame.
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](float f, const TimelineKey& k) { return f < k.frame; });
    if (after == keys.begin()) {
        return keys.front().value;
    }
    if (after == keys.end()) {
        return keys.back().value;
    }
    const TimelineKey& from = *(after - 1);
    const TimelineKey& to = *after;
    // Checked before easing, so a blend never yields a value between 0 and 1, which apply() would
    // show as visible.
    if (property == TimelineProperty::Visible) {
        return from.value;
    }
    // The divisor is above zero because upper_bound puts `to` strictly after the frame and `from`
    // at or before it. With keys 0 at frame 10 and 100 at frame 20, frame 15 gives t = 0.5: 50
    // when linear, 12.5 with ease-in.
    const float t = eased(from.ease, (frame - from.frame) / (to.frame - from.frame));
    return from.value + (to.value - from.value) * t;
}

std::unique_ptr<ActionTimeline> ActionTimeline::create(TimelineData data) {
    return std::make_unique<ActionTimeline>(std::move(data));
}

ActionTimeline* ActionTimeline::find(const Node& root) {
    return dynamic_cast<ActionTimeline*>(root.getActionByTag(kTag));
}

ActionTimeline::ActionTimeline(TimelineData data) : data_(std::move(data)) {
    setTag(kTag);
    // valueAt() does a binary search, so the keys must be in order. The stable sort keeps the
    // listed order of keys sharing a frame: the last of them holds from that frame on, which makes
    // an instant jump possible.
    for (auto& track : data_.tracks) {
        std::stable_sort(
            track.keys.begin(), track.keys.end(),
            [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    }
    // Must come before getDuration(), which reads the last key of each track without checking for
    // one.
    std::erase_if(data_.tracks, [](const TimelineTrack& t) { return t.keys.empty(); });
    // Written as a negation so that NaN is replaced too, along with zero and negative rates.
    if (!(data_.fps > 0)) {
        data_.fps = 60;
    }
    // Makes the whole timeline the starting range, so resume() can play before any range was
    // chosen.
    end_ = getDuration();
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Cleared first, so that apply() does nothing if bind() finds no target.
    bound_ = false;
    bind();
    // A frame chosen before the timeline ran on its node shows now.
    apply(position_);
}

// Bindings point into data_.tracks, so that vector must not change once they are made. Nodes are
// held weakly and can go away while the timeline still runs.
void ActionTimeline::bind() {
    bindings_.clear();
    if (!target_) {
        return;
    }
    for (const auto& track : data_.tracks) {
        Node* node =
            target_->getName() == track.node ? target_ : findChildByName(*target_, track.node);
        if (!node) {
            logEvent("layout.bad_member",
                     "timeline track names node \"" + track.node + "\", which is not in the tree");
            continue;
        }
        bindings_.push_back({&track, node->weak()});
    }
    bound_ = true;
}

void ActionTimeline::apply(double frame) {
    // Before the start a frame jump only records the position; startWithTarget() applies it later.
    if (!bound_) {
        return;
    }
    const auto f = static_cast<float>(frame);
    for (const auto& binding : bindings_) {
        auto node = binding.node.lock();
        if (!node) {
            continue;
        }
        const Vec2 v = binding.track->valueAt(f);
        switch (binding.track->property) {
            case TimelineProperty::Position:
                node->setPosition(v);
                break;
            case TimelineProperty::Scale:
                node->setScale(v.x, v.y);
                break;
            case TimelineProperty::Rotation:
                node->setRotation(v.x);
                break;
            case TimelineProperty::Opacity:
                // Clamped before rounding because a value outside 0..255 would wrap in the 8-bit
                // cast.
                node->setOpacity(
                    static_cast<std::uint8_t>(std::lround(std::clamp(v.x, 0.0F, 255.0F))));
                break;
            case TimelineProperty::Visible:
                node->setVisible(v.x != 0);
                break;
        }
    }
}

bool ActionTimeline::isAnimationInfoExists(std::string_view name) const {
    return std::any_of(data_.animations.begin(), data_.animations.end(),
                       [name](const TimelineAnimation& a) { return a.name == name; });
}

bool ActionTimeline::play(std::string_view name, bool loop) {
    auto it = std::find_if(data_.animations.begin(), data_.animations.end(),
                           [name](const TimelineAnimation& a) { return a.name == name; });
    if (it == data_.animations.end()) {
        logEvent("layout.unknown_animation",
                 "the timeline has no animation \"" + std::string(name) + "\"");
        return false;
    }
    gotoFrameAndPlay(it->start, it->end, loop);
    // Set after the jump, because gotoFrameAndPlay() clears the name.
    animation_ = it->name;
    return true;
}

// Leaves the range and the loop flag as they were, so a later resume() goes on from this frame to
// the old end.
void ActionTimeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    animation_.clear();
    position_ = frame;
    apply(position_);
}

void ActionTimeline::gotoFrameAndPlay(int frame, bool loop) {
    gotoFrameAndPlay(frame, getDuration(), loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    // Reversed bounds are swapped, so a range given as 30 to 10 plays forward from 10.
    start_ = std::min(startFrame, endFrame);
    end_ = std::max(startFrame, endFrame);
    loop_ = loop;
    animation_.clear();
    position_ = start_;
    playing_ = true;
    apply(position_);
}

void ActionTimeline::resume() {
    // A range that has played out stays at rest; it takes a new play or jump to run it again.
    if (position_ < end_) {
        playing_ = true;
    }
}

int ActionTimeline::getCurrentFrame() const {
    // The tolerance keeps float error from showing the frame before: 29.9995 reads as 30, not 29.
    return static_cast<int>(std::floor(position_ + kFrameTolerance));
}

int ActionTimeline::getDuration() const {
    float last = 0;
    for (const auto& a : data_.animations) {
        last = std::max(last, static_cast<float>(a.end));
    }
    for (const auto& t : data_.tracks) {
        last = std::max(last, t.keys.back().frame);
    }
    // Rounded up so that a key on a fractional frame is still inside the range: a last key at 12.5
    // gives 13.
    return static_cast<int>(std::ceil(last));
}

void ActionTimeline::setAnimationEndCallFunc(std::string name, std::function<void()> callback) {
    endCallbacks_[std::move(name)] = std::move(callback);
}

void ActionTimeline::step(float dt) {
    if (!playing_ || dt <= 0) {
        return;
    }
    position_ += static_cast<double>(dt) * data_.fps;
    if (position_ + kFrameTolerance < end_) {
        apply(position_);
        return;
    }
    const double length = end_ - start_;
    if (loop_ && length > 0) {
        // The tolerance lets a position just short of the end get here, which would make the
        // overshoot negative.
        const double over = std::max(0.0, position_ - end_);
        // Carries the overshoot into the next round to keep the loop's timing. For the range 10 to
        // 40, position 41.5 goes to 11.5. A step longer than several rounds still lands inside the
        // range, but reports the end once.
        position_ = start_ + std::fmod(over, length);
    } else {
        position_ = end_;
        playing_ = false;
    }
    apply(position_);
    reachedEnd();
}

void ActionTimeline::reachedEnd() {
    // Call-backs may start another animation, so the name is taken first.
    const std::string finished = animation_;
    if (lastFrameCallback_) {
        // Called through a copy, since the call-back may set a new one and so replace the function
        // while it runs.
        auto callback = lastFrameCallback_;
        callback();
    }
    if (!finished.empty()) {
        auto it = endCallbacks_.find(finished);
        if (it != endCallbacks_.end()) {
            auto callback = it->second;
            callback();
        }
    }
}

}  // namespace engine
