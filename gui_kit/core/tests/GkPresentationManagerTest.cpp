// The presentation manager: where untargeted messages go (capture, pointer position, input
// focus, ids), pointer entered and left, the focus and the current chain, the message loop and
// its end, the draw message, and what it forgets when things leave the tree.
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using gktest::ChildIds;
using gktest::PointerMessage;
using gktest::Probe;
using Ids = std::vector<std::uint16_t>;

// The messages a thing got, in order.
struct MessageLog {
    std::vector<GkMessage> messages;

    // The types among `kinds` as text, "19 9 20 ".
    std::string Of(std::initializer_list<std::uint16_t> kinds) const
    {
        std::string text;
        for (const GkMessage& message : messages) {
            for (std::uint16_t kind : kinds) {
                if (message.type == kind) {
                    text += std::to_string(message.type) + " ";
                }
            }
        }
        return text;
    }
    bool Got(std::uint16_t type) const { return !Of({type}).empty(); }
};

// A control-like thing: it handles pointer, key and further messages itself, so that they do not
// climb to its window, and leaves the rest to a plain thing.
class Spot : public Probe {
public:
    Spot(const GkRectangle& rect, std::uint16_t id) : Probe(rect, id) {}
    std::int16_t Message(const GkMessage& message) override
    {
        log.messages.push_back(message);
        const bool pointer = message.type >= GkMessage::kPointerMove && message.type <= 13;
        if (pointer || message.type >= GkMessage::kKeyDown) {
            return 0;
        }
        return Probe::Message(message);
    }
    MessageLog log;
};

class Pane : public GkWindow {
public:
    Pane(const GkRectangle& rect, std::uint16_t id, int* deleted = nullptr)
        : GkWindow(rect, kFrameThin), m_deleted(deleted)
    {
        SetId(id);
    }
    ~Pane() override
    {
        if (m_deleted != nullptr) {
            ++*m_deleted;
        }
    }
    std::int16_t Message(const GkMessage& message) override
    {
        log.messages.push_back(message);
        return GkWindow::Message(message);
    }
    MessageLog log;

private:
    int* m_deleted;
};

class GkPresentationManagerTest : public gktest::RealKitTest {
protected:
    // Two overlapping top-level windows with a spot each; the front one is current and its spot
    // the input focus.
    void SetUp() override
    {
        gktest::RealKitTest::SetUp();
        back = new Pane(GkRectangle(10, 10, 209, 159), 10, &panesDeleted);
        backSpot = new Spot(GkRectangle(20, 20, 69, 69), 11);
        back->Add(backSpot, false);
        front = new Pane(GkRectangle(150, 100, 349, 249), 20, &panesDeleted);
        frontSpot = new Spot(GkRectangle(200, 150, 249, 199), 21);
        front->Add(frontSpot, false);
        manager->Add(back, false);
        manager->Add(front, false);
        ASSERT_EQ(ChildIds(*manager), (Ids{20, 10}));
        ASSERT_EQ(manager->GetInputFocus(), frontSpot);
        ASSERT_TRUE(front->HasStatus(GkThing::kCurrent));
        ASSERT_FALSE(back->HasStatus(GkThing::kCurrent));
        ClearLogs();
    }

    void ClearLogs()
    {
        for (MessageLog* log : {&back->log, &front->log, &backSpot->log, &frontSpot->log}) {
            log->messages.clear();
        }
    }

    // Runs the loop over what is queued; the end comes from the empty queue.
    void Run() { ASSERT_EQ(manager->Execute(), GkMessage::kTerminate); }

    // The names of the objects whose log holds the type.
    std::string GotIt(std::uint16_t type) const
    {
        std::string names;
        const std::pair<const char*, const MessageLog*> logs[] = {{"back ", &back->log},
                                                                  {"backSpot ", &backSpot->log},
                                                                  {"front ", &front->log},
                                                                  {"frontSpot ", &frontSpot->log}};
        for (const auto& entry : logs) {
            if (entry.second->Got(type)) {
                names += entry.first;
            }
        }
        return names;
    }

    int panesDeleted = 0;
    Pane* back = nullptr;
    Spot* backSpot = nullptr;
    Pane* front = nullptr;
    Spot* frontSpot = nullptr;
};

TEST_F(GkPresentationManagerTest, FindThingAtTakesTheDeepestVisiblePointerAcceptingThing)
{
    // Sticks out of the back window's client area to the right.
    auto* wide = new Spot(GkRectangle(150, 20, 260, 60), 12);
    back->Add(wide, false);
    auto* deaf = new Spot(GkRectangle(80, 20, 120, 60), 13);
    deaf->RemoveStatus(GkThing::kAcceptsPointer);
    back->Add(deaf, false);

    struct Case {
        const char* name;
        GkPosition point;
        const GkThing* found;
    };
    const Case cases[] = {
        {"empty screen", {400, 30}, manager},
        {"spot in the back window", {30, 30}, backSpot},
        {"back window beside its spot", {100, 130}, back},
        {"where the windows overlap the front one wins", {160, 120}, front},
        {"spot of the front window over the back one", {200, 150}, frontSpot},
        {"inclusive edge", {249, 199}, frontSpot},
        {"a thing that does not accept the pointer", {100, 40}, back},
        {"inside the back window's client", {200, 30}, wide},
        {"outside the client it is clipped away", {230, 30}, manager},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->FindThingAt(manager, c.point), c.found);
    }
    // A removed thing is invisible and not found.
    manager->Remove(front, false);
    EXPECT_EQ(manager->FindThingAt(manager, GkPosition(200, 150)), back);
    delete front;
}

TEST_F(GkPresentationManagerTest, APressWhereNothingAcceptsThePointerEndsTheCurrentWindowAndKeepsTheFocus)
{
    frontSpot->SetSignals(1U << GkThing::kSignalFocusLeft);
    queue.Push(PointerMessage(GkMessage::kPointerDown, 400, 30));
    queue.Push(PointerMessage(GkMessage::kPointerUp, 400, 30));
    Run();

    EXPECT_EQ(GotIt(GkMessage::kPointerDown), "");
    EXPECT_EQ(manager->PointerOver(), manager);
    for (const GkThing* thing : {static_cast<const GkThing*>(back), static_cast<const GkThing*>(front),
                                 static_cast<const GkThing*>(backSpot), static_cast<const GkThing*>(frontSpot)}) {
        EXPECT_FALSE(thing->HasStatus(GkThing::kCurrent)) << "thing " << thing->Id();
    }
    EXPECT_TRUE(manager->HasStatus(GkThing::kCurrent));
    EXPECT_EQ(manager->GetInputFocus(), frontSpot);
    EXPECT_EQ(ChildIds(*manager), (Ids{20, 10}));
    // The focus was told that it lost the current chain (signal 2), and handled it in the loop.
    EXPECT_TRUE(front->log.Got(128 + 21 * 16 + GkThing::kSignalFocusLeft));
    // Keys still go to the focus.
    queue.Push(gktest::KeyMessage('a', 0));
    Run();
    EXPECT_EQ(GotIt(GkMessage::kKeyDown), "frontSpot ");
}

TEST_F(GkPresentationManagerTest, APressOnTheBackWindowBringsItToTheFrontWithTheFocus)
{
    screen.Settle();
    queue.Push(PointerMessage(GkMessage::kPointerDown, 30, 30));
    Run();

    EXPECT_EQ(ChildIds(*manager), (Ids{10, 20}));
    EXPECT_TRUE(back->HasStatus(GkThing::kCurrent));
    EXPECT_TRUE(backSpot->HasStatus(GkThing::kCurrent));
    EXPECT_FALSE(front->HasStatus(GkThing::kCurrent));
    EXPECT_FALSE(frontSpot->HasStatus(GkThing::kCurrent));
    EXPECT_EQ(manager->GetInputFocus(), backSpot);
    EXPECT_EQ(backSpot->log.Of({GkMessage::kPointerEntered, GkMessage::kGotFocus, GkMessage::kPointerDown}),
              "19 17 10 ");
    EXPECT_TRUE(frontSpot->log.Got(GkMessage::kLostFocus));
    // The one window that covered it: where they overlap, it is drawn over again.
    EXPECT_NE(std::find(screen.passes.begin(), screen.passes.end(), back), screen.passes.end());
}

TEST_F(GkPresentationManagerTest, PointerMovesAcrossThingsDeliverLeftAndEnteredInsteadOfTheMove)
{
    struct Step {
        std::uint16_t type;
        GkPosition point;
    };
    const Step steps[] = {
        {GkMessage::kPointerMove, {30, 30}},   // onto the back spot: entered, no move
        {GkMessage::kPointerMove, {35, 35}},   // within it: the move
        {GkMessage::kPointerMove, {200, 150}}, // onto the front spot: left, entered
        {GkMessage::kPointerMove, {400, 30}},  // onto the empty screen: left
        {GkMessage::kPointerMove, {410, 30}},  // the manager gets no moves
        {GkMessage::kPointerDown, {210, 160}}, // entered and the press
        {GkMessage::kPointerUp, {212, 162}},   // inside: a move to the point, then the release
        {GkMessage::kPointerDown, {210, 160}},
        {GkMessage::kPointerUp, {30, 30}},   // released elsewhere: left, entered, the release dropped
        {GkMessage::kPointerUp, {300, 120}}, // outside the thing it is over now: left, entered
    };
    for (const Step& step : steps) {
        queue.Push(PointerMessage(step.type, step.point.x, step.point.y));
    }
    Run();

    const auto pointer = {std::uint16_t{9}, std::uint16_t{10}, std::uint16_t{11}, std::uint16_t{19}, std::uint16_t{20}};
    EXPECT_EQ(backSpot->log.Of(pointer), "19 9 20 19 20 ");
    EXPECT_EQ(frontSpot->log.Of(pointer), "19 20 19 10 9 11 10 20 ");
    EXPECT_EQ(front->log.Of(pointer), "19 ");
    EXPECT_EQ(manager->PointerOver(), front);
    // The move before a release carries the release point.
    for (const GkMessage& message : frontSpot->log.messages) {
        if (message.type == GkMessage::kPointerMove) {
            EXPECT_EQ(GkPosition(message.x, message.y), GkPosition(212, 162));
        }
    }
}

TEST_F(GkPresentationManagerTest, TheCaptureOwnerGetsEveryPointerMessageAndTheFocusWhileItHoldsIt)
{
    backSpot->CapturePointer();
    EXPECT_TRUE(manager->HasCapture());
    EXPECT_EQ(manager->GetInputFocus(), backSpot);
    queue.Push(PointerMessage(GkMessage::kPointerDown, 400, 30));
    queue.Push(PointerMessage(GkMessage::kPointerMove, 210, 160));
    queue.Push(PointerMessage(GkMessage::kPointerUp, 300, 200));
    queue.Push(PointerMessage(44, 210, 160)); // a gesture
    Run();
    EXPECT_EQ(backSpot->log.Of({9, 10, 11, 19, 20, 44}), "10 9 9 11 44 ");
    EXPECT_EQ(GkPosition(backSpot->log.messages.back().x, backSpot->log.messages.back().y), GkPosition(210, 160));
    const GkMessage& releaseMove = backSpot->log.messages[backSpot->log.messages.size() - 3];
    EXPECT_EQ(releaseMove.type, GkMessage::kPointerMove);
    EXPECT_EQ(GkPosition(releaseMove.x, releaseMove.y), GkPosition(300, 200));
    EXPECT_EQ(GotIt(GkMessage::kPointerDown), "backSpot ");
    EXPECT_EQ(manager->PointerOver(), nullptr);

    // A nested capture takes over until it ends; the last release gives the focus back to the
    // thing that had it before the first capture.
    frontSpot->CapturePointer();
    EXPECT_EQ(manager->GetInputFocus(), frontSpot);
    backSpot->ReleasePointer(); // from below the top
    EXPECT_EQ(manager->GetInputFocus(), frontSpot);
    EXPECT_TRUE(frontSpot->HasStatus(GkThing::kCaptured));
    backSpot->CapturePointer();
    frontSpot->ReleasePointer();
    EXPECT_EQ(manager->GetInputFocus(), backSpot);
    EXPECT_TRUE(backSpot->HasStatus(GkThing::kCaptured));
    backSpot->ReleasePointer();
    EXPECT_FALSE(manager->HasCapture());
    EXPECT_EQ(manager->GetInputFocus(), frontSpot);
    EXPECT_FALSE(backSpot->HasStatus(GkThing::kCaptured));
}

TEST_F(GkPresentationManagerTest, ANinthCaptureIsIgnored)
{
    std::vector<Spot*> spots;
    for (std::uint16_t id = 30; id < 39; ++id) {
        spots.push_back(new Spot(GkRectangle(20, 80, 30, 90), id));
        back->Add(spots.back(), false);
        spots.back()->CapturePointer();
    }
    EXPECT_FALSE(spots[8]->HasStatus(GkThing::kCaptured));
    EXPECT_EQ(manager->GetInputFocus(), spots[7]);
    queue.Push(PointerMessage(GkMessage::kPointerDown, 400, 30));
    Run();
    EXPECT_TRUE(spots[7]->log.Got(GkMessage::kPointerDown));
    EXPECT_FALSE(spots[8]->log.Got(GkMessage::kPointerDown));
    for (int index = 7; index >= 0; --index) {
        spots[static_cast<std::size_t>(index)]->ReleasePointer();
    }
    EXPECT_FALSE(manager->HasCapture());
    EXPECT_EQ(manager->GetInputFocus(), frontSpot);
}

TEST_F(GkPresentationManagerTest, ClosingTheCurrentWindowReassignsTheFocusToTheFrontMostRemainingOne)
{
    queue.Push(GkMessage(front, GkMessage::kClose));
    Run();

    EXPECT_EQ(panesDeleted, 1);
    EXPECT_EQ(ChildIds(*manager), (Ids{10}));
    EXPECT_TRUE(back->HasStatus(GkThing::kCurrent));
    EXPECT_EQ(manager->GetInputFocus(), backSpot);
    EXPECT_TRUE(backSpot->HasStatus(GkThing::kCurrent));
}

TEST_F(GkPresentationManagerTest, FocusReassignmentWaitsForItsMessageAndAWindowAddedMeanwhileKeepsIt)
{
    manager->Remove(front, false);
    ASSERT_EQ(queue.PendingCount(), 1U);
    EXPECT_EQ(manager->GetInputFocus(), nullptr);
    EXPECT_FALSE(back->HasStatus(GkThing::kCurrent));

    // A window added before the reassign message is handled takes the focus for good.
    auto* later = new Pane(GkRectangle(300, 10, 399, 59), 30);
    manager->Add(later, false);
    Run();
    EXPECT_TRUE(later->HasStatus(GkThing::kCurrent));
    EXPECT_FALSE(back->HasStatus(GkThing::kCurrent));
    EXPECT_EQ(manager->GetInputFocus(), later);

    // Removing a window that is not current reassigns nothing; removing the current one does.
    manager->Remove(back, false);
    EXPECT_EQ(queue.PendingCount(), 0U);
    manager->Remove(later, false);
    EXPECT_EQ(queue.PendingCount(), 0U); // no child is left to take it
    delete front;
    delete back;
    delete later;
}

TEST_F(GkPresentationManagerTest, TerminatePassesThroughTheQueue)
{
    // A terminate message from elsewhere ends the loop at once.
    GkMessage outside(manager, GkMessage::kTerminate);
    queue.Push(outside);
    queue.Push(GkMessage(frontSpot, GkMessage::kTimer));
    EXPECT_EQ(manager->Execute(), GkMessage::kTerminate);
    EXPECT_EQ(queue.PendingCount(), 1U);
    GkMessage discarded;
    queue.Receive(discarded);

    // The manager's own terminate is ignored while top-level windows exist.
    GkMessage own(manager, GkMessage::kTerminate);
    own.source = manager;
    for (std::int16_t data : {0, 1}) {
        own.data = data;
        queue.Push(own);
    }
    queue.Push(GkMessage(frontSpot, GkMessage::kTimer));
    Run();
    EXPECT_TRUE(frontSpot->log.Got(GkMessage::kTimer));

    // With none it goes round once more as data word 1 and ends the loop then: a message that
    // was queued behind it is handled first, and one queued after its second push stays.
    struct Pusher : Probe {
        using Probe::Probe;
        std::int16_t Message(const GkMessage& message) override
        {
            if (message.type == GkMessage::kTimer) {
                GetMessageQueue()->Push(GkMessage(this, GkMessage::kShow));
            }
            return Probe::Message(message);
        }
    };
    manager->Remove(front, false);
    manager->Remove(back, false);
    delete front;
    delete back;
    Pusher pusher(50);
    queue.Purge(manager);
    own.data = 0;
    queue.Push(own);
    queue.Push(GkMessage(&pusher, GkMessage::kTimer));
    EXPECT_EQ(manager->Execute(), GkMessage::kTerminate);
    ASSERT_EQ(queue.PendingCount(), 1U);
    GkMessage left;
    queue.Receive(left);
    EXPECT_EQ(left.type, GkMessage::kShow);
}

TEST_F(GkPresentationManagerTest, UntargetedMessagesGoToTheThingTheyNameTheFocusOrTheFirstChild)
{
    struct Case {
        const char* name;
        std::uint16_t type;
        std::int16_t data;
        bool withFocus;
        const char* receivers;
    };
    constexpr std::uint16_t kProgram = 16384;
    constexpr std::uint16_t kOther = 40;
    const Case cases[] = {
        {"program message naming an id", kProgram, 11, true, "backSpot "},
        {"program message naming an id, no focus", kProgram + 7, 11, false, "backSpot "},
        {"program message naming a window", kProgram, 10, true, "back "},
        {"program message with data 0", kProgram, 0, true, "frontSpot "},
        {"program message naming no thing", kProgram, 99, true, "frontSpot "},
        {"other type", kOther, 11, true, "frontSpot "},
        {"key", GkMessage::kKeyDown, 'a', true, "frontSpot "},
        {"paste", 36, 'v', true, "frontSpot "},
        {"other type without focus: the first child", kOther, 0, false, "front "},
        {"program message without focus: the first child", kProgram, 0, false, "front "},
        {"key without focus: dropped", GkMessage::kKeyDown, 'a', false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->SetInputFocus(c.withFocus ? frontSpot : nullptr);
        ClearLogs();
        GkMessage message(c.type);
        message.data = c.data;
        manager->Dispatch(manager, message);
        EXPECT_EQ(GotIt(c.type), c.receivers);
    }

    // With neither focus nor child an untargeted message is dropped.
    manager->SetInputFocus(nullptr);
    manager->Remove(front, false);
    manager->Remove(back, false);
    GkMessage other(kOther);
    EXPECT_EQ(manager->Dispatch(manager, other), 0);
    delete front;
    delete back;
}

TEST_F(GkPresentationManagerTest, ADrawMessageRedrawsWhatIsInvalid)
{
    screen.Settle();
    const int backDraws = backSpot->draws;
    const int frontDraws = frontSpot->draws;
    backSpot->Invalidate(GkRectangle(25, 25, 30, 30));
    queue.Push(GkMessage(manager, GkMessage::kDraw));
    Run();
    EXPECT_EQ(backSpot->draws, backDraws + 1);
    EXPECT_EQ(frontSpot->draws, frontDraws);

    // Nothing invalid: no thing is drawn.
    screen.Settle();
    queue.Push(GkMessage(manager, GkMessage::kDraw));
    Run();
    EXPECT_EQ(backSpot->draws, backDraws + 1);
    EXPECT_EQ(frontSpot->draws, frontDraws);
}

TEST_F(GkPresentationManagerTest, AThingLeavingTheTreeIsNeitherPointerOverNorFocusNorCaptureOwner)
{
    queue.Push(PointerMessage(GkMessage::kPointerMove, 210, 160));
    Run();
    ASSERT_EQ(manager->PointerOver(), frontSpot);

    // The capture began while the front spot had the focus; the front window leaves and is
    // deleted before the capture ends.
    backSpot->CapturePointer();
    manager->Remove(front, false);
    delete front;
    front = nullptr;
    EXPECT_EQ(manager->PointerOver(), nullptr);
    backSpot->ReleasePointer();
    EXPECT_EQ(manager->GetInputFocus(), nullptr);

    // A capture owner that is not the focus leaves with its window.
    auto* elsewhere = new Spot(GkRectangle(400, 200, 449, 249), 40);
    manager->Add(elsewhere, false);
    backSpot->CapturePointer();
    manager->SetInputFocus(elsewhere);
    manager->Remove(back, false);
    delete back;
    back = nullptr;
    EXPECT_FALSE(manager->HasCapture());
    EXPECT_EQ(manager->GetInputFocus(), elsewhere);
    queue.Push(PointerMessage(GkMessage::kPointerDown, 30, 30));
    Run();
    EXPECT_EQ(manager->PointerOver(), manager);
}

// A window hidden by its hide message (as a dialog hides what it opens over) leaves the tree's
// shown part without the manager being told; deleted while hidden, it and its children must still
// not stay the pointer's thing, the focus, the saved focus or a capture owner.
TEST_F(GkPresentationManagerTest, AThingDeletedWhileHiddenIsNeitherPointerOverNorFocusNorCaptureOwner)
{
    queue.Push(PointerMessage(GkMessage::kPointerMove, 30, 30));
    Run();
    ASSERT_EQ(manager->PointerOver(), backSpot);
    manager->SetInputFocus(backSpot);
    backSpot->CapturePointer();
    ASSERT_TRUE(manager->HasCapture());

    back->Message(GkMessage(back, GkMessage::kHide));
    ASSERT_FALSE(back->HasStatus(GkThing::kVisible));
    manager->Remove(back, false);
    delete back;
    back = nullptr;
    EXPECT_EQ(manager->PointerOver(), nullptr);
    EXPECT_EQ(manager->GetInputFocus(), nullptr);
    EXPECT_FALSE(manager->HasCapture());

    // What follows walks the manager's references: none leads into freed memory.
    manager->Remove(front, false);
    queue.Push(PointerMessage(GkMessage::kPointerDown, 30, 30));
    queue.Push(PointerMessage(GkMessage::kPointerUp, 30, 30));
    Run();
    EXPECT_EQ(manager->PointerOver(), manager);
    delete front;
    front = nullptr;
}

// A thing destroyed while a message is dispatched leaves the tree at once but is deleted only
// when the outermost dispatch has returned: the press that destroyed its window (at once, or by
// a destroy message that a modal loop opened from the press delivers) goes on with its own
// members, a modal loop run on a window inside the destroyed tree ends as closed, and a message
// for a thing of the destroyed tree is not handed to it meanwhile. Outside any dispatch the
// deletion is at once.
TEST_F(GkPresentationManagerTest, AThingDestroyedDuringADispatchIsDeletedWhenTheOutermostDispatchReturns)
{
    // Runs its action when the press reaches it, then reads and writes its own members.
    struct Trigger : Spot {
        using Spot::Spot;
        std::int16_t Message(const GkMessage& message) override
        {
            if (message.type == GkMessage::kPointerDown && action) {
                action();
                ++presses;
                shownAfter = HasStatus(kVisible);
                return 0;
            }
            if (message.type == GkMessage::kTimer) {
                ++timers;
            }
            return Spot::Message(message);
        }
        std::function<void()> action;
        int presses = 0;
        int timers = 0;
        bool shownAfter = true;
    };
    // Runs its step when its timer message arrives: a step inside a modal loop.
    struct Step : Probe {
        using Probe::Probe;
        std::int16_t Message(const GkMessage& message) override
        {
            if (message.type == GkMessage::kTimer && step) {
                step();
                return 0;
            }
            return Probe::Message(message);
        }
        std::function<void()> step;
    };
    struct Case {
        const char* name;
        // In the press: what destroys the front window; the modal result is -1 without a loop.
        std::function<std::int16_t(GkWindow* front, Step& step)> press;
        std::int16_t modalResult;
    };
    // A box over the whole screen whose loop runs the step, then closes itself.
    const auto boxRunning = [](Step& step, std::function<void()> inLoop) {
        auto* box = new GkWindow(GkRectangle(0, 0, 479, 271), GkThing::kFrameThin);
        step.step = [box, inLoop] {
            inLoop();
            GkThing::GetMessageQueue()->Push(GkMessage(box, GkMessage::kClose));
        };
        GkThing::GetMessageQueue()->Push(GkMessage(&step, GkMessage::kTimer));
        return box;
    };
    const Case cases[] = {
        {"at once by the press",
         [](GkWindow* window, Step&) {
             GkThing::GetPresentationManager()->Destroy(window);
             return std::int16_t{-1};
         },
         -1},
        {"at once inside a box the press opened",
         [&](GkWindow* window, Step& step) {
             return boxRunning(step, [window] { GkThing::GetPresentationManager()->Destroy(window); })->Execute();
         },
         GkWindow::kClosed},
        {"at once by the press, with a message queued for the pressed thing that a box then delivers",
         [&](GkWindow* window, Step& step) {
             GkThing::GetPresentationManager()->Destroy(window);
             GkThing::GetMessageQueue()->Push(GkMessage(window->FirstChild(), GkMessage::kTimer));
             return boxRunning(step, [] {})->Execute();
         },
         GkWindow::kClosed},
        {"by its own destroy message, delivered in a box the press opened",
         [&](GkWindow* window, Step& step) {
             window->Destroy(window);
             return boxRunning(step, [] {})->Execute();
         },
         GkWindow::kClosed},
        {"inside a box that lies in the destroyed window",
         [](GkWindow* window, Step& step) {
             auto* inner = new GkWindow(GkRectangle(160, 110, 339, 239), GkThing::kFrameThin);
             window->Add(inner, false);
             // No close comes: the loop ends because its window went with the tree.
             step.step = [window] { GkThing::GetPresentationManager()->Destroy(window); };
             GkThing::GetMessageQueue()->Push(GkMessage(&step, GkMessage::kTimer));
             return inner->Execute();
         },
         GkWindow::kClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new Pane(GkRectangle(150, 100, 349, 249), 30, &panesDeleted);
        auto* trigger = new Trigger(GkRectangle(200, 150, 249, 199), 31);
        window->Add(trigger, false);
        manager->Add(window, false);
        Step step(32);
        manager->Add(&step, false);
        const int deletedBefore = panesDeleted;
        std::int16_t modalResult = 0;
        int deletedInPress = -1;
        int timersInPress = -1;
        trigger->action = [&] {
            modalResult = c.press(window, step);
            deletedInPress = panesDeleted - deletedBefore;
            // A thing waiting for its deletion takes no part any more.
            timersInPress = trigger->timers;
        };
        queue.Push(PointerMessage(GkMessage::kPointerDown, 210, 160));
        Run();
        EXPECT_EQ(deletedInPress, 0);
        EXPECT_EQ(timersInPress, 0);
        EXPECT_EQ(modalResult, c.modalResult);
        EXPECT_EQ(panesDeleted - deletedBefore, 1);
        EXPECT_EQ(manager->DispatchDepth(), 0);
        manager->Remove(&step, false);
    }

    // No dispatch runs: the window is gone before Destroy returns.
    const int deletedBefore = panesDeleted;
    manager->Destroy(front);
    front = nullptr;
    EXPECT_EQ(panesDeleted - deletedBefore, 1);
}

TEST_F(GkPresentationManagerTest, TheClipboardKeepsACopyOfTheText)
{
    EXPECT_EQ(manager->ClipboardText(), nullptr);
    char text[] = "stitch";
    manager->SetClipboardText(text);
    text[0] = 'S';
    EXPECT_STREQ(manager->ClipboardText(), "stitch");
    manager->SetClipboardText("");
    EXPECT_EQ(manager->ClipboardText(), nullptr);
    manager->SetClipboardText("x");
    manager->SetClipboardText(nullptr);
    EXPECT_EQ(manager->ClipboardText(), nullptr);
}

} // namespace
