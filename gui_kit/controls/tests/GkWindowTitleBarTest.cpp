// The title bar: its height, its fit to the window and the layout of its buttons, the window
// commands its buttons and menu items give, the move it starts, the system menu and its items,
// and the title text kept clear of the bar's right end.
#include "gui_kit/controls/GkMenuItemRecord.h"
#include "gui_kit/controls/GkPopupMenu.h"
#include "gui_kit/controls/GkPopupMenuItem.h"
#include "gui_kit/controls/GkWindowTitleBar.h"
#include "gui_kit/controls/tests/GkControlsTestKit.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/core/tests/GkTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using gktest::CountInk;

constexpr std::uint16_t kAllButtons = GkWindowTitleBar::kSystemMenu | GkWindowTitleBar::kSizeButtons |
                                      GkWindowTitleBar::kCloseButton | GkWindowTitleBar::kOwnTitle;

std::uint16_t SignalOf(std::uint16_t id)
{
    return static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * id + 8);
}

// A window that keeps the window commands (types 6 and 22 to 29) that reach it.
class CommandWindow : public GkWindow {
public:
    CommandWindow(const GkRectangle& rect, std::uint16_t style) : GkWindow(rect, style) {}

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == GkMessage::kClose || (message.type >= 22 && message.type <= 29)) {
            commands.push_back(message);
            if (message.type == GkMessage::kClose) {
                return 0;
            }
        }
        return GkWindow::Message(message);
    }

    std::vector<GkMessage> commands;
};

class GkWindowTitleBarTest : public ::testing::Test {
protected:
    // The bar on a window at (50, 40) to (249, 159), shown.
    GkWindowTitleBar* Bar(std::uint16_t barStyle, std::uint16_t windowStyle, const char* title = "Title")
    {
        window = new CommandWindow(GkRectangle(50, 40, 249, 159), windowStyle);
        auto* bar = new GkWindowTitleBar(title, barStyle);
        window->Add(bar, false);
        session.Manager().Add(window, true);
        return bar;
    }

    gktest::KitSession session;
    CommandWindow* window = nullptr;
};

TEST_F(GkWindowTitleBarTest, IsTwoPixelsTallerThanItsFontAndAtLeast18)
{
    EXPECT_EQ(GkWindowTitleBar::HeightForFont(12), 18);
    EXPECT_EQ(GkWindowTitleBar::HeightForFont(16), 18);
    EXPECT_EQ(GkWindowTitleBar::HeightForFont(17), 19);
    EXPECT_EQ(GkWindowTitleBar::HeightForFont(20), 22);
    const GkWindowTitleBar bar("Title", GkWindowTitleBar::kOwnTitle);
    EXPECT_EQ(bar.BarHeight(), 18);
    EXPECT_EQ(bar.RealRect(), GkRectangle(0, 0, 100, 18));
    EXPECT_STREQ(bar.GetText(), "Title");
}

TEST_F(GkWindowTitleBarTest, FitsItsWindowAndLaysItsButtonsOutFromTheRight)
{
    struct Case {
        const char* name;
        std::uint16_t windowStyle;
        GkRectangle bar;
    };
    const Case cases[] = {
        {"inside a raised frame", GkThing::kFrameRaised, GkRectangle(52, 42, 246, 60)},
        {"inside a thick frame", GkThing::kFrameThick, GkRectangle(54, 44, 246, 62)},
        {"without a frame", GkThing::kFrameNone, GkRectangle(50, 40, 249, 58)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkWindowTitleBar* bar = Bar(kAllButtons, c.windowStyle);
        const GkRectangle& rect = bar->RealRect();
        EXPECT_EQ(rect, c.bar);
        const std::int16_t top = static_cast<std::int16_t>(rect.top + 2);
        const auto at = [top](int right) {
            return GkRectangle(static_cast<std::int16_t>(right - 15), top, static_cast<std::int16_t>(right),
                               static_cast<std::int16_t>(top + 15));
        };
        EXPECT_EQ(bar->Find(GkWindowTitleBar::kCloseId, false)->RealRect(), at(rect.right - 2));
        EXPECT_EQ(bar->Find(GkWindowTitleBar::kMaximizeId, false)->RealRect(), at(rect.right - 19));
        EXPECT_EQ(bar->Find(GkWindowTitleBar::kMinimizeId, false)->RealRect(), at(rect.right - 35));
        EXPECT_EQ(bar->ClientRect().right, rect.right - 35 - 15 - 4);
        EXPECT_EQ(bar->Find(GkWindowTitleBar::kSystemMenuId, false)->RealRect(),
                  GkRectangle(static_cast<std::int16_t>(rect.left + 2), top, static_cast<std::int16_t>(rect.left + 15),
                              static_cast<std::int16_t>(top + 13)));
        session.Manager().Remove(window, false);
        delete window;
    }
}

TEST_F(GkWindowTitleBarTest, TheTextStopsFourPixelsBeforeTheEndOfABarWithoutButtons)
{
    // A title far longer than the bar, in black on the grey bar of a window that is not current.
    GkWindowTitleBar* bar = Bar(GkWindowTitleBar::kOwnTitle, GkThing::kFrameRaised,
                                "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    window->Message(GkMessage(window, GkMessage::kNotCurrent));
    EXPECT_EQ(bar->ClientRect().right, bar->RealRect().right - 4);
    EXPECT_EQ(bar->FirstChild(), nullptr);
    EXPECT_EQ(bar->SystemMenu(), nullptr) << "a bar without the system-menu style has no menu";
    session.Screen().Invalidate(session.Manager().RealRect());
    session.Manager().Draw();
    const GkRectangle& rect = bar->RealRect();
    const gktest::Picture shown = session.Shown();
    EXPECT_GT(CountInk(shown,
                       GkRectangle(static_cast<std::int16_t>(rect.right - 40), rect.top,
                                   static_cast<std::int16_t>(rect.right - 4), rect.bottom),
                       0x000000),
              0);
    EXPECT_EQ(CountInk(shown, GkRectangle(static_cast<std::int16_t>(rect.right - 3), rect.top, rect.right, rect.bottom),
                       0x808080),
              4 * rect.Height());
}

TEST_F(GkWindowTitleBarTest, ButtonsAndMenuItemsBecomeWindowCommands)
{
    GkWindowTitleBar* bar = Bar(kAllButtons, GkThing::kFrameThick);
    struct Case {
        std::uint16_t id;
        std::uint16_t command;
    };
    for (const Case& c : {Case{1000, GkMessage::kClose}, Case{1008, 27}, Case{1009, 28}, Case{1010, 29}}) {
        SCOPED_TRACE(c.id);
        window->commands.clear();
        bar->Message(GkMessage(bar, SignalOf(c.id)));
        ASSERT_EQ(window->commands.size(), 1U);
        EXPECT_EQ(window->commands[0].type, c.command);
        EXPECT_EQ(window->commands[0].source, bar);
    }
    // The minimise left an icon in the window's place, which takes the window with it at the end.
    session.Manager().Execute();
}

TEST_F(GkWindowTitleBarTest, APressStartsAMoveUnlessTheWindowIsMaximised)
{
    GkWindowTitleBar* bar = Bar(kAllButtons, GkThing::kFrameThick);
    bar->Message(gktest::PointerMessage(GkMessage::kPointerDown, 120, 50));
    ASSERT_EQ(window->commands.size(), 1U);
    EXPECT_EQ(window->commands[0].type, 23);
    EXPECT_EQ(window->commands[0].data, 0x80);
    EXPECT_EQ(window->commands[0].x, 120);
    EXPECT_EQ(window->commands[0].y, 50);
    window->Message(gktest::PointerMessage(GkMessage::kPointerUp, 120, 50));

    // Maximised: the maximise button and menu item turn to restore, and a press moves nothing.
    window->Message(GkMessage(window, 27));
    ASSERT_TRUE(window->IsMaximized());
    window->commands.clear();
    bar->Message(gktest::PointerMessage(GkMessage::kPointerDown, 120, 10));
    EXPECT_TRUE(window->commands.empty());
    bar->Message(GkMessage(bar, GkMessage::kParentResized));
    EXPECT_EQ(bar->Find(GkWindowTitleBar::kMaximizeId, false), nullptr);
    EXPECT_NE(bar->Find(GkWindowTitleBar::kRestoreId, false), nullptr);
    ASSERT_NE(bar->SystemMenu()->FindItem("Restore"), nullptr);
    EXPECT_EQ(bar->SystemMenu()->FindItem("Restore")->Id(), GkWindowTitleBar::kRestoreId);
    EXPECT_EQ(bar->SystemMenu()->FindItem("Maximize"), nullptr);

    bar->Message(GkMessage(bar, SignalOf(GkWindowTitleBar::kRestoreId)));
    ASSERT_FALSE(window->IsMaximized());
    bar->Message(GkMessage(bar, GkMessage::kParentResized));
    EXPECT_NE(bar->Find(GkWindowTitleBar::kMaximizeId, false), nullptr);
    ASSERT_NE(bar->SystemMenu()->FindItem("Maximize"), nullptr);
    EXPECT_EQ(bar->SystemMenu()->FindItem("Maximize")->Id(), GkWindowTitleBar::kMaximizeId);
}

TEST_F(GkWindowTitleBarTest, TheSystemMenuOpensBelowTheBarAndClosesOnAPressOnIt)
{
    GkWindowTitleBar* bar = Bar(kAllButtons, GkThing::kFrameRaised);
    GkPopupMenu* menu = bar->SystemMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    for (const GkThing* item = menu->FirstChild(); item != nullptr; item = item->NextSibling()) {
        const char* text = dynamic_cast<const GkPopupMenuItem*>(item)->GetText();
        items.emplace_back(text != nullptr ? text : "");
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Maximize", "Minimize", "", "Close"}));

    bar->Message(GkMessage(bar, SignalOf(GkWindowTitleBar::kSystemMenuId)));
    EXPECT_EQ(menu->Parent(), &session.Manager());
    EXPECT_EQ(menu->RealRect().left, bar->RealRect().left);
    EXPECT_EQ(menu->RealRect().top, bar->RealRect().bottom + 2);
    EXPECT_NE(session.Manager().GetInputFocus(), menu);
    bar->Message(gktest::PointerMessage(GkMessage::kPointerDown, 120, 50));
    EXPECT_EQ(menu->Parent(), nullptr);
    // A menu item's command closes an open menu as well.
    bar->Message(GkMessage(bar, SignalOf(GkWindowTitleBar::kSystemMenuId)));
    window->Message(gktest::PointerMessage(GkMessage::kPointerUp, 120, 50));
    bar->Message(GkMessage(bar, SignalOf(GkWindowTitleBar::kMinimizeId)));
    EXPECT_EQ(menu->Parent(), nullptr);
}

TEST_F(GkWindowTitleBarTest, TheItemsOfMissingButtonsAreDisabled)
{
    struct Case {
        std::uint16_t style;
        bool close;
        bool sizes;
    };
    for (const Case& c : {Case{GkWindowTitleBar::kSystemMenu, false, false},
                          Case{GkWindowTitleBar::kSystemMenu | GkWindowTitleBar::kCloseButton, true, false},
                          Case{GkWindowTitleBar::kSystemMenu | GkWindowTitleBar::kSizeButtons, false, true}}) {
        SCOPED_TRACE(c.style);
        const GkWindowTitleBar bar("Title", c.style);
        EXPECT_EQ(bar.SystemMenu()->FindItem("Close")->IsEnabled(), c.close);
        EXPECT_EQ(bar.SystemMenu()->FindItem("Minimize")->IsEnabled(), c.sizes);
        EXPECT_EQ(bar.SystemMenu()->FindItem("Maximize")->IsEnabled(), c.sizes);
    }
}

} // namespace
