// Scrolling a window's children: the extent the window reports, the scroll messages, moving the
// screen content of a current window, and the automatic bars (made here by a stand-in bar).
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using gktest::Probe;

// A bar that counts its deletion.
class Bar : public Probe {
public:
    explicit Bar(int* deleted) : Probe(0, kNonClient), m_deleted(deleted) {}
    ~Bar() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// A window whose scroll bars are stand-ins; it counts the bars it makes.
class BarWindow : public GkWindow {
public:
    explicit BarWindow(const GkRectangle& rect) : GkWindow(rect, kFrameThin) {}

    int made = 0;
    int deleted = 0;

protected:
    GkThing* CreateScrollBar(bool) override
    {
        ++made;
        return new Bar(&deleted);
    }
};

class GkWindowScroll : public gktest::KitTest {
protected:
    void SetUp() override
    {
        gktest::KitTest::SetUp();
        // Thin frame: the client is (1, 1, 98, 98), 98 pixels each way.
        window = new BarWindow(GkRectangle(0, 0, 99, 99));
        manager->Add(window, false);
    }

    BarWindow* window = nullptr;
};

TEST_F(GkWindowScroll, TheExtentCoversTheClientChildrenOnly)
{
    window->Add(new Probe(GkRectangle(20, -30, 60, 40), 1), false);
    window->Add(new Probe(GkRectangle(-5, 10, 150, 20), 2), false);
    window->Add(new Probe(GkRectangle(-50, -50, 300, 300), 3, GkThing::kNonClient), false);

    GkScrollInfo vertical;
    window->GetVScrollInfo(vertical);
    EXPECT_EQ(vertical.minimum, -30);
    EXPECT_EQ(vertical.maximum, 40);
    EXPECT_EQ(vertical.current, 1);
    EXPECT_EQ(vertical.step, 9);
    EXPECT_EQ(vertical.visible, 98);

    GkScrollInfo horizontal;
    window->GetHScrollInfo(horizontal);
    EXPECT_EQ(horizontal.minimum, -5);
    EXPECT_EQ(horizontal.maximum, 150);
    EXPECT_EQ(horizontal.current, 1);

    // Children below and right of the client top-left: the client edge is the minimum; the
    // maximum is never below 0.
    auto* empty = new GkWindow(GkRectangle(-200, -200, -101, -101), GkThing::kFrameNone);
    manager->Add(empty, false);
    empty->GetVScrollInfo(vertical);
    EXPECT_EQ(vertical.minimum, -200);
    EXPECT_EQ(vertical.maximum, 0);
}

TEST_F(GkWindowScroll, AScrollMessageMovesTheClientChildrenByTheDifference)
{
    auto* child = new Probe(GkRectangle(10, 10, 29, 29), 1);
    auto* fixed = new Probe(GkRectangle(80, 0, 99, 15), 2, GkThing::kNonClient);
    window->Add(child, false);
    window->Add(fixed, false);
    // Added to the presentation manager, the window became current; here it is not.
    window->Message(GkMessage(window, GkMessage::kNotCurrent));
    GkMessage vertical(window, 25);
    vertical.data = 40;
    vertical.value = 50;
    window->Message(vertical);
    GkMessage horizontal(window, 26);
    horizontal.data = 5;
    horizontal.value = 2;
    window->Message(horizontal);

    EXPECT_EQ(child->RealRect(), GkRectangle(13, 0, 32, 19));
    EXPECT_EQ(fixed->RealRect(), GkRectangle(80, 0, 99, 15));
    // Not current: no pixels moved, the window redrew.
    EXPECT_TRUE(screen.moves.empty());
    EXPECT_GE(child->draws, 1);
}

TEST_F(GkWindowScroll, ACurrentWindowMovesItsPixelsAndRedrawsOnlyTheUncoveredStrip)
{
    struct Case {
        const char* name;
        std::int16_t dx;
        std::int16_t dy;
        GkRectangle moved;
        GkPosition target;
        GkRectangle strip;
    };
    const Case cases[] = {
        {"right", 10, 0, {1, 1, 88, 98}, {11, 1}, {1, 1, 11, 98}},
        {"left", -10, 0, {11, 1, 98, 98}, {1, 1}, {88, 1, 98, 98}},
        {"down", 0, 10, {1, 1, 98, 88}, {1, 11}, {1, 1, 98, 11}},
        {"up", 0, -10, {1, 11, 98, 98}, {1, 1}, {1, 88, 98, 98}},
    };
    window->AddStatus(GkThing::kCurrent);
    // The child inside the strip redraws; the one outside it does not.
    struct Recording : Probe {
        using Probe::Probe;
        void Draw() override
        {
            clips.push_back(Parent()->ClipRect());
            Probe::Draw();
        }
        std::vector<GkRectangle> clips;
    };
    auto* child = new Recording(GkRectangle(1, 1, 98, 98), 1);
    window->Add(child, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.Settle();
        screen.moves.clear();
        child->clips.clear();
        window->Scroll(c.dx, c.dy, true);
        ASSERT_EQ(screen.moves.size(), 1U);
        EXPECT_EQ(screen.moves[0].first, c.moved);
        EXPECT_EQ(screen.moves[0].second, c.target);
        // The window drew with its clip cut to the strip, and has its clip back.
        ASSERT_EQ(child->clips.size(), 1U);
        EXPECT_EQ(child->clips[0], c.strip);
        EXPECT_EQ(window->ClipRect(), GkRectangle(0, 0, 99, 99));
        window->Scroll(static_cast<std::int16_t>(-c.dx), static_cast<std::int16_t>(-c.dy), false);
    }
}

TEST_F(GkWindowScroll, AnAutomaticBarComesOnlyWhenTheChildrenDoNotFit)
{
    auto* child = new Probe(GkRectangle(1, 1, 50, 98), 1);
    window->Add(child, false);
    window->SetScrollMode(GkWindow::kVerticalBarWhenNeeded);
    EXPECT_EQ(window->made, 0); // exactly the client height
    EXPECT_EQ(window->VerticalBar(), nullptr);
    EXPECT_EQ(window->ClientRect(), GkRectangle(1, 1, 98, 98));

    GkRectangle taller = child->RealRect();
    taller.bottom = 99;
    child->Resize(taller);
    window->Resize(window->RealRect());
    ASSERT_NE(window->VerticalBar(), nullptr);
    EXPECT_EQ(window->VerticalBar()->Parent(), window);
    EXPECT_EQ(window->ClientRect(), GkRectangle(1, 1, 82, 98));
    EXPECT_EQ(window->made, 1);
    EXPECT_EQ(window->HorizontalBar(), nullptr);

    // Continuous scrolling is a status bit the bars read.
    window->SetScrollMode(GkWindow::kVerticalBarWhenNeeded | GkWindow::kContinuousScrolling);
    EXPECT_TRUE(window->HasStatus(GkThing::kContinuousScroll));
    EXPECT_EQ(window->made, 1);
}

TEST_F(GkWindowScroll, RemovingAnAutomaticBarScrollsTheContentBackToTheMinimum)
{
    auto* child = new Probe(GkRectangle(1, 1, 150, 50), 1);
    window->Add(child, false);
    window->SetScrollMode(GkWindow::kHorizontalBarWhenNeeded);
    ASSERT_NE(window->HorizontalBar(), nullptr);
    const GkThing* bar = window->HorizontalBar();
    EXPECT_EQ(window->ClientRect(), GkRectangle(1, 1, 98, 82));

    // Scrolled 30 pixels to the right end, then the child narrows so that it fits.
    GkMessage scroll(window, 26);
    scroll.data = 0;
    scroll.value = 30;
    window->Message(scroll);
    EXPECT_EQ(child->RealRect().left, -29);
    child->Resize(GkRectangle(-29, 1, 40, 50));
    queue.pushed.clear();
    EXPECT_TRUE(window->CheckAutoScroll());

    EXPECT_EQ(window->HorizontalBar(), nullptr);
    EXPECT_EQ(window->deleted, 1);
    EXPECT_EQ(queue.purged.back(), bar);
    EXPECT_EQ(window->ClientRect(), GkRectangle(1, 1, 98, 98));
    ASSERT_EQ(queue.pushed.size(), 1U);
    const GkMessage back = queue.pushed.front();
    EXPECT_EQ(back.type, 26);
    EXPECT_EQ(back.target, window);
    window->Message(back);
    EXPECT_EQ(child->RealRect(), GkRectangle(1, 1, 70, 50));
}

TEST_F(GkWindowScroll, ABarThatNarrowsTheOtherAxisBringsTheSecondBar)
{
    // 90 pixels fit either way until one bar takes 16 of them.
    window->Add(new Probe(GkRectangle(1, 1, 90, 90), 1), false);
    window->SetScrollMode(GkWindow::kVerticalBarWhenNeeded | GkWindow::kHorizontalBarWhenNeeded);
    EXPECT_EQ(window->made, 0);

    window->Add(new Probe(GkRectangle(1, 91, 10, 99), 2), false);
    EXPECT_TRUE(window->CheckAutoScroll());
    EXPECT_NE(window->VerticalBar(), nullptr);
    EXPECT_NE(window->HorizontalBar(), nullptr);
    EXPECT_EQ(window->ClientRect(), GkRectangle(1, 1, 82, 82));
}

TEST_F(GkWindowScroll, FixedBarsFollowTheModeAndGoAgain)
{
    window->SetScrollMode(GkWindow::kVerticalBar | GkWindow::kHorizontalBar);
    ASSERT_NE(window->VerticalBar(), nullptr);
    ASSERT_NE(window->HorizontalBar(), nullptr);
    EXPECT_EQ(window->ClientRect(), GkRectangle(1, 1, 82, 82));

    window->SetScrollMode(GkWindow::kVerticalBar);
    EXPECT_EQ(window->HorizontalBar(), nullptr);
    EXPECT_EQ(window->deleted, 1);
    EXPECT_EQ(window->ClientRect(), GkRectangle(1, 1, 82, 98));

    window->SetScrollMode(0);
    EXPECT_EQ(window->VerticalBar(), nullptr);
    EXPECT_EQ(window->deleted, 2);
    EXPECT_EQ(window->ClientRect(), GkRectangle(1, 1, 98, 98));
    EXPECT_EQ(window->FirstChild(), nullptr);
}

} // namespace
