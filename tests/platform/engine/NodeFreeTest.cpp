#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace quibb {
namespace {

// A node destroyed after it came under a node already destroyed this frame goes with that node; the end-of-frame
// pass must not look at it again once its ancestor's memory is gone.
TEST(NodeFree, LaterDestroyedDescendantOfDestroyedNode) {
    Engine engine;
    Node& a = engine.SceneRoot().AddChild<Node>("a");
    Node& other = engine.SceneRoot().AddChild<Node>("other");
    Node& moved = other.AddChild<Node>("moved");
    a.Destroy();
    Node& late = a.AddChild<Node>("late");
    late.Destroy();
    moved.SetParent(a);
    moved.Destroy();
    engine.Step(1.0f / 60);
    ASSERT_EQ(engine.SceneRoot().Children().size(), 1u);
    EXPECT_EQ(engine.SceneRoot().Children()[0].get(), &other);
    EXPECT_TRUE(other.Children().empty());
    engine.Step(1.0f / 60);
}

// A tree the engine does not own may be freed by its owner before the frame ends, with destroyed nodes in it.
TEST(NodeFree, OwnerFreesTreeHoldingDestroyedNodes) {
    Engine engine;
    auto tree = std::make_unique<Node>("tree");
    tree->AddChild<Node>("child").AddChild<Node>("grandchild").Destroy();
    tree->AddChild<Node>("second").Destroy();
    tree.reset();
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    SUCCEED();
}

}  // namespace
}  // namespace quibb
