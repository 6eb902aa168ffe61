// A window with the kit's own scroll bars and icon on a headless kit: the automatic bars come at
// one pixel past an exact fit, hand the bar the range when the content is scrolled back to its
// end and scroll back to the minimum when they go; minimising leaves an icon in the parent, and a
// tap on it gives the window back.
#include "gui_kit/controls/GkHorizontalScrollBar.h"
#include "gui_kit/controls/GkVerticalScrollBar.h"
#include "gui_kit/controls/GkWindowIcon.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uint16_t kMinimise = 28;

class GkWindowRealBars : public ::testing::Test {
protected:
    // A thin frame: the client is (1, 1) to (198, 98), 98 pixels high and 198 wide.
    GkWindow* Window(std::uint8_t mode, const GkRectangle& childRect)
    {
        auto* window = new GkWindow(GkRectangle(0, 0, 199, 99), GkThing::kFrameThin);
        child = new GkThing(childRect, 7, GkThing::kFrameNone);
        window->Add(child, false);
        window->SetScrollMode(mode);
        session.Manager().Add(window, true);
        return window;
    }
    void Run() { session.Manager().Execute(); }
    void Tap(std::int16_t x, std::int16_t y)
    {
        for (const std::uint16_t type : {GkMessage::kPointerDown, GkMessage::kPointerUp}) {
            GkMessage pointer(type);
            pointer.x = x;
            pointer.y = y;
            session.Queue().Push(pointer);
        }
        Run();
    }

    gktest::KitSession session;
    GkThing* child = nullptr;
};

TEST_F(GkWindowRealBars, TheAutomaticVerticalBarComesOnePixelPastAnExactFit)
{
    struct Case {
        std::int16_t childBottom;
        bool bar;
        std::int16_t clientRight;
    };
    for (const Case& c : {Case{98, false, 198}, Case{99, true, 182}}) {
        SCOPED_TRACE(c.childBottom);
        GkWindow* window = Window(GkWindow::kVerticalBarWhenNeeded, GkRectangle(1, 1, 100, c.childBottom));
        EXPECT_EQ(window->ClientRect().right, c.clientRight);
        ASSERT_EQ(window->VerticalBar() != nullptr, c.bar);
        if (c.bar) {
            auto* bar = dynamic_cast<GkVerticalScrollBar*>(window->VerticalBar());
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->RealRect(), GkRectangle(183, 1, 198, 98));
            EXPECT_EQ(bar->Range().maximum, c.childBottom);
            EXPECT_EQ(bar->Range().visible, 98);
            EXPECT_TRUE(bar->HasStatus(GkThing::kVisible));
        }
        session.Manager().Remove(window, false);
        delete window;
    }
}

TEST_F(GkWindowRealBars, ContentEndingInsideTheWindowScrollsBackAndTheBarTakesTheRange)
{
    GkWindow* window = Window(GkWindow::kVerticalBarWhenNeeded, GkRectangle(1, 1, 100, 300));
    auto* bar = dynamic_cast<GkVerticalScrollBar*>(window->VerticalBar());
    ASSERT_NE(bar, nullptr);
    window->Scroll(0, -100, false);
    // The content shrinks: it ends at 60, above the client's bottom (98).
    child->Resize(GkRectangle(1, -99, 100, 60));
    EXPECT_TRUE(window->CheckAutoScroll() == false);
    EXPECT_EQ(bar->Range().current, 60 - 98 + 1);
    Run();
    EXPECT_EQ(child->RealRect().bottom, 98);
    EXPECT_EQ(child->RealRect().top, -61);
}

TEST_F(GkWindowRealBars, ABarRemovedWhileItsArrowRepeatsLeavesNoMessageForItsButton)
{
    GkWindow* window = Window(GkWindow::kVerticalBarWhenNeeded, GkRectangle(1, 1, 100, 300));
    ASSERT_NE(window->VerticalBar(), nullptr);
    // The down arrow is held until its repeat is due: its timer message waits in the queue.
    GkMessage press(GkMessage::kPointerDown);
    press.x = 190;
    press.y = 90;
    session.Queue().Push(press);
    Run();
    for (int tick = 0; tick < 4; ++tick) {
        session.Queue().TimerTick();
    }
    ASSERT_GT(session.Queue().PendingCount(), 0U);
    // The content shrinks to fit: the bar and its buttons go before the timer message is handled.
    child->Resize(GkRectangle(1, 1, 100, 50));
    EXPECT_TRUE(window->CheckAutoScroll());
    EXPECT_EQ(window->VerticalBar(), nullptr);
    Run();
    EXPECT_EQ(child->RealRect().top, 1);
}

TEST_F(GkWindowRealBars, RemovingTheHorizontalBarScrollsBackToTheMinimum)
{
    GkWindow* window = Window(GkWindow::kHorizontalBarWhenNeeded, GkRectangle(1, 1, 300, 50));
    ASSERT_NE(dynamic_cast<GkHorizontalScrollBar*>(window->HorizontalBar()), nullptr);
    EXPECT_EQ(window->ClientRect().bottom, 82);
    window->Scroll(-50, 0, false);
    child->Resize(GkRectangle(-49, 1, 120, 50));
    EXPECT_TRUE(window->CheckAutoScroll());
    EXPECT_EQ(window->HorizontalBar(), nullptr);
    EXPECT_EQ(window->ClientRect().bottom, 98);
    Run();
    EXPECT_EQ(child->RealRect().left, 1);
}

TEST_F(GkWindowRealBars, AMinimisedWindowComesBackByATapOnItsIcon)
{
    auto* first = new GkWindow(GkRectangle(100, 50, 299, 149), GkThing::kFrameThick);
    first->SetId(42);
    auto* second = new GkWindow(GkRectangle(150, 60, 349, 159), GkThing::kFrameThick);
    auto* fixed = new GkWindow(GkRectangle(10, 10, 59, 59), GkThing::kFrameThin);
    GkPresentationManager& manager = session.Manager();
    for (GkWindow* window : {first, second, fixed}) {
        manager.Add(window, true);
        window->Message(GkMessage(window, kMinimise));
    }
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(fixed->Parent(), &manager) << "a window that is not sizable stays";
    Run();

    // The default icon, 32 x 29, at the bottom left of the screen; the second beside the first.
    auto* icon = dynamic_cast<GkWindowIcon*>(manager.Find(42, false));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Type(), GkWindowIcon::kIconThing);
    EXPECT_EQ(icon->GetWindow(), first);
    EXPECT_EQ(icon->RealRect(), GkRectangle(10, 232, 42, 261));
    GkThing* other = nullptr;
    for (GkThing* thing = manager.FirstChild(); thing != nullptr; thing = thing->NextSibling()) {
        if (thing != icon && thing->Type() == GkWindowIcon::kIconThing) {
            other = thing;
        }
    }
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->RealRect().left, 52);

    Tap(20, 240);
    EXPECT_EQ(first->Parent(), &manager);
    EXPECT_TRUE(first->HasStatus(GkThing::kVisible));
    EXPECT_EQ(first->RealRect(), GkRectangle(100, 50, 299, 149));
    EXPECT_EQ(manager.Find(42, false), first) << "the icon is gone";
    // The second window stays minimised; its icon deletes it with the session.
}

} // namespace
