#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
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

// A tree the engine does not own may be freed by its owner before the frame ends, with destroyed nodes in it: the
// owner's free ends the components of its live nodes, and those of the destroyed ones no second time, and frees them
// all; the engine forgets what was freed, so its frames neither run nor free any of it again, and the frame's end
// still frees the scene's own destroyed node. (In the sanitizer build any later look at the freed memory fails the
// test too.)
TEST(NodeFree, OwnerFreesTreeHoldingDestroyedNodes) {
    struct Counts {
        int ended = 0, freed = 0, updates = 0;
    };
    struct Probe : Behaviour {
        Counts* counts = nullptr;
        void Update() override { ++counts->updates; }
        void OnDestroy() override { ++counts->ended; }
        ~Probe() override { ++counts->freed; }
    };
    Engine engine;
    Counts counts;
    auto probed = [&counts](Node& n) -> Node& {
        n.AddComponent<Probe>().counts = &counts;
        return n;
    };
    auto tree = std::make_unique<Node>("tree");
    probed(*tree);
    Node& child = probed(tree->AddChild<Node>("child"));
    probed(child.AddChild<Node>("grandchild")).Destroy();
    probed(tree->AddChild<Node>("second")).Destroy();
    probed(tree->AddChild<Node>("live"));
    engine.SceneRoot().AddChild<Node>("gone").Destroy();
    Node& stays = engine.SceneRoot().AddChild<Node>("stays");
    EXPECT_EQ(counts.ended, 2) << "a destroyed node's components end at once";

    tree.reset();
    EXPECT_EQ(counts.ended, 5) << "tree, child and live end with the free; the destroyed two did already";
    EXPECT_EQ(counts.freed, 5);

    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    EXPECT_EQ(counts.updates, 0) << "the engine ran a freed component";
    EXPECT_EQ(counts.ended, 5);
    EXPECT_EQ(counts.freed, 5);
    ASSERT_EQ(engine.SceneRoot().Children().size(), 1u) << "the scene's destroyed node was not freed";
    EXPECT_EQ(engine.SceneRoot().Children()[0].get(), &stays);
}

// Whether a node is active in the hierarchy follows every change above it at once: an ancestor switched off or on,
// a move under an inactive parent and out again, a destruction; and a component's check follows its node.
TEST(NodeFree, ActiveInHierarchyFollowsEveryChangeAbove) {
    Engine engine;
    struct Probe : Behaviour {};
    Node& top = engine.SceneRoot().AddChild<Node>("top");
    Node& mid = top.AddChild<Node>("mid");
    Node& leaf = mid.AddChild<Node>("leaf");
    Probe& probe = leaf.AddComponent<Probe>();
    Node& off = engine.SceneRoot().AddChild<Node>("off");
    off.SetActive(false);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_TRUE(probe.IsActiveAndEnabled());
    top.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    top.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    mid.SetParent(off);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    mid.SetParent(top);
    EXPECT_TRUE(probe.IsActiveAndEnabled());
    mid.Destroy();
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    EXPECT_TRUE(top.ActiveInHierarchy());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(top.Children().empty());
}

// Freeing many destroyed nodes keeps the others and their order.
TEST(NodeFree, ManyDestroyedSiblingsGoAndTheRestKeepTheirOrder) {
    Engine engine;
    Node& list = engine.SceneRoot().AddChild<Node>("list");
    for (int i = 0; i < 1000; ++i) list.AddChild<Node>(std::to_string(i)).AddChild<Node>("label");
    for (const auto& item : list.Children())
        if (std::stoi(item->Name()) % 3 != 0) item->Destroy();
    engine.Step(1.0f / 60);
    ASSERT_EQ(list.Children().size(), 334u);
    for (size_t i = 0; i < list.Children().size(); ++i) {
        EXPECT_EQ(list.Children()[i]->Name(), std::to_string(i * 3));
        EXPECT_EQ(list.Children()[i]->Parent(), &list);
    }
}

}  // namespace
}  // namespace quibb
