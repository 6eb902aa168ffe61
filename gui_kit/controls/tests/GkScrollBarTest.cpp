// The scroll bars: arrow, trough and thumb changes of the value held in the range, the thumb's
// place and size, dragging it on a headless kit (only the uncovered strip of trough is painted),
// and the window that scrolls while the thumb moves only when it scrolls continuously.
#include "gui_kit/controls/GkHorizontalScrollBar.h"
#include "gui_kit/controls/GkScrollThumb.h"
#include "gui_kit/controls/GkVerticalScrollBar.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using gktest::SignalPanel;

constexpr std::uint16_t kBarId = 5;
constexpr std::uint16_t kBarSignal = GkMessage::kSignalBase + 16 * kBarId + GkThing::kSignalPressed;
constexpr std::uint16_t kUpArrow = GkMessage::kSignalBase + 16 * 1000 + 8;
constexpr std::uint16_t kDownArrow = GkMessage::kSignalBase + 16 * 1001 + 8;
// A free-standing vertical bar: the trough runs from y 36 to 135 (99 pixels of travel).
const GkRectangle kFreeBar(100, 20, 116, 151);

GkMessage PointerAt(std::uint16_t type, std::int16_t x, std::int16_t y)
{
    GkMessage pointer(type);
    pointer.x = x;
    pointer.y = y;
    return pointer;
}

// A panel that keeps the reports of its bars as (previous, new) pairs.
class ReportPanel : public SignalPanel {
public:
    ReportPanel() : SignalPanel(GkRectangle(0, 0, 479, 271), 0x00306090) {}

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == kBarSignal || message.type == 25 || message.type == 26) {
            reports.emplace_back(message.data, message.value);
            sources.push_back(message.source);
        }
        return SignalPanel::Message(message);
    }

    std::vector<std::pair<int, int>> reports;
    std::vector<const GkThing*> sources;
};

class GkScrollBarTest : public ::testing::Test {
protected:
    GkVerticalScrollBar* FreeBar(const GkScrollInfo& range)
    {
        auto* bar = new GkVerticalScrollBar(kFreeBar, range, kBarId);
        panel->Add(bar, false);
        return bar;
    }

    gktest::KitSession session;
    ReportPanel* panel = [this] {
        auto* made = new ReportPanel();
        session.Manager().Add(made, false);
        return made;
    }();
};

TEST_F(GkScrollBarTest, ArrowsAndTroughTapsKeepTheValueInTheRange)
{
    enum Action { kLess, kMore, kTapBefore, kTapBeyond };
    struct Case {
        const char* name;
        GkScrollInfo range;
        Action action;
        int expected;
        std::vector<std::pair<int, int>> reports;
    };
    const Case cases[] = {
        {"a step down ends at maximum - visible + 1", {0, 100, 65, 10, 30}, kMore, 71, {{65, 71}}},
        {"a step down at the end changes nothing", {0, 100, 71, 10, 30}, kMore, 71, {}},
        {"a step up at the minimum changes nothing", {0, 100, 0, 10, 30}, kLess, 0, {}},
        {"a step up stops at the minimum", {0, 100, 5, 10, 30}, kLess, 0, {{5, 0}}},
        {"the minimum wins when visible exceeds the range", {10, 20, 15, 1, 30}, kMore, 10, {{15, 10}}},
        {"a tap before the thumb pages back by visible", {0, 100, 50, 10, 30}, kTapBefore, 20, {{50, 20}}},
        {"a tap beyond the thumb pages up to the end", {0, 100, 50, 10, 30}, kTapBeyond, 71, {{50, 71}}},
        {"a tap at the end reports the unchanged value", {0, 100, 71, 10, 30}, kTapBeyond, 71, {{71, 71}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkVerticalScrollBar* bar = FreeBar(c.range);
        panel->reports.clear();
        panel->sources.clear();
        const GkRectangle thumb = bar->Thumb()->RealRect();
        switch (c.action) {
        case kLess:
            bar->Message(GkMessage(bar, kUpArrow));
            break;
        case kMore:
            bar->Message(GkMessage(bar, kDownArrow));
            break;
        case kTapBefore:
            bar->Message(PointerAt(GkMessage::kPointerDown, 108, static_cast<std::int16_t>(thumb.top - 1)));
            break;
        case kTapBeyond:
            bar->Message(PointerAt(GkMessage::kPointerDown, 108, static_cast<std::int16_t>(thumb.bottom + 1)));
            break;
        }
        EXPECT_EQ(bar->Range().current, c.expected);
        EXPECT_EQ(panel->reports, c.reports);
        for (const GkThing* source : panel->sources) {
            EXPECT_EQ(source, bar);
        }
        panel->Remove(bar, false);
        delete bar;
    }
}

TEST_F(GkScrollBarTest, TheThumbShowsTheVisiblePartOfTheRange)
{
    struct Case {
        const char* name;
        GkScrollInfo range;
        int top;
        int bottom;
    };
    const Case cases[] = {
        {"visible beyond the range fills the trough", {0, 10, 0, 1, 20}, 36, 135},
        {"a long range keeps the 17-pixel minimum", {0, 9999, 0, 1, 10}, 36, 52},
        {"the minimum thumb at the end meets the trough's end", {0, 9999, 9990, 1, 10}, 119, 135},
        {"half the range visible, at the end", {0, 99, 50, 1, 50}, 86, 135},
        {"half the range visible, half way", {0, 99, 25, 1, 50}, 61, 110},
        // A window's range is taken as it comes: an empty span is not divided by.
        {"a range ending one below its start", {5, 4, 5, 1, -3}, 36, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkVerticalScrollBar* bar = FreeBar(c.range);
        const GkRectangle& thumb = bar->Thumb()->RealRect();
        EXPECT_EQ(thumb, GkRectangle(100, static_cast<std::int16_t>(c.top), 116, static_cast<std::int16_t>(c.bottom)));
        panel->Remove(bar, false);
        delete bar;
    }

    // A range passed in is kept as it is, even with the value beyond its end.
    GkVerticalScrollBar* bar = FreeBar({0, 100, 0, 1, 30});
    bar->SetScrollRange({0, 100, 500, 1, 30});
    EXPECT_EQ(bar->Range().current, 500);
}

TEST_F(GkScrollBarTest, AThumbAsLongAsTheTroughGivesAValueWithoutDividing)
{
    GkVerticalScrollBar* bar = FreeBar({0, 100, 0, 1, 50});
    // The thumb's length equals the trough's: minimum + (100 - 50 + 1) x 3, held at 51.
    GkMessage moved(bar, 25);
    moved.source = bar->Thumb();
    moved.value = 36 + 3;
    moved.data = 99;
    bar->Message(moved);
    EXPECT_EQ(bar->Range().current, 51);
    EXPECT_EQ(panel->reports, (std::vector<std::pair<int, int>>{{0, 51}}));
}

TEST_F(GkScrollBarTest, AThumbThatFillsTheTroughDoesNotMove)
{
    GkVerticalScrollBar* bar = FreeBar({0, 10, 0, 1, 20});
    session.Screen().Invalidate(session.Manager().RealRect());
    session.Manager().Draw();
    const GkRectangle before = bar->Thumb()->RealRect();
    for (const auto& [type, y] : {std::pair<std::uint16_t, int>{GkMessage::kPointerDown, 60},
                                  {GkMessage::kPointerMove, 100},
                                  {GkMessage::kPointerUp, 100}}) {
        session.Queue().Push(PointerAt(type, 108, static_cast<std::int16_t>(y)));
        session.Manager().Execute();
    }
    EXPECT_EQ(bar->Thumb()->RealRect(), before);
    EXPECT_FALSE(bar->Thumb()->IsDragging());
    // The release reports the thumb's place, which gives the value it had: nothing is sent.
    EXPECT_TRUE(panel->reports.empty());
}

// Dragging on a headless kit: a marker colour painted over the trough shows what the drag repaints.
class GkScrollThumbDrag : public GkScrollBarTest {
protected:
    static constexpr std::uint32_t kMarker = 0x00FF0000;

    void SetUp() override
    {
        bar = FreeBar({0, 99, 0, 1, 25});
        session.Screen().Invalidate(session.Manager().RealRect());
        session.Manager().Draw();
    }
    void Pointer(std::uint16_t type, int y)
    {
        session.Queue().Push(PointerAt(type, 108, static_cast<std::int16_t>(y)));
        session.Manager().Execute();
    }
    void Mark(int top, int bottom)
    {
        const GkRectangle area(100, static_cast<std::int16_t>(top), 116, static_cast<std::int16_t>(bottom));
        session.Screen().Invalidate(area);
        panel->BeginDraw();
        panel->DrawRectangle(area, GkDrawColor(kMarker, kMarker, GkDrawColor::kFill), 0);
        panel->EndDraw();
        // The whole bar stays invalid, so that only the thumb's own clipping keeps the marker.
        session.Screen().Invalidate(kFreeBar);
    }
    bool Marked(int y) { return session.Screen().ReadPixel(108, static_cast<std::int16_t>(y)) == kMarker; }
    bool Trough(int y)
    {
        const std::uint32_t pixel = session.Screen().ReadPixel(108, static_cast<std::int16_t>(y));
        return pixel == 0x00FFFFFF || pixel == 0x00C0C0C0;
    }

    GkVerticalScrollBar* bar = nullptr;
};

TEST_F(GkScrollThumbDrag, StopsAtTheTroughsEndAndPaintsOnlyTheStripItUncovers)
{
    // Length 99 x 25 / 100 = 24: the thumb covers 36 to 60.
    ASSERT_EQ(bar->Thumb()->RealRect().top, 36);
    ASSERT_EQ(bar->Thumb()->RealRect().bottom, 60);
    Mark(61, 135);
    Pointer(GkMessage::kPointerDown, 40);
    ASSERT_TRUE(bar->Thumb()->IsDragging());
    Pointer(GkMessage::kPointerMove, 70);
    EXPECT_EQ(bar->Thumb()->RealRect().top, 66);
    EXPECT_TRUE(Trough(36));
    EXPECT_TRUE(Trough(65));
    EXPECT_TRUE(Marked(91)) << "below the thumb nothing is painted";
    EXPECT_TRUE(Marked(135));

    // Far past the end: the thumb's end sits on the trough's end.
    Pointer(GkMessage::kPointerMove, 400);
    EXPECT_EQ(bar->Thumb()->RealRect(), GkRectangle(100, 111, 116, 135));

    // Back up: the strip below is painted, the trough above stays as it is.
    Mark(36, 110);
    Pointer(GkMessage::kPointerMove, 60);
    EXPECT_EQ(bar->Thumb()->RealRect(), GkRectangle(100, 56, 116, 80));
    EXPECT_TRUE(Marked(36));
    EXPECT_TRUE(Marked(55));
    EXPECT_TRUE(Trough(81));
    EXPECT_TRUE(Trough(135));
    EXPECT_TRUE(panel->reports.empty()) << "a free-standing bar's window does not scroll continuously";

    // The release takes the value over: 0 + (99 - 0 - 25 + 1) x (56 - 36) / (99 - 24) = 20.
    Pointer(GkMessage::kPointerUp, 60);
    EXPECT_FALSE(bar->Thumb()->IsDragging());
    EXPECT_EQ(bar->Range().current, 20);
    EXPECT_EQ(panel->reports, (std::vector<std::pair<int, int>>{{0, 20}}));
}

// A window with a tall child and a vertical bar: the thin frame leaves the client (1, 1) to
// (182, 98) beside the bar at x 183 to 198, whose trough runs from 17 to 82.
class GkScrollBarWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = new GkWindow(GkRectangle(0, 0, 199, 99), GkThing::kFrameThin);
        session.Manager().Add(window, true);
        child = new GkThing(GkRectangle(1, 1, 150, 400), 7, GkThing::kFrameNone);
        window->Add(child, false);
    }
    void Pointer(std::uint16_t type, int y)
    {
        session.Queue().Push(PointerAt(type, 190, static_cast<std::int16_t>(y)));
        session.Manager().Execute();
    }

    gktest::KitSession session;
    GkWindow* window = nullptr;
    GkThing* child = nullptr;
};

TEST_F(GkScrollBarWindow, TheWindowScrollsWhileDraggingOnlyWhenItScrollsContinuously)
{
    struct Case {
        std::uint8_t mode;
        int topWhileDragging;
    };
    // The thumb moved by 20 of the trough's 65 - 16 pixels of travel: 1 + 302 x 20 / 49 = 124.
    for (const Case& c :
         {Case{GkWindow::kVerticalBar, 1}, Case{GkWindow::kVerticalBar | GkWindow::kContinuousScrolling, 1 - 123}}) {
        SCOPED_TRACE(c.mode);
        window->SetScrollMode(c.mode);
        auto* bar = dynamic_cast<GkVerticalScrollBar*>(window->VerticalBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->RealRect(), GkRectangle(183, 1, 198, 98));
        ASSERT_EQ(bar->Thumb()->RealRect(), GkRectangle(183, 17, 198, 33));
        Pointer(GkMessage::kPointerDown, 25);
        Pointer(GkMessage::kPointerMove, 45);
        EXPECT_EQ(child->RealRect().top, c.topWhileDragging);
        Pointer(GkMessage::kPointerUp, 45);
        EXPECT_EQ(child->RealRect().top, 1 - 123);
        EXPECT_EQ(bar->Range().current, 124);
        // Back to the start for the next mode.
        window->Scroll(0, 123, false);
        window->SetScrollMode(0);
    }
}

TEST_F(GkScrollBarWindow, AHorizontalThumbScrollsTheWindowAcross)
{
    child->Resize(GkRectangle(1, 1, 600, 50));
    window->SetScrollMode(GkWindow::kHorizontalBar | GkWindow::kContinuousScrolling);
    auto* bar = dynamic_cast<GkHorizontalScrollBar*>(window->HorizontalBar());
    ASSERT_NE(bar, nullptr);
    // Below the client (1, 1) to (198, 82): the trough runs from 17 to 182 (165 pixels of travel),
    // the thumb is 165 x 198 / 600 = 54 long.
    ASSERT_EQ(bar->RealRect(), GkRectangle(1, 83, 198, 98));
    ASSERT_EQ(bar->Find(1001, false)->RealRect(), GkRectangle(183, 83, 198, 98));
    ASSERT_EQ(bar->Thumb()->RealRect(), GkRectangle(17, 83, 71, 98));
    for (const auto& [type, x] : {std::pair<std::uint16_t, int>{GkMessage::kPointerDown, 30},
                                  {GkMessage::kPointerMove, 500},
                                  {GkMessage::kPointerUp, 500}}) {
        session.Queue().Push(PointerAt(type, static_cast<std::int16_t>(x), 90));
        session.Manager().Execute();
    }
    // Dragged to the end: the content's end meets the client's right edge.
    EXPECT_EQ(bar->Thumb()->RealRect(), GkRectangle(128, 83, 182, 98));
    EXPECT_EQ(bar->Range().current, 600 - 198 + 1);
    EXPECT_EQ(child->RealRect().right, 198);
    // A tap before the thumb pages back by the client's width.
    bar->Message(PointerAt(GkMessage::kPointerDown, 60, 90));
    EXPECT_EQ(bar->Range().current, 600 - 198 + 1 - 198);
    EXPECT_EQ(child->RealRect().right, 198 + 198);
}

TEST_F(GkScrollBarWindow, TheArrowsOfAWindowsBarScrollItByTheStep)
{
    window->SetScrollMode(GkWindow::kVerticalBar);
    // The step is a tenth of the client height: 9 pixels.
    Pointer(GkMessage::kPointerDown, 90);
    Pointer(GkMessage::kPointerUp, 90);
    EXPECT_EQ(child->RealRect().top, 1 - 9);
    // The horizontal bar's right arrow: the child is as wide as the client, nothing moves.
    window->SetScrollMode(GkWindow::kVerticalBar | GkWindow::kHorizontalBar);
    auto* across = dynamic_cast<GkHorizontalScrollBar*>(window->HorizontalBar());
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->RealRect().top, 83);
    EXPECT_EQ(across->RealRect().bottom, 98);
    across->Message(GkMessage(across, kDownArrow));
    EXPECT_EQ(child->RealRect().left, 1);
}

} // namespace
