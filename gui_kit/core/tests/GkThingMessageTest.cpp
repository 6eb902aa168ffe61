// A plain thing's message handling: signals, keys and pointer presses climbing the tree,
// resizing, the current chain and the colour slots.
#include "gui_kit/core/GkThing.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

namespace {

using gktest::Probe;

// Messages are passed straight to a thing's Message here, with no loop running, so a signal stays
// in the recording queue until the test looks at it. What climbs the whole way ends in the
// manager's received list.
class GkThingMessages : public gktest::KitTest {
protected:
    // top (on the presentation manager) > middle > leaf, all shown.
    void BuildChain()
    {
        top = new Probe(GkRectangle(0, 0, 199, 199), 1);
        middle = new Probe(GkRectangle(10, 10, 109, 109), 2);
        leaf = new Probe(GkRectangle(20, 20, 49, 49), 3);
        manager->Add(top, false);
        top->Add(middle, false);
        middle->Add(leaf, false);
        // Building the tree must not count: the tests compare the exact number of messages the
        // manager received after this point.
        manager->received.clear();
    }

    // Owned by the tree once BuildChain has run; the fixture deletes the manager at the end, so a
    // test must not delete these itself.
    Probe* top = nullptr;
    Probe* middle = nullptr;
    Probe* leaf = nullptr;
};

// Answers every message with a fixed result.
class Answering : public Probe {
public:
    Answering(std::uint16_t id, std::int16_t answer) : Probe(GkRectangle(0, 0, 99, 99), id), m_answer(answer) {}
    // Never calls the base class, so a message that reaches this thing climbs no further.
    std::int16_t Message(const GkMessage&) override { return m_answer; }

private:
    std::int16_t m_answer;
};

TEST_F(GkThingMessages, SignalsAreSentOnlyWhenEverythingAllowsThem)
{
    struct Case {
        const char* name;
        std::uint16_t id;
        std::uint16_t mask;
        bool parentShown;
        // Both the value CheckSendSignal returns and the number of messages it pushes.
        int sent;
    };
    const Case cases[] = {
        {"allowed", 5, 1U << 8, true, 1},
        {"id 0", 0, 1U << 8, true, 0},
        {"signal bit clear", 5, 1U << 7, true, 0},
        {"parent hidden", 5, 1U << 8, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        queue.pushed.clear();
        auto* parent = new Probe(1);
        // A parent left off the manager is never shown, which is all that the hidden case changes;
        // id and mask would allow the signal.
        if (c.parentShown) {
            manager->Add(parent, false);
        }
        auto* child = new Probe(c.id);
        child->SetSignals(c.mask);
        parent->Add(child, false);

        EXPECT_EQ(child->CheckSendSignal(8), c.sent);
        // Has to stop the test on a mismatch, since front() on an empty deque is undefined.
        ASSERT_EQ(queue.pushed.size(), static_cast<std::size_t>(c.sent));
        if (c.sent != 0) {
            const GkMessage& signal = queue.pushed.front();
            // Each id has a block of sixteen types starting at 128, so signal 8 of id 5 is 128 +
            // 80 + 8 = 216.
            EXPECT_EQ(signal.type, 128 + 5 * 16 + 8);
            EXPECT_EQ(signal.target, parent);
            EXPECT_EQ(signal.source, child);
            EXPECT_EQ(signal.data, 5);
        }
        // A shown parent goes with the manager, but this one is in no tree and has to be deleted
        // here.
        if (!c.parentShown) {
            delete parent;
        }
    }
    // A signal number beyond the mask's 16 bits.
    auto* child = new Probe(5);
    // With every mask bit set and a shown parent, only the signal number itself can be the reason
    // for the 0.
    child->SetSignals(0xFFFF);
    manager->Add(child, false);
    EXPECT_EQ(child->CheckSendSignal(40), 0);
    // No parent at all.
    Probe orphan(5);
    orphan.SetSignals(0xFFFF);
    EXPECT_EQ(orphan.CheckSendSignal(8), 0);
}

TEST_F(GkThingMessages, SignalTypeWrapsInSixteenBits)
{
    Probe parent(1);
    auto* child = new Probe(4095);
    parent.Add(child, false);
    // Sent without the check: the parent is not shown, which CheckSendSignal would answer with 0.
    // The sum is 128 + 65520 + 15 = 65663, which wraps to 127 in sixteen bits.
    child->SendSignal(15);
    ASSERT_EQ(queue.pushed.size(), 1U);
    EXPECT_EQ(queue.pushed.front().type, static_cast<std::uint16_t>(128 + 4095 * 16 + 15));
}

TEST_F(GkThingMessages, AKeyClimbsToThePresentationManagerUnlessSomeoneSignalsIt)
{
    BuildChain();
    const GkMessage key(GkMessage::kKeyDown);

    EXPECT_EQ(leaf->Message(key), 0);
    ASSERT_EQ(manager->received.size(), 1U);
    EXPECT_EQ(manager->received[0].type, GkMessage::kKeyDown);
    EXPECT_TRUE(queue.pushed.empty());

    // A thing on the way that may send signal 3 turns the key into that signal.
    manager->received.clear();
    // The leaf still has no signal of its own to send, so the key climbs one step and stops at
    // middle. The signal carries middle's id, giving 128 + 32 + 3 = 163, and the manager no longer
    // sees the key.
    middle->SetSignals(1U << GkThing::kSignalKey);
    EXPECT_EQ(leaf->Message(key), 0);
    EXPECT_TRUE(manager->received.empty());
    ASSERT_EQ(queue.pushed.size(), 1U);
    EXPECT_EQ(queue.pushed.front().type, 128 + 2 * 16 + 3);
    EXPECT_EQ(queue.pushed.front().source, middle);
}

TEST_F(GkThingMessages, AClimbingMessageAnswersWithTheParentsResult)
{
    auto* parent = new Answering(1, 42);
    manager->Add(parent, false);
    auto* child = new Probe(2);
    parent->Add(child, false);

    EXPECT_EQ(child->Message(GkMessage(GkMessage::kKeyDown)), 42);
    EXPECT_EQ(child->Message(GkMessage(GkMessage::kPointerDown)), 42);
    EXPECT_EQ(child->Message(GkMessage(GkMessage::kKeyUp)), 42);
    // Ignored types do not climb.
    EXPECT_EQ(child->Message(GkMessage(GkMessage::kPointerMove)), 0);
}

TEST_F(GkThingMessages, OtherMessagesStopBelowThePresentationManager)
{
    BuildChain();
    // The release goes first, so the single message counted after the press also proves that the
    // release did not arrive.
    EXPECT_EQ(leaf->Message(GkMessage(GkMessage::kPointerUp)), 0);
    EXPECT_EQ(leaf->Message(GkMessage(GkMessage::kPointerDown)), 0);
    EXPECT_EQ(manager->received.size(), 1U); // only the press reaches it
    EXPECT_EQ(manager->received[0].type, GkMessage::kPointerDown);

    // A press becomes signal 8 where it may.
    manager->received.clear();
    leaf->SetSignals(1U << GkThing::kSignalPressed);
    EXPECT_EQ(leaf->Message(GkMessage(GkMessage::kPointerDown)), 0);
    EXPECT_TRUE(manager->received.empty());
    ASSERT_EQ(queue.pushed.size(), 1U);
    EXPECT_EQ(queue.pushed.front().type, 128 + 3 * 16 + 8);
}

TEST_F(GkThingMessages, ResizeToItselfMovesNothingAndInvalidatesTwice)
{
    BuildChain();
    // Clears what adding the chain invalidated, so the count below belongs to Resize alone.
    screen.Settle();
    const GkRectangle clip = middle->ClipRect();

    middle->Resize(middle->RealRect());
    // A move by zero is not passed on to the children.
    EXPECT_EQ(leaf->shifts, 0);
    EXPECT_EQ(leaf->RealRect(), GkRectangle(20, 20, 49, 49));
    EXPECT_EQ(screen.InvalidCount(), 2);
    EXPECT_EQ(screen.InvalidRect(), clip);
    EXPECT_TRUE(screen.passes.empty()); // it only invalidates
}

TEST_F(GkThingMessages, ResizeMovesChildrenAndKeepsTheClientInsets)
{
    BuildChain();
    middle->SetStyle(GkThing::kFrameThick);
    // The style alone is not enough for the client area checked next; here the thick frame takes 5
    // pixels off each side of 10..109, leaving 15..104.
    middle->InitClient();
    EXPECT_EQ(middle->ClientRect(), GkRectangle(15, 15, 104, 104));
    middle->SetSignals(1U << GkThing::kSignalResized);

    GkMessage resize(middle, GkMessage::kResize);
    // The top left corner moves by +140, +10 and the size shrinks from 100 x 100 to 80 x 60. The
    // leaf follows the corner and keeps its size: 20 + 140 = 160 and 20 + 10 = 30. The 5 pixel
    // insets stay, and the clip ends at 199 because top does.
    resize.rect = GkRectangle(150, 20, 229, 79); // moved and made smaller
    middle->Message(resize);
    EXPECT_EQ(middle->RealRect(), GkRectangle(150, 20, 229, 79));
    EXPECT_EQ(middle->ClientRect(), GkRectangle(155, 25, 224, 74));
    EXPECT_EQ(middle->ClipRect(), GkRectangle(150, 20, 199, 79));
    EXPECT_EQ(leaf->shifts, 1);
    EXPECT_EQ(leaf->RealRect(), GkRectangle(160, 30, 189, 59));
    EXPECT_EQ(leaf->ClipRect(), GkRectangle(160, 30, 189, 59));
    ASSERT_EQ(queue.pushed.size(), 1U);
    EXPECT_EQ(queue.pushed.front().type, 128 + 2 * 16 + 0);
}

TEST_F(GkThingMessages, CenterAndCenterOfRoundAsTheKitDoes)
{
    Probe parent(GkRectangle(0, 0, 9, 9), 1);
    auto* narrow = new Probe(GkRectangle(50, 50, 52, 52), 2); // 3 wide in 10: 3.5 -> 3
    auto* wide = new Probe(GkRectangle(0, 0, 12, 12), 3);     // 13 wide in 10: -1.5 -> -1
    parent.Add(narrow, false);
    parent.Add(wide, false);
    parent.Center(narrow);
    parent.Center(wide);
    EXPECT_EQ(narrow->RealRect(), GkRectangle(3, 3, 5, 5));
    EXPECT_EQ(wide->RealRect(), GkRectangle(-1, -1, 11, 11));

    // CenterOf rounds differently from Center below zero: Center drops the fraction of -1.5 and
    // gives -1, while here -5 + 0 = -5 is halved to -3. For positive sums both round down, as 10 +
    // 11 = 21 gives 10.
    struct Case {
        GkRectangle rect;
        GkPosition centre;
    };
    const Case cases[] = {
        {{0, 0, 5, 5}, {2, 2}},
        {{-5, -5, 0, 0}, {-3, -3}}, // arithmetic shift rounds down
        {{10, 20, 11, 20}, {10, 20}},
    };
    for (const auto& c : cases) {
        // Not a child of parent: the centre comes from the thing's own rectangle.
        const Probe thing(c.rect, 9);
        EXPECT_EQ(parent.CenterOf(&thing), c.centre);
    }
}

TEST_F(GkThingMessages, ColourSlotsBeyondThreeAreIgnored)
{
    BuildChain();
    screen.Settle();
    // The first slot past the end. Reading it answers 255, and the loop below checks that the
    // write did not land in one of the four real slots.
    leaf->SetColor(4, 0x123456);
    EXPECT_EQ(leaf->GetColor(4), 255U);
    EXPECT_EQ(screen.InvalidCount(), 0);
    for (std::uint8_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(leaf->GetColor(slot), 0U);
    }

    // The last valid slot; changing it invalidates the leaf's rectangle and nothing more.
    leaf->SetColor(3, 0x123456);
    EXPECT_EQ(leaf->GetColor(3), 0x123456U);
    EXPECT_EQ(screen.InvalidRect(), leaf->RealRect());
}

TEST_F(GkThingMessages, CurrentMarksTheChainAndMovesTheRememberedBit)
{
    BuildChain();
    auto* sibling = new Probe(4);
    middle->Add(sibling, false);
    auto* bar = new Probe(5, GkThing::kNonClient);
    middle->Add(bar, false);
    // Cleared first, so that top can only become current again through the leaf's message climbing
    // to it.
    top->RemoveStatus(GkThing::kCurrent);

    leaf->Message(GkMessage(GkMessage::kCurrent));
    EXPECT_TRUE(leaf->HasStatus(GkThing::kCurrent | GkThing::kRemembered));
    EXPECT_TRUE(middle->HasStatus(GkThing::kCurrent));
    EXPECT_TRUE(top->HasStatus(GkThing::kCurrent));

    // Only one of middle's client children is remembered at a time, so marking the sibling has to
    // take the bit from the leaf.
    sibling->Message(GkMessage(GkMessage::kCurrent));
    EXPECT_TRUE(sibling->HasStatus(GkThing::kRemembered));
    EXPECT_FALSE(leaf->HasStatus(GkThing::kRemembered));
    // A non-client thing never becomes the remembered one.
    bar->Message(GkMessage(GkMessage::kCurrent));
    EXPECT_FALSE(bar->HasStatus(GkThing::kRemembered));
    EXPECT_TRUE(sibling->HasStatus(GkThing::kRemembered));

    // Not current runs down the chain through the first current child.
    top->Message(GkMessage(GkMessage::kNotCurrent));
    EXPECT_FALSE(top->HasStatus(GkThing::kCurrent));
    EXPECT_FALSE(middle->HasStatus(GkThing::kCurrent));
    EXPECT_FALSE(bar->HasStatus(GkThing::kCurrent));
}

} // namespace
