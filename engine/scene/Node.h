#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Action;
class Renderer;

// A node of the scene graph. A parent owns its children (shared ownership, so that
// weak references from timers, network answers and bridge callbacks can find a node
// gone instead of dangling). Scene code keeps plain `Node*` fields to nodes it added.
//
// Rotation and skew are in degrees, clockwise positive. Opacity does not cascade to
// children; visibility does.
class Node : public std::enable_shared_from_this<Node> {
  public:
    static constexpr int kInvalidTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create();
    // Set-up run once right after construction; false means the node is unusable.
    virtual bool init() { return true; }

    // --- geometry
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their bottom-left corner at their position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // Uniform scale; with different x and y scales this is the x scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // --- look
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // --- identity and order
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Nodes with a higher global z order are drawn after all nodes with a lower one.
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZ_; }

    // --- tree
    Node* addChild(std::shared_ptr<Node> child);
    Node* addChild(std::shared_ptr<Node> child, int localZ);
    Node* addChild(std::shared_ptr<Node> child, int localZ, int tag);
    Node* addChild(std::shared_ptr<Node> child, int localZ, std::string name);
    // Detaches and, with cleanup, stops the child's actions and timers. The child is
    // destroyed unless someone else holds it.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    // Children in drawing order: local z, ties in insertion order.
    const std::vector<std::shared_ptr<Node>>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    std::weak_ptr<Node> weak() { return weak_from_this(); }
    std::shared_ptr<Node> shared() { return shared_from_this(); }

    // --- transforms
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Like convertToNodeSpace, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    // The node's content rectangle in its parent's space.
    Rect getBoundingBox() const;

    // --- actions
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers (keys are unique per node; scheduling a key again replaces it)
    using TimerCallback = std::function<void(float dt)>;
    // interval 0 = every frame; repeat -1 = for ever, else repeat+1 calls in all.
    void schedule(TimerCallback callback, std::string key, float interval = 0, int repeat = -1,
                  float delay = 0);
    void scheduleOnce(TimerCallback callback, std::string key, float delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // --- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, timers and listeners of this node and all its children.
    virtual void cleanup();
    // Pauses or resumes this node's actions, timers and event listeners.
    void pause();
    void resume();

    // --- drawing
    // Draws this node and its subtree; visibility and a scale of 0 are inherited.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

    // Counts how often the tree changed order, for caches that depend on drawing order.
    static std::uint64_t orderGeneration();

  protected:
    void sortChildrenIfNeeded() const;

  private:
    void attach(std::shared_ptr<Node> child, int localZ);
    void detach(std::size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchor_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    int tag_ = kInvalidTag;
    std::string name_;
    int localZ_ = 0;
    float globalZ_ = 0;
    std::uint64_t arrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
};

// Builds a node and runs its set-up; returns nothing when the set-up fails.
template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    if (!node->init()) {
        return nullptr;
    }
    return node;
}

}  // namespace engine
