// Dragging a window's border or the window itself: the border zones, the pointer shapes they
// show, the outline during the drag, the resize at the end, the limits of shrinking, and
// maximise and restore.
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace {

class GkWindowBorder : public gktest::KitTest {
protected:
    void SetUp() override
    {
        gktest::KitTest::SetUp();
        // A thick frame makes the window movable and sizable; its client is 5 pixels in.
        window = new GkWindow(GkRectangle(100, 50, 299, 199), GkThing::kFrameThick);
        manager->Add(window, false);
        screen.Settle();
    }

    // Press, move through the points, release at the last one.
    void Drag(GkPosition from, std::initializer_list<GkPosition> through)
    {
        window->Message(gktest::PointerMessage(GkMessage::kPointerDown, from.x, from.y));
        GkPosition last = from;
        for (GkPosition point : through) {
            window->Message(gktest::PointerMessage(GkMessage::kPointerMove, point.x, point.y));
            last = point;
        }
        window->Message(gktest::PointerMessage(GkMessage::kPointerUp, last.x, last.y));
    }

    // Every run inverted an even number of times: the outline is gone again.
    bool OutlineErased() const
    {
        std::map<std::tuple<int, int, int, int>, int> counts;
        for (const GkRectangle& run : screen.inverted) {
            ++counts[{run.left, run.top, run.right, run.bottom}];
        }
        for (const auto& entry : counts) {
            if (entry.second % 2 != 0) {
                return false;
            }
        }
        return true;
    }

    GkWindow* window = nullptr;
};

TEST_F(GkWindowBorder, HitTestFindsTheSixPixelBorderZones)
{
    struct Case {
        std::int16_t x;
        std::int16_t y;
        std::uint8_t code;
    };
    const Case cases[] = {
        {100, 50, 5},  {105, 55, 5},  {106, 56, 0},  {200, 120, 0}, {299, 199, 10}, {294, 194, 10},
        {293, 193, 0}, {100, 199, 6}, {299, 50, 9},  {200, 50, 1},  {200, 199, 2},  {100, 120, 4},
        {299, 120, 8}, {99, 120, 0},  {300, 120, 0}, {200, 49, 0},  {200, 200, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window->BorderHitTest(GkPosition(c.x, c.y)), c.code) << c.x << "," << c.y;
    }

    GkWindow fixed(GkRectangle(100, 50, 299, 199), GkThing::kFrameThin);
    EXPECT_FALSE(fixed.HasStatus(GkThing::kSizable));
    EXPECT_EQ(fixed.BorderHitTest(GkPosition(100, 50)), 0);
    EXPECT_EQ(fixed.BorderHitTest(GkPosition(299, 199)), 0);
}

TEST_F(GkWindowBorder, MovesOverTheBorderShowItsPointerShapeOnceEach)
{
    const GkPosition path[] = {{100, 120}, {101, 121}, {200, 50}, {100, 50}, {100, 199}, {299, 199}, {200, 120}};
    for (GkPosition point : path) {
        window->Message(gktest::PointerMessage(GkMessage::kPointerMove, point.x, point.y));
    }
    EXPECT_EQ(screen.pointerTypes, (std::vector<std::uint8_t>{2, 1, 3, 4, 3, 0}));

    // Leaving the window puts the normal shape back, once.
    screen.pointerTypes.clear();
    window->Message(gktest::PointerMessage(GkMessage::kPointerMove, 299, 120));
    window->Message(GkMessage(window, GkMessage::kPointerLeft));
    window->Message(GkMessage(window, GkMessage::kPointerLeft));
    EXPECT_EQ(screen.pointerTypes, (std::vector<std::uint8_t>{2, 0}));
}

TEST_F(GkWindowBorder, ABorderDragCapturesDrawsAnOutlineAndResizesOnRelease)
{
    window->Message(gktest::PointerMessage(GkMessage::kPointerDown, 299, 120));
    EXPECT_TRUE(window->HasStatus(GkThing::kCaptured));
    EXPECT_TRUE(screen.inverted.empty());

    window->Message(gktest::PointerMessage(GkMessage::kPointerMove, 319, 130));
    // The outline of the dragged rectangle: top and bottom rows, the columns between them.
    ASSERT_EQ(screen.inverted.size(), 4U);
    EXPECT_EQ(screen.inverted[0], GkRectangle(100, 50, 319, 50));
    EXPECT_EQ(screen.inverted[1], GkRectangle(100, 199, 319, 199));
    EXPECT_EQ(screen.inverted[2], GkRectangle(100, 51, 100, 198));
    EXPECT_EQ(screen.inverted[3], GkRectangle(319, 51, 319, 198));
    EXPECT_EQ(screen.InvalidRect(), GkRectangle(100, 50, 319, 199));
    EXPECT_EQ(window->RealRect(), GkRectangle(100, 50, 299, 199)); // nothing moves yet

    // The same point again draws nothing; another point erases and redraws.
    window->Message(gktest::PointerMessage(GkMessage::kPointerMove, 319, 130));
    EXPECT_EQ(screen.inverted.size(), 4U);
    window->Message(gktest::PointerMessage(GkMessage::kPointerMove, 339, 130));
    EXPECT_EQ(screen.inverted.size(), 12U);

    screen.passes.clear();
    screen.pointerTypes.clear();
    window->Message(gktest::PointerMessage(GkMessage::kPointerUp, 339, 130));
    EXPECT_TRUE(OutlineErased());
    EXPECT_EQ(window->RealRect(), GkRectangle(100, 50, 339, 199));
    EXPECT_EQ(window->ClientRect(), GkRectangle(105, 55, 334, 194));
    EXPECT_FALSE(window->HasStatus(GkThing::kCaptured));
    EXPECT_FALSE(manager->HasCapture());
    EXPECT_EQ(screen.pointerTypes, (std::vector<std::uint8_t>{0}));
    // The window grew over its old place: it draws itself (after the pass that erased).
    ASSERT_EQ(screen.passes.size(), 2U);
    EXPECT_EQ(screen.passes[1], window);

    // The drag is over: a press inside the window starts nothing.
    window->Message(gktest::PointerMessage(GkMessage::kPointerDown, 200, 120));
    EXPECT_FALSE(window->HasStatus(GkThing::kCaptured));
}

TEST_F(GkWindowBorder, EachBorderMovesItsEdgesAndShrinkingStopsAtTheFrame)
{
    struct Case {
        const char* name;
        GkPosition from;
        GkPosition to;
        GkRectangle result;
        bool parentDraws;
    };
    // The thick frame's client is 190 x 140 pixels: the width may shrink by 186, the height by 140.
    const Case cases[] = {
        {"top-left outwards", {100, 50}, {90, 40}, {90, 40, 299, 199}, false},
        {"bottom-right outwards", {299, 199}, {309, 229}, {100, 50, 309, 229}, false},
        {"top-right", {299, 50}, {279, 60}, {100, 60, 279, 199}, true},
        {"bottom-left", {100, 199}, {110, 189}, {110, 50, 299, 189}, true},
        {"top", {200, 50}, {250, 70}, {100, 70, 299, 199}, true},
        {"bottom", {200, 199}, {150, 209}, {100, 50, 299, 209}, false},
        {"left", {100, 120}, {130, 100}, {130, 50, 299, 199}, true},
        {"right shrinks to its limit", {299, 120}, {20, 120}, {100, 50, 113, 199}, true},
        {"left shrinks to its limit", {100, 120}, {400, 120}, {286, 50, 299, 199}, true},
        {"bottom shrinks to its limit", {200, 199}, {200, 10}, {100, 50, 299, 59}, true},
        {"top shrinks to its limit", {200, 50}, {200, 250}, {100, 190, 299, 199}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkMessage reset(window, GkMessage::kResize);
        reset.rect = GkRectangle(100, 50, 299, 199);
        window->Message(reset);
        screen.Settle();
        screen.inverted.clear();

        Drag(c.from, {c.to});
        EXPECT_EQ(window->RealRect(), c.result);
        EXPECT_TRUE(OutlineErased());
        // Draw the outline, erase it, redraw: the window alone when it covers its old place, else
        // the parent (whose pass draws the window inside it).
        ASSERT_EQ(screen.passes.size(), c.parentDraws ? 4U : 3U);
        EXPECT_EQ(screen.passes[2], c.parentDraws ? static_cast<const GkThing*>(manager) : window);
        EXPECT_FALSE(manager->HasCapture());
    }
}

TEST_F(GkWindowBorder, APressAndReleaseAtTheSamePointChangesNothing)
{
    window->SetSignals(1U << GkThing::kSignalResized);
    window->SetId(3);
    Drag(GkPosition(299, 199), {});
    // Away and back again: the drag ends where it began.
    Drag(GkPosition(100, 120), {GkPosition(140, 120), GkPosition(100, 120)});

    EXPECT_EQ(window->RealRect(), GkRectangle(100, 50, 299, 199));
    EXPECT_TRUE(queue.pushed.empty()); // no resized signal
    EXPECT_TRUE(OutlineErased());
    EXPECT_FALSE(manager->HasCapture());
}

TEST_F(GkWindowBorder, ABeginMoveMessageDragsTheWholeWindowWithoutLimits)
{
    GkMessage begin(window, 23);
    begin.data = GkWindow::kDragMove;
    begin.x = 150;
    begin.y = 60;
    window->Message(begin);
    EXPECT_TRUE(window->HasStatus(GkThing::kCaptured));
    window->Message(gktest::PointerMessage(GkMessage::kPointerMove, 400, 250));
    window->Message(gktest::PointerMessage(GkMessage::kPointerUp, 400, 250));
    EXPECT_EQ(window->RealRect(), GkRectangle(350, 240, 549, 389));
    EXPECT_EQ(window->ClientRect(), GkRectangle(355, 245, 544, 384));
    EXPECT_FALSE(manager->HasCapture());

    // A window that cannot move ignores it.
    auto* fixed = new GkWindow(GkRectangle(10, 10, 59, 59), GkThing::kFrameThin);
    manager->Add(fixed, false);
    fixed->Message(begin);
    EXPECT_FALSE(manager->HasCapture());
}

TEST_F(GkWindowBorder, TheDragPointStaysInTheParentsClientArea)
{
    Drag(GkPosition(299, 199), {GkPosition(600, 400)});
    EXPECT_EQ(window->RealRect(), GkRectangle(100, 50, 479, 271));
}

TEST_F(GkWindowBorder, MaximiseAndRestoreAndNoBorderDragWhileMaximised)
{
    window->Message(GkMessage(window, 27));
    EXPECT_TRUE(window->IsMaximized());
    EXPECT_EQ(window->RealRect(), manager->ClientRect());

    window->Message(gktest::PointerMessage(GkMessage::kPointerDown, 0, 0));
    EXPECT_FALSE(manager->HasCapture());
    window->Message(gktest::PointerMessage(GkMessage::kPointerMove, 0, 100));
    EXPECT_TRUE(screen.pointerTypes.empty());

    window->Message(GkMessage(window, 29));
    EXPECT_FALSE(window->IsMaximized());
    EXPECT_EQ(window->RealRect(), GkRectangle(100, 50, 299, 199));

    // Neither works on a window that cannot be sized.
    auto* fixed = new GkWindow(GkRectangle(10, 10, 59, 59), GkThing::kFrameThin);
    manager->Add(fixed, false);
    fixed->Message(GkMessage(fixed, 27));
    EXPECT_FALSE(fixed->IsMaximized());
    EXPECT_EQ(fixed->RealRect(), GkRectangle(10, 10, 59, 59));
}

} // namespace
