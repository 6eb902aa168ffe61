// The object tree: adding, moving to the front, removing and deleting things.
#include "gui_kit/core/GkThing.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using gktest::ChildIds;
using gktest::Probe;
using Ids = std::vector<std::uint16_t>;

constexpr std::uint16_t kBoth = GkThing::kFrontLayer | GkThing::kStaysInFront;
constexpr std::uint16_t kFront = GkThing::kFrontLayer;
constexpr std::uint16_t kStays = GkThing::kStaysInFront;

class GkThingTree : public gktest::KitTest {
protected:
    // A shown parent on the presentation manager.
    Probe* ShownParent()
    {
        auto* parent = new Probe(GkRectangle(0, 0, 199, 199), 100);
        manager->Add(parent, false);
        return parent;
    }

    // Children with ids 1, 2, ... and the given layer bits, front to back.
    static std::vector<Probe*> Fill(GkThing* parent, const std::vector<std::uint16_t>& layers)
    {
        std::vector<Probe*> children;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            auto* child = new Probe(static_cast<std::uint16_t>(i + 1), layers[i]);
            parent->AddToEnd(child, false);
            children.push_back(child);
        }
        return children;
    }
};

TEST_F(GkThingTree, ReAddingTheFirstChildChangesNothing)
{
    Probe* parent = ShownParent();
    const auto children = Fill(parent, {0, 0, 0});
    screen.Settle();

    parent->Add(children[0], true);
    EXPECT_EQ(ChildIds(*parent), (Ids{1, 2, 3}));
    EXPECT_EQ(screen.InvalidCount(), 0);
    EXPECT_TRUE(screen.passes.empty());
    EXPECT_EQ(children[0]->draws, 0);

    // Any other child is taken out of its place and put in front.
    parent->Add(children[2], false);
    EXPECT_EQ(ChildIds(*parent), (Ids{3, 1, 2}));
    EXPECT_EQ(children[1]->NextSibling(), nullptr);
}

TEST_F(GkThingTree, AddKeepsTheStaysInFrontRunInFront)
{
    Probe* parent = ShownParent();
    Fill(parent, {kStays, kStays});

    parent->Add(new Probe(3), false);
    EXPECT_EQ(ChildIds(*parent), (Ids{1, 2, 3}));
    parent->Add(new Probe(4, kStays), false);
    EXPECT_EQ(ChildIds(*parent), (Ids{4, 1, 2, 3}));
    // The front-layer bit alone does not count here.
    parent->Add(new Probe(5, kFront), false);
    EXPECT_EQ(ChildIds(*parent), (Ids{4, 1, 2, 5, 3}));
}

TEST_F(GkThingTree, AddShowsTheChildAndDrawsIt)
{
    Probe* parent = ShownParent();
    auto* child = new Probe(GkRectangle(150, 150, 249, 249), 1);
    auto* grandchild = new Probe(GkRectangle(190, 190, 300, 300), 2);
    child->Add(grandchild, false);
    EXPECT_FALSE(grandchild->HasStatus(GkThing::kVisible));
    screen.Settle();

    parent->Add(child, true);
    EXPECT_TRUE(grandchild->HasStatus(GkThing::kVisible));
    EXPECT_EQ(child->ClipRect(), GkRectangle(150, 150, 199, 199));
    EXPECT_EQ(grandchild->ClipRect(), GkRectangle(190, 190, 199, 199));
    EXPECT_EQ(screen.InvalidRect(), child->ClipRect());
    EXPECT_EQ(child->draws, 1);
    EXPECT_EQ(grandchild->draws, 1);
}

TEST_F(GkThingTree, MoveToFrontRotatesTheChildsClass)
{
    struct Case {
        std::string name;
        std::vector<std::uint16_t> layers;
        std::uint16_t moved;
        Ids want;
    };
    const std::vector<Case> cases = {
        {"front layer", {kBoth, kFront, kFront, kFront, kStays, 0}, 3, {1, 3, 4, 2, 5, 6}},
        {"both bits", {kBoth, kBoth, kBoth, kFront}, 2, {2, 3, 1, 4}},
        {"stays in front", {kFront, kStays, kStays, kStays, 0}, 4, {1, 4, 2, 3, 5}},
        {"neither", {kBoth, kFront, kStays, 0, 0, 0}, 5, {1, 2, 3, 5, 6, 4}},
        {"first of its class", {kFront, 0, 0}, 2, {1, 2, 3}},
        {"first child", {0, 0}, 1, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe parent(GkRectangle(0, 0, 99, 99), 100);
        const auto children = Fill(&parent, c.layers);
        parent.MoveToFront(children[c.moved - 1], false);
        EXPECT_EQ(ChildIds(parent), c.want);
    }
}

TEST_F(GkThingTree, MoveToFrontGoesToTheRealParentAndDrawsWhatItUncovers)
{
    Probe* parent = ShownParent();
    auto* a = new Probe(GkRectangle(0, 0, 49, 49), 1);
    auto* b = new Probe(GkRectangle(40, 40, 89, 89), 2);  // overlaps a
    auto* c = new Probe(GkRectangle(120, 0, 149, 49), 3); // does not
    parent->AddToEnd(a, false);
    parent->AddToEnd(b, false);
    parent->AddToEnd(c, false);
    screen.Settle();

    // Asked of another thing, the move is done by the parent, with drawing.
    manager->MoveToFront(b, false);
    EXPECT_EQ(ChildIds(*parent), (Ids{2, 3, 1}));
    EXPECT_EQ(b->draws, 1);
    EXPECT_EQ(c->draws, 0);
    EXPECT_EQ(screen.InvalidRect(), b->ClipRect());
}

TEST_F(GkThingTree, MoveToFrontKeepsTheTreeWholeWhateverTheOrderOfClasses)
{
    // Every order of five children over the four classes, and every child moved.
    const std::uint16_t classes[] = {kBoth, kFront, kStays, 0};
    for (int code = 0; code < 4 * 4 * 4 * 4 * 4; ++code) {
        for (std::uint16_t moved = 1; moved <= 5; ++moved) {
            std::vector<std::uint16_t> layers;
            for (int i = 0, rest = code; i < 5; ++i, rest /= 4) {
                layers.push_back(classes[rest % 4]);
            }
            Probe parent(GkRectangle(0, 0, 99, 99), 100);
            const auto children = Fill(&parent, layers);
            const Ids before = ChildIds(parent);
            parent.MoveToFront(children[moved - 1], true);
            Ids after = ChildIds(parent);
            ASSERT_EQ(after.size(), 5U) << "order " << code << ", moved " << moved;
            std::sort(after.begin(), after.end());
            ASSERT_EQ(after, before) << "order " << code << ", moved " << moved;
            // The child never moves backwards.
            const Ids now = ChildIds(parent);
            const auto place = std::find(now.begin(), now.end(), moved) - now.begin();
            const auto was = std::find(before.begin(), before.end(), moved) - before.begin();
            ASSERT_LE(place, was) << "order " << code << ", moved " << moved;
        }
    }
}

TEST_F(GkThingTree, SplitClassMovesOnlyTheChildsOwnRun)
{
    struct Case {
        std::vector<std::uint16_t> layers;
        std::uint16_t moved;
        Ids want;
    };
    // Front-layer things stand behind things without the bit; those keep their places.
    const Case cases[] = {
        {{0, kFront, 0, kFront}, 4, {4, 1, 2, 3}},
        {{kFront, 0, kFront, 0}, 3, {3, 1, 2, 4}},
        {{kFront, 0, kFront, kFront, 0}, 3, {3, 4, 1, 2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved " << c.moved);
        Probe parent(GkRectangle(0, 0, 99, 99), 100);
        const auto children = Fill(&parent, c.layers);
        parent.MoveToFront(children[c.moved - 1], false);
        EXPECT_EQ(ChildIds(parent), c.want);
    }
}

TEST_F(GkThingTree, RemoveHidesTheSubtreeAndAddShowsItAgain)
{
    Probe* parent = ShownParent();
    auto* child = new Probe(GkRectangle(10, 10, 59, 59), 1);
    auto* grandchild = new Probe(GkRectangle(20, 20, 29, 29), 2);
    child->Add(grandchild, false);
    parent->Add(child, false);
    parent->Add(new Probe(3), false);
    screen.Settle();

    parent->Remove(child, false);
    EXPECT_EQ(ChildIds(*parent), (Ids{3}));
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->NextSibling(), nullptr);
    EXPECT_FALSE(child->HasStatus(GkThing::kVisible));
    EXPECT_FALSE(grandchild->HasStatus(GkThing::kVisible));
    EXPECT_EQ(screen.InvalidRect(), GkRectangle(10, 10, 59, 59));
    EXPECT_EQ(child->FirstChild(), grandchild);

    // A remove asked of another thing reaches the real parent; a second one does nothing.
    parent->Add(child, false);
    EXPECT_TRUE(grandchild->HasStatus(GkThing::kVisible));
    manager->Remove(child, false);
    manager->Remove(child, false);
    EXPECT_EQ(ChildIds(*parent), (Ids{3}));
    delete child;
}

TEST_F(GkThingTree, DeletingAThingStillInAListLeavesTheListWhole)
{
    Probe* parent = ShownParent();
    const auto children = Fill(parent, {0, 0, 0, 0});
    children[1]->Add(new Probe(7), false);

    delete children[1]; // in the middle, with a child of its own
    EXPECT_EQ(ChildIds(*parent), (Ids{1, 3, 4}));
    delete children[0]; // the first
    EXPECT_EQ(ChildIds(*parent), (Ids{3, 4}));
    delete children[3]; // the last
    EXPECT_EQ(ChildIds(*parent), (Ids{3}));
    // The parent's own deletion (by the presentation manager at the end) finds only thing 3.
}

TEST_F(GkThingTree, DestroyDeletesAnotherThingAtOnceAndItselfThroughTheQueue)
{
    Probe* parent = ShownParent();
    const auto children = Fill(parent, {0, 0});
    children[0]->SetTimer(1, 5, 0);
    children[0]->SetTimer(2, 5, 5);
    children[1]->SetTimer(1, 5, 0);

    parent->Destroy(children[0]);
    EXPECT_EQ(ChildIds(*parent), (Ids{2}));
    // The messages queued for it are purged: by the destroy, and again by its deletion.
    ASSERT_FALSE(queue.purged.empty());
    for (const GkThing* purged : queue.purged) {
        EXPECT_EQ(purged, children[0]);
    }
    // Every timer of the destroyed thing is gone, the sibling's is kept.
    EXPECT_EQ(queue.TimerCount(), 1);

    // A thing that destroys itself leaves the tree now and is deleted when the destroy message
    // reaches the presentation manager.
    children[1]->Destroy(children[1]);
    EXPECT_EQ(parent->FirstChild(), nullptr);
    ASSERT_EQ(queue.pushed.size(), 1U);
    const GkMessage destroy = queue.pushed.front();
    EXPECT_EQ(destroy.type, GkMessage::kDestroy);
    EXPECT_EQ(destroy.target, manager);
    EXPECT_EQ(destroy.source, children[1]);
    EXPECT_EQ(manager->Message(destroy), 0);
    EXPECT_EQ(queue.purged.back(), children[1]);
    EXPECT_EQ(queue.TimerCount(), 0);
}

TEST_F(GkThingTree, FindSearchesDepthFirst)
{
    Probe* parent = ShownParent();
    const auto children = Fill(parent, {0, 0});
    auto* deep = new Probe(5);
    children[0]->Add(deep, false);
    auto* later = new Probe(5);
    children[1]->Add(later, false);

    EXPECT_EQ(parent->Find(5, true), deep);
    EXPECT_EQ(parent->Find(5, false), nullptr);
    EXPECT_EQ(parent->Find(2, false), children[1]);
}

} // namespace
