/*
 * Checks the order in which a visit draws a tree, that an invisible node takes its subtree with
 * it, and which transform each draw receives. Probe nodes append their names to the fixture's list
 * and keep the last transform instead of drawing anything. Each visit empties the list first and
 * starts from the identity transform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine::test {
namespace {

// Notes its name and the transform it was drawn with.
class DrawProbe : public Node {
  public:
    // The list is borrowed from the fixture and must outlive the probe.
    DrawProbe(std::string name, std::vector<std::string>* drawn) : drawn_(drawn) {
        setName(std::move(name));
    }
    void draw(Renderer& /*renderer*/, const AffineTransform& nodeToWorld) override {
        drawn_->push_back(getName());
        lastTransform = nodeToWorld;
    }
    AffineTransform lastTransform;

  private:
    std::vector<std::string>* drawn_;
};

class NodeVisitTest : public ::testing::Test {
  protected:
    DrawProbe* add(Node& parent, const std::string& name, int z = 0) {
        // The cast holds because addChild returns the very node it was given.
        return static_cast<DrawProbe*>(parent.addChild(makeNode<DrawProbe>(name, &drawn), z));
    }
    void visit(Node& root) {
        drawn.clear();
        root.visit(renderer, AffineTransform::identity());
    }

    // Needs no real backend, since the probes' draw ignores the renderer.
    Renderer renderer{nullptr};
    std::vector<std::string> drawn;
};

TEST_F(NodeVisitTest, NegativeZBeforeTheParentThenTheRestInInsertionOrder) {
    auto root = makeNode<DrawProbe>("root", &drawn);
    DrawProbe* a = add(*root, "a", 1);
    add(*root, "under", -1);
    add(*root, "b", 1);
    add(*root, "first", 0);
    // Z values count only among siblings. "a.over" has 5 and "b" has 1, yet "a.over" is drawn
    // first, because the whole subtree of "a" is finished before "b" starts.
    add(*a, "a.under", -5);
    add(*a, "a.over", 5);

    visit(*root);

    EXPECT_EQ(drawn,
              (std::vector<std::string>{"under", "root", "first", "a.under", "a", "a.over", "b"}));
}

TEST_F(NodeVisitTest, InvisibleNodeHidesItsWholeSubtree) {
    auto root = makeNode<DrawProbe>("root", &drawn);
    DrawProbe* hidden = add(*root, "hidden");
    add(*hidden, "hidden.child");
    add(*root, "shown");
    hidden->setVisible(false);

    visit(*root);

    EXPECT_EQ(drawn, (std::vector<std::string>{"root", "shown"}));
}

TEST_F(NodeVisitTest, DrawGetsTheNodeToWorldTransform) {
    auto root = makeNode<DrawProbe>("root", &drawn);
    // Offset, scale and turn on both levels make the result depend on the order of multiplication,
    // so swapping parent and child would show.
    root->setPosition(100, 50);
    root->setScale(2);
    root->setRotation(30);
    DrawProbe* child = add(*root, "child");
    child->setPosition(10, 5);
    child->setRotation(-15);

    visit(*root);

    // The transform built up during the visit must agree with the one the node works out by itself
    // through its parents.
    AffineTransform expected = child->getNodeToWorldTransform();
    const AffineTransform& got = child->lastTransform;
    for (auto [x, y] : {std::pair{got.a, expected.a},
                        {got.b, expected.b},
                        {got.c, expected.c},
                        {got.d, expected.d},
                        {got.tx, expected.tx},
                        {got.ty, expected.ty}}) {
        EXPECT_NEAR(x, y, 1e-4f);
    }
}

}  // namespace
}  // namespace engine::test
