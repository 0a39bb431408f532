#include <gtest/gtest.h>

#include <memory>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

namespace engine::test {
namespace {

// A parent in the running tree, so nodes can be removed (and so destroyed) by actions.
class ActionLifetime : public ActionTest {
  protected:
    void SetUp() override {
        ActionTest::SetUp();
        child = node->addChild(Node::create());
        weakChild = child->weak();
    }
    Node* child = nullptr;
    std::weak_ptr<Node> weakChild;
};

TEST_F(ActionLifetime, ActionsDieWithTheirNodeMidSequence) {
    int after = 0;
    child->runAction(
        Sequence::create(MoveBy::create(1, {5, 0}), CallFunc::create([&after] { ++after; })));
    child->runAction(RepeatForever::create(EaseBounceInOut::create(
        Sequence::create(ScaleTo::create(0.2f, 2), ScaleTo::create(0.2f, 1)))));
    frames(10);
    node->removeChild(child);
    EXPECT_TRUE(weakChild.expired());
    frames(60);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(actions().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetime, CallbackDestroysItsOwnNode) {
    // Destroyed from inside a sequence inside an easing inside a repeat: the rest of the
    // tree, and the node's other actions, never run again.
    int later = 0;
    Node* parent = node.get();
    Node* self = child;
    child->runAction(RepeatForever::create(EaseSineInOut::create(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([parent, self] { parent->removeChild(self); }),
        MoveBy::create(0.1f, {1, 0}), CallFunc::create([&later] { ++later; })))));
    child->runAction(
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&later] { ++later; })));
    frames(30);
    EXPECT_TRUE(weakChild.expired());
    EXPECT_EQ(later, 0);
    EXPECT_EQ(actions().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionLifetime, RemoveSelfEndsTheSequence) {
    int later = 0;
    child->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create(),
                                      CallFunc::create([&later] { ++later; })));
    frames(10);
    EXPECT_TRUE(weakChild.expired());
    EXPECT_EQ(later, 0);
}

TEST_F(ActionLifetime, CallbackReplacesItsNodeWithAnother) {
    Node* parent = node.get();
    Node* old = child;
    Node* replacement = nullptr;
    child->runAction(Sequence::create(DelayTime::create(0.1f),
                                      CallFunc::create([parent, old, &replacement] {
                                          replacement = parent->addChild(Node::create());
                                          replacement->runAction(MoveBy::create(0.1f, {10, 0}));
                                          parent->removeChild(old);
                                      }),
                                      MoveBy::create(1, {1, 0})));
    frames(3);  // 0.1 s: the swap
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(weakChild.expired());
    frames(3);
    EXPECT_EQ(replacement->getPositionX(), 10);
    EXPECT_EQ(actions().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StopAllActionsFromInsideACallback) {
    // Stops the sequence that is calling, the node's other actions, and nothing that the
    // call-back starts afterwards.
    int skipped = 0;
    int restarted = 0;
    Node* self = node.get();
    node->runAction(MoveBy::create(1, {100, 0}));
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([self, &restarted] {
                             self->stopAllActions();
                             self->runAction(CallFunc::create([&restarted] { ++restarted; }));
                         }),
                         CallFunc::create([&skipped] { ++skipped; }), MoveBy::create(1, {0, 100})));
    frames(3);
    const Vec2 frozen = node->getPosition();
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(restarted, 0);  // actions started during a frame first step in the next
    frames(30);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(node->getPosition(), frozen);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StopAllActionsFromInsideARepeatOrSpawn) {
    Node* self = node.get();
    int calls = 0;
    node->runAction(RepeatForever::create(
        Spawn::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([self, &calls] {
                          if (++calls == 3) {
                              self->stopAllActions();
                          }
                      }))));
    node->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.05f),
                                        CallFunc::create([self] { self->stopAllActions(); })),
                       10));
    frames(1, 0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, DestroyingANodeStopsActionsDueLaterInTheSameFrame) {
    // A call-back destroys a node whose actions come later in this frame's order.
    auto other = runningNode();
    int otherSteps = 0;
    std::shared_ptr<Node> victim = other;
    node->runAction(CallFunc::create([&victim] { victim.reset(); }));
    other->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.01f), CallFunc::create([&otherSteps] { ++otherSteps; }))));
    other.reset();
    frames(5);
    EXPECT_EQ(otherSteps, 0);
    EXPECT_EQ(actions().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionOwningANodeDestroysItWhenItEnds) {
    // The last reference to a node with running actions lives in a call-back: ending the
    // action destroys that node (and its actions) while the manager cleans up.
    auto held = runningNode();
    held->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    std::weak_ptr<Node> weakHeld = held;
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([keep = std::move(held)] {})));
    frames(5);
    EXPECT_TRUE(weakHeld.expired());
    EXPECT_EQ(actions().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedNodeKeepsItsPlace) {
    node->runAction(MoveBy::create(1, {10, 0}));
    frames(15);
    node->pause();
    frames(100);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-4f);
    node->resume();
    frames(15);
    EXPECT_EQ(node->getPositionX(), 10);
}

}  // namespace
}  // namespace engine::test
