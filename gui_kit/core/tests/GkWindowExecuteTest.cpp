// A window's modal loop and how a window closes: the close message, the standard buttons'
// signals, Control+F4 at the top level, and the messages the loop drops.
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
        const bool queuedClose =
            !queue.pushed.empty() && queue.pushed.front().type == GkMessage::kClose && queue.pushed.front().target == window;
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
        gktest::PointerMessage(GkMessage::kPointerDown, 10, 10),  gktest::PointerMessage(GkMessage::kPointerUp, 10, 10),
        gktest::PointerMessage(12, 350, 100),                     gktest::PointerMessage(13, 350, 100),
        gktest::PointerMessage(GkMessage::kPointerMove, 99, 50),  gktest::PointerMessage(GkMessage::kPointerDown, 100, 50),
        gktest::PointerMessage(GkMessage::kPointerUp, 299, 199),  gktest::PointerMessage(GkMessage::kPointerMove, 200, 120),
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

} // namespace
