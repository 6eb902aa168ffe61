// A window's modal loop and how a window closes: the close message, the standard buttons'
// signals, Control+F4 at the top level, and the messages the loop drops.
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using gktest::Probe;

constexpr std::int16_t kF4 = 653;
constexpr std::int16_t kTab = 9;

class GkWindowExecute : public gktest::KitTest {
protected:
    // The window has destroyed itself: it is out of the tree and its destroy message waits for
    // the presentation manager, which deletes it here. False when no such message was queued.
    bool DeliverDestroy(const GkWindow* window)
    {
        for (const GkMessage& message : queue.pushed) {
            if (message.type == GkMessage::kDestroy && message.source == window) {
                const GkMessage destroy = message;
                queue.pushed.clear();
                manager->Message(destroy);
                return true;
            }
        }
        return false;
    }

    // Delivers every destroy message queued, also those that deliveries queue; the things
    // deleted, in order. Other queued messages are dropped.
    std::vector<const void*> DeliverAllDestroys()
    {
        std::vector<const void*> deleted;
        while (!queue.pushed.empty()) {
            const GkMessage message = queue.pushed.front();
            queue.pushed.pop_front();
            if (message.type == GkMessage::kDestroy) {
                deleted.push_back(message.source);
                manager->Message(message);
            }
        }
        return deleted;
    }

    // Thin frame, not sizable.
    GkWindow* window = new GkWindow(GkRectangle(100, 50, 299, 199), GkThing::kFrameThin);
};

TEST_F(GkWindowExecute, CloseAndStandardButtonsEndTheLoopWithTheirResult)
{
    struct Case {
        const char* name;
        std::uint16_t buttonId; // 0: a close message instead of a button's signal
        std::uint8_t signal;
        std::int16_t result;
        bool closes;
    };
    const Case cases[] = {
        {"close message", 0, 0, GkWindow::kClosed, true},
        {"button 1000", 1000, GkThing::kSignalPressed, 1000, true},
        {"button 1002", 1002, GkThing::kSignalPressed, 1002, true},
        {"button 1008", 1008, GkThing::kSignalPressed, 1008, true},
        {"button 1001 closes nothing", 1001, GkThing::kSignalPressed, GkMessage::kTerminate, false},
        {"button 1009 is no standard button", 1009, GkThing::kSignalPressed, GkMessage::kTerminate, false},
        {"button 1002 other signal", 1002, GkThing::kSignalKey, GkMessage::kTerminate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* modal = new GkWindow(GkRectangle(100, 50, 299, 199), GkThing::kFrameThin);
        if (c.buttonId == 0) {
            queue.Push(GkMessage(modal, GkMessage::kClose));
        } else {
            auto* button = new Probe(GkRectangle(110, 60, 149, 79), c.buttonId);
            modal->Add(button, false);
            button->SendSignal(c.signal);
        }

        EXPECT_EQ(modal->Execute(), c.result);
        EXPECT_FALSE(modal->IsModal());
        if (c.closes) {
            EXPECT_EQ(modal->Parent(), nullptr);
            EXPECT_TRUE(DeliverDestroy(modal));
        } else {
            // The loop ran until the queue was empty and the end of the UI was reported.
            EXPECT_EQ(modal->Parent(), manager);
            EXPECT_TRUE(modal->HasStatus(GkThing::kVisible));
            manager->Remove(modal, false);
            delete modal;
        }
    }
    delete window;
}

TEST_F(GkWindowExecute, ExecuteShowsTheWindowAndIsModalWhileItRuns)
{
    struct Watcher : Probe {
        explicit Watcher(GkWindow* w) : Probe(7), watched(w) {}
        std::int16_t Message(const GkMessage& message) override
        {
            if (message.type == GkMessage::kTimer) {
                sawModal = watched->IsModal();
            }
            return Probe::Message(message);
        }
        GkWindow* watched;
        bool sawModal = false;
    };
    auto* watcher = new Watcher(window);
    manager->Add(watcher, false);
    queue.Push(GkMessage(watcher, GkMessage::kTimer));

    EXPECT_EQ(window->Execute(), GkMessage::kTerminate);
    EXPECT_TRUE(watcher->sawModal);
    EXPECT_EQ(window->Parent(), manager);
    EXPECT_TRUE(window->HasStatus(GkThing::kVisible));
}

TEST_F(GkWindowExecute, ControlF4ClosesOnlyATopLevelWindow)
{
    struct Case {
        const char* name;
        std::int16_t key;
        std::uint32_t flags;
        bool closes;
    };
    const Case cases[] = {
        {"Control+F4", kF4, GkMessage::kControlKey, true},
        {"Control+Shift+F4", kF4, GkMessage::kControlKey | GkMessage::kShiftKeys, true},
        {"F4 alone", kF4, 0, false},
        {"Shift+F4", kF4, GkMessage::kShiftKeys, false},
        {"Control+F3", kF4 - 1, GkMessage::kControlKey, false},
    };
    manager->Add(window, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queue.pushed.clear();
        EXPECT_EQ(window->Message(gktest::KeyMessage(c.key, c.flags)), 0);
        const bool queuedClose = !queue.pushed.empty() && queue.pushed.front().type == GkMessage::kClose &&
                                 queue.pushed.front().target == window;
        EXPECT_EQ(queuedClose, c.closes);
    }

    // A window inside another window does not close: the key climbs to the top-level window,
    // which closes itself.
    queue.pushed.clear();
    auto* inner = new GkWindow(GkRectangle(120, 70, 199, 149), GkThing::kFrameThin);
    window->Add(inner, false);
    EXPECT_EQ(inner->Message(gktest::KeyMessage(kF4, GkMessage::kControlKey)), 0);
    ASSERT_EQ(queue.pushed.size(), 1U);
    EXPECT_EQ(queue.pushed.front().type, GkMessage::kClose);
    EXPECT_EQ(queue.pushed.front().target, window);

    // In the modal loop the queued close ends it with 1000.
    queue.pushed.clear();
    manager->focus = inner;
    queue.Push(gktest::KeyMessage(kF4, GkMessage::kControlKey));
    EXPECT_EQ(window->Execute(), GkWindow::kClosed);
    manager->focus = nullptr;
    EXPECT_TRUE(DeliverDestroy(window));
}

TEST_F(GkWindowExecute, PressesOutsideTheModalWindowAreDroppedWhileNoCaptureIsActive)
{
    auto* elsewhere = new Probe(GkRectangle(300, 0, 479, 271), 5);
    manager->Add(elsewhere, false);
    manager->focus = window;
    // Outside: every pointer type is dropped; inside and on the edge they are dispatched.
    const GkMessage pointers[] = {
        gktest::PointerMessage(GkMessage::kPointerDown, 10, 10),
        gktest::PointerMessage(GkMessage::kPointerUp, 10, 10),
        gktest::PointerMessage(12, 350, 100),
        gktest::PointerMessage(13, 350, 100),
        gktest::PointerMessage(GkMessage::kPointerMove, 99, 50),
        gktest::PointerMessage(GkMessage::kPointerDown, 100, 50),
        gktest::PointerMessage(GkMessage::kPointerUp, 299, 199),
        gktest::PointerMessage(GkMessage::kPointerMove, 200, 120),
    };
    for (const GkMessage& pointer : pointers) {
        queue.Push(pointer);
    }
    EXPECT_EQ(window->Execute(), GkMessage::kTerminate);
    std::string seen;
    for (const GkMessage& message : manager->dispatched) {
        seen += std::to_string(message.type) + "@" + std::to_string(message.x) + " ";
    }
    EXPECT_EQ(seen, "10@100 11@299 9@200 21@0 ");

    // While some thing holds the capture, presses anywhere are dispatched.
    manager->dispatched.clear();
    elsewhere->CapturePointer();
    ASSERT_TRUE(manager->HasCapture());
    queue.Push(gktest::PointerMessage(GkMessage::kPointerDown, 10, 10));
    queue.Push(gktest::PointerMessage(GkMessage::kPointerUp, 10, 10));
    EXPECT_EQ(window->Execute(), GkMessage::kTerminate);
    ASSERT_EQ(manager->dispatched.size(), 3U);
    EXPECT_EQ(manager->dispatched[0].type, GkMessage::kPointerDown);
    EXPECT_EQ(manager->dispatched[1].type, GkMessage::kPointerUp);
    elsewhere->ReleasePointer();
    EXPECT_FALSE(manager->HasCapture());
    manager->focus = nullptr;
}

TEST_F(GkWindowExecute, ADroppedMoveResetsTheBorderShapeAndMovesThePointer)
{
    auto* sizable = new GkWindow(GkRectangle(100, 50, 299, 199), GkThing::kFrameThick);
    manager->focus = sizable;
    queue.Push(gktest::PointerMessage(GkMessage::kPointerMove, 100, 120)); // on the left border
    queue.Push(gktest::PointerMessage(GkMessage::kPointerMove, 50, 120));  // outside
    queue.Push(gktest::PointerMessage(GkMessage::kPointerMove, 40, 120));  // outside, the shape is normal already

    EXPECT_EQ(sizable->Execute(), GkMessage::kTerminate);
    EXPECT_EQ(screen.pointerTypes, (std::vector<std::uint8_t>{2, 0}));
    ASSERT_EQ(screen.pointerPositions.size(), 2U);
    EXPECT_EQ(screen.pointerPositions[0], GkPosition(50, 120));
    EXPECT_EQ(screen.pointerPositions[1], GkPosition(40, 120));
    manager->focus = nullptr;
    delete window;
}

TEST_F(GkWindowExecute, ControlTabIsDroppedOtherKeysAreDispatched)
{
    manager->focus = window;
    queue.Push(gktest::KeyMessage(kTab, GkMessage::kControlKey));
    queue.Push(gktest::KeyMessage(kTab, 0));
    queue.Push(gktest::KeyMessage(kTab, GkMessage::kShiftKeys));
    EXPECT_EQ(window->Execute(), GkMessage::kTerminate);
    ASSERT_EQ(manager->dispatched.size(), 3U);
    EXPECT_EQ(manager->dispatched[0].keyFlags, 0U);
    EXPECT_EQ(manager->dispatched[1].keyFlags, GkMessage::kShiftKeys);
    manager->focus = nullptr;
}

// A thing that runs its task when a timer message reaches it: from inside one modal loop it
// opens another, or queues a message only once the loop has handled what was queued before.
class TimerTask : public Probe {
public:
    explicit TimerTask(std::uint16_t id) : Probe(GkRectangle(400, 0, 409, 9), id) {}
    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == GkMessage::kTimer && task) {
            const std::function<void()> run = std::move(task);
            task = nullptr;
            run();
            return 0;
        }
        return Probe::Message(message);
    }
    std::function<void()> task;
};

// See NOTE 1.
TEST_F(GkWindowExecute, ALowerModalWindowClosedUnderAHigherOneEndsAfterItWithItsOwnResult)
{
    struct Case {
        const char* name;
        // The lower window's destroy message reaches the higher loop before the higher window
        // closes.
        bool lowerDestroyInHigherLoop;
    };
    const Case cases[] = {
        {"the higher window closes next", false},
        {"the lower window's deletion falls into the higher loop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* lower = new GkWindow(GkRectangle(20, 20, 219, 169), GkThing::kFrameThin);
        auto* lowerButton = new Probe(GkRectangle(30, 30, 69, 49), 1003);
        lower->Add(lowerButton, false);
        auto* higher = new GkWindow(GkRectangle(100, 50, 299, 199), GkThing::kFrameThin);
        auto* opener = new TimerTask(7);
        auto* later = new TimerTask(8);
        manager->Add(opener, false);
        manager->Add(later, false);
        std::vector<std::string> ends;

        later->task = [&] { queue.Push(GkMessage(higher, GkMessage::kClose)); };
        opener->task = [&] {
            // The lower window's button closes it while the higher window runs.
            lowerButton->SendSignal(GkThing::kSignalPressed);
            queue.Push(c.lowerDestroyInHigherLoop ? GkMessage(later, GkMessage::kTimer)
                                                  : GkMessage(higher, GkMessage::kClose));
            ends.push_back("higher " + std::to_string(higher->Execute()));
            // The lower window has left the screen but lives on while its own loop runs.
            EXPECT_TRUE(lower->IsModal());
            EXPECT_EQ(lower->Parent(), nullptr);
        };
        queue.Push(GkMessage(opener, GkMessage::kTimer));

        ends.push_back("lower " + std::to_string(lower->Execute()));
        EXPECT_EQ(ends, (std::vector<std::string>{"higher 1000", "lower 1003"}));
        EXPECT_FALSE(lower->IsModal());

        // Both windows are deleted by their destroy messages, after their loops.
        std::vector<const void*> deleted = DeliverAllDestroys();
        std::sort(deleted.begin(), deleted.end());
        std::vector<const void*> both{lower, higher};
        std::sort(both.begin(), both.end());
        EXPECT_EQ(deleted, both);
        manager->Remove(opener, false);
        manager->Remove(later, false);
        delete opener;
        delete later;
    }
    delete window;
}

TEST_F(GkWindowExecute, AnotherWindowsCloseDoesNotEndTheLoop)
{
    struct Case {
        const char* name;
        bool insideTheModalWindow;
    };
    const Case cases[] = {
        {"a window beside the modal one", false},
        {"a window inside the modal one", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* modal = new GkWindow(GkRectangle(100, 50, 299, 199), GkThing::kFrameThin);
        auto* other = new GkWindow(GkRectangle(120, 70, 199, 149), GkThing::kFrameThin);
        (c.insideTheModalWindow ? static_cast<GkThing*>(modal) : manager)->Add(other, false);
        queue.Push(GkMessage(other, GkMessage::kClose));

        // The loop runs on: the other window's destroy message deletes it, and the loop ends
        // only when the queue is empty and the end of the UI is reported.
        EXPECT_EQ(modal->Execute(), GkMessage::kTerminate);
        ASSERT_GE(manager->dispatched.size(), 2U);
        EXPECT_EQ(manager->dispatched.end()[-2].type, GkMessage::kDestroy);
        EXPECT_EQ(manager->dispatched.end()[-2].source, other);
        EXPECT_EQ(modal->FirstChild(), nullptr);
        EXPECT_EQ(manager->FirstChild(), modal);
        EXPECT_EQ(modal->NextSibling(), nullptr);
        manager->Remove(modal, false);
        delete modal;
        manager->dispatched.clear();
    }
    delete window;
}

TEST_F(GkWindowExecute, AModalWindowDeletedWithItsParentEndsItsLoopWithoutTouchingIt)
{
    struct Case {
        const char* name;
        bool parentCloses; // else another thing destroys the parent at once
    };
    const Case cases[] = {
        {"the parent closes and its destroy message deletes it", true},
        {"another thing destroys the parent at once", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The modal window lies inside a plain window, which is deleted with its children while
        // the inner loop runs.
        auto* outer = new GkWindow(GkRectangle(20, 20, 319, 219), GkThing::kFrameThin);
        manager->Add(outer, false);
        auto* inner = new GkWindow(GkRectangle(40, 40, 199, 149), GkThing::kFrameThin);
        outer->Add(inner, false);
        auto* destroyer = new TimerTask(9);
        manager->Add(destroyer, false);
        destroyer->task = [&] { destroyer->Destroy(outer); };
        queue.Push(c.parentCloses ? GkMessage(outer, GkMessage::kClose) : GkMessage(destroyer, GkMessage::kTimer));

        EXPECT_EQ(inner->Execute(), GkWindow::kClosed);
        EXPECT_EQ(gktest::ChildIds(*manager), std::vector<std::uint16_t>{9});
        manager->Remove(destroyer, false);
        delete destroyer;
    }
    delete window;
}

} // namespace

// NOTE 1: A modal window's loop ends on its own close, not on whichever window closes. When a
// box opened from inside another box's loop runs and the lower box closes first, the higher box
// keeps running; the lower box stays alive (out of the tree) until the higher loop has ended,
// then its own loop ends with its own result and its destroy message deletes it.
