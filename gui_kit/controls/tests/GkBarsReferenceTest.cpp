// The kit's bars on a headless session: a window with both scroll bars, scrolled by a thumb drag
// and an arrow click, under a titled dialog that holds a free-standing bar and a value stepper,
// and a decorated window whose title bar has every button and is not current. The screen is
// compared with a reference picture.
#include "gui_kit/controls/GkHorizontalScrollBar.h"
#include "gui_kit/controls/GkScrollThumb.h"
#include "gui_kit/controls/GkValueStepper.h"
#include "gui_kit/controls/GkVerticalScrollBar.h"
#include "gui_kit/controls/GkWindowTitleBar.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/core/GkDecoratedWindow.h"
#include "gui_kit/core/GkDialog.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkReference.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using gktest::TextProbe;

constexpr std::uint32_t kBarsDesktop = 0x00306070;

class BarsDesktop : public GkThing {
public:
    BarsDesktop() : GkThing(GkRectangle(0, 0, 479, 271), 1, kFrameNone) { RemoveStatus(kSelectable); }
    void Draw() override
    {
        BeginDraw();
        DrawRectangle(m_rect, GkDrawColor(kBarsDesktop, kBarsDesktop, GkDrawColor::kFill), 0);
        DrawChildren();
        EndDraw();
    }
};

void BarsPointer(gktest::KitSession& session, std::uint16_t type, int x, int y)
{
    GkMessage pointer(type);
    pointer.x = static_cast<std::int16_t>(x);
    pointer.y = static_cast<std::int16_t>(y);
    session.Queue().Push(pointer);
    session.Manager().Execute();
}

TEST(GkBarsReference, WindowsWithScrollBarsTitleBarsAndAStepper)
{
    gktest::KitSession session;
    GkPresentationManager& manager = session.Manager();
    manager.Add(new BarsDesktop(), false);
    session.Screen().Invalidate(manager.RealRect());
    manager.Draw();

    // A window with both bars over content larger than its client area.
    auto* scrolled = new GkWindow(GkRectangle(5, 5, 234, 189), GkThing::kFrameThin);
    const GkFont* font = GkTextHolder::DefaultFont(1);
    GkThing* firstBand = nullptr;
    for (int row = 0; row < 6; ++row) {
        const auto top = static_cast<std::int16_t>(6 + 60 * row);
        const std::uint32_t fill = (row & 1) != 0 ? 0x00F0E0A0 : 0x00A0D0F0;
        auto* band = new TextProbe(GkRectangle(6, top, 400, static_cast<std::int16_t>(top + 59)), fill,
                                   row == 0 ? "First band" : "A further band of the content", GkPosition(15, top),
                                   0x00000000, font);
        scrolled->Add(band, false);
        firstBand = row == 0 ? band : firstBand;
    }
    manager.Add(scrolled, true);
    scrolled->SetScrollMode(GkWindow::kVerticalBar | GkWindow::kHorizontalBar);

    // A decorated window, not current, whose title bar has every button.
    auto* decorated = new GkDecoratedWindow(GkRectangle(245, 190, 474, 265), GkThing::kFrameThick);
    decorated->Add(new GkWindowTitleBar("Decorated", 0x2E00), false);
    manager.Add(decorated, true);

    // A titled dialog in front, current, with a free-standing bar and a value stepper.
    auto* dialog = new GkDialog(GkRectangle(245, 5, 474, 179), "Settings", nullptr, GkThing::kFrameRaised);
    dialog->Add(new GkHorizontalScrollBar(GkRectangle(255, 60, 464, 76), GkScrollInfo{0, 99, 40, 5, 20}, 9), false);
    dialog->Add(new GkValueStepper(255, 100, 10, GkValueStepper::kEnabledButtons), false);
    dialog->Add(new GkValueStepper(300, 95, 11, GkValueStepper::kEnabledButtons | GkValueStepper::kVerticalLayout),
                false);
    manager.Add(dialog, true);

    // The window's vertical thumb dragged down by 30 pixels, then one click of the right arrow.
    auto* bar = dynamic_cast<GkVerticalScrollBar*>(scrolled->VerticalBar());
    ASSERT_NE(bar, nullptr);
    const GkRectangle thumb = bar->Thumb()->RealRect();
    BarsPointer(session, GkMessage::kPointerDown, thumb.left + 8, thumb.top + 4);
    BarsPointer(session, GkMessage::kPointerMove, thumb.left + 8, thumb.top + 34);
    BarsPointer(session, GkMessage::kPointerUp, thumb.left + 8, thumb.top + 34);
    const GkRectangle right = scrolled->HorizontalBar()->Find(1001, false)->RealRect();
    BarsPointer(session, GkMessage::kPointerDown, right.left + 8, right.top + 8);
    BarsPointer(session, GkMessage::kPointerUp, right.left + 8, right.top + 8);
    EXPECT_LT(firstBand->RealRect().left, 6);
    EXPECT_LT(firstBand->RealRect().top, 6);
    // The dialog is current again after the presses on the window's bars.
    manager.MoveFocusTo(dialog);
    session.Manager().Execute();

    EXPECT_TRUE(gktest::MatchesReference(session.Shown(), "gui_kit/controls/tests/reference/bars.png"));
}

} // namespace
