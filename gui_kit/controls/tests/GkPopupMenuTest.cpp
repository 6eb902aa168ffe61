// Popup menus as built and shown: the order of the items, the preferred size and the layout,
// where submenus open near the screen's edges, what the items draw, the search by text, and
// menus that end while their submenus are open.
#include "gui_kit/controls/tests/GkMenuTestKit.h"

#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"

namespace {

using gkmenutest::Items;
using gkmenutest::kOff;
using gkmenutest::kOn;
using gkmenutest::kSeparatorLine;
using gkmenutest::TextOf;
using gkmenutest::TopDown;

class PopupMenuBuild : public gkmenutest::MenuTest {};

// The title bar's system menu as it lists its records.
const GkMenuItemRecord kSystemMenuRecords[] = {
    {"Close", 1, kOn, nullptr},    {"", 0, GkMenuItemRecord::kSeparator, nullptr},
    {"Minimize", 2, kOn, nullptr}, {"Maximize", 3, kOn, nullptr},
    {nullptr, 0, 0, nullptr},
};

TEST_F(PopupMenuBuild, ShowsTheRecordsLastFirstStackedFromTheTop)
{
    GkPopupMenu menu(kSystemMenuRecords, false);
    const std::vector<GkPopupMenuItem*> items = Items(menu);
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(TextOf(items[0]), "Maximize");
    EXPECT_EQ(TextOf(items[1]), "Minimize");
    EXPECT_TRUE(items[2]->IsSeparator());
    EXPECT_EQ(items[2]->GetText(), nullptr);
    EXPECT_EQ(TextOf(items[3]), "Close");

    manager.Add(&menu, false);
    const std::int16_t height = GkTextHolder::DefaultFont(GkPopupMenuItem::kFontIndex)->height;
    // Each item one pixel below the previous one, inside the two-pixel frame, as wide as the
    // client area: a text item is text height + 3 pixels high, a separator 7.
    std::int16_t top = 2;
    for (const GkPopupMenuItem* item : items) {
        const std::int16_t bottom = static_cast<std::int16_t>(top + (item->IsSeparator() ? 6 : height + 2));
        EXPECT_EQ(item->RealRect(), GkRectangle(2, top, 98, bottom)) << TextOf(item);
        top = static_cast<std::int16_t>(bottom + 1);
    }
    manager.Remove(&menu, false);
}

TEST_F(PopupMenuBuild, PreferredSizeAddsTheFrameAndMarkRoomToTheItems)
{
    GkPopupMenu& menu = Build(TopDown({{"Paste special", 5, kOn, nullptr}, kSeparatorLine}));
    const GkFont* font = GkTextHolder::DefaultFont(GkPopupMenuItem::kFontIndex);
    const std::int16_t width = session.Screen().TextWidth("Paste special", font, -1);
    ASSERT_GT(width, 0);
    EXPECT_EQ(menu.GetPreferredSize(), GkRectangle(0, 0, width + 46, font->height + 16));

    // Outside a popup menu an item leaves no room for marks.
    GkRectangle size(1, 1, 1, 1);
    Items(menu)[0]->GetPreferredSize(size, 1);
    EXPECT_EQ(size, GkRectangle(0, 0, width + 8, font->height + 2));
    Items(menu)[1]->GetPreferredSize(size, GkPopupMenu::kMenuType);
    EXPECT_EQ(size, GkRectangle(0, 0, 40, 6));

    // The widest item sets the width.
    GkPopupMenu& wider =
        Build(TopDown({{"Paste special", 5, kOn, nullptr}, {"Paste special and more", 6, kOn, nullptr}}));
    EXPECT_EQ(wider.GetPreferredSize().right, session.Screen().TextWidth("Paste special and more", font, -1) + 46);
    EXPECT_EQ(GkPopupMenu(nullptr, true).GetPreferredSize(), GkRectangle(0, 0, 6, 6));
}

const GkMenuItemRecord kMenuSubRecords[] = {
    {"Second choice", 32, kOn, nullptr},
    {"First choice", 31, kOn, nullptr},
    {nullptr, 0, 0, nullptr},
};

TEST_F(PopupMenuBuild, SubmenuOpensBesideItsItemAndStaysOnTheScreen)
{
    struct Case {
        const char* name;
        std::int16_t x;
        std::int16_t y;
        bool left;
        bool raised;
    };
    const Case cases[] = {
        {"room on the right and below", 20, 20, false, false},
        {"right edge", 380, 20, true, false},
        {"bottom edge", 20, 235, false, true},
        {"bottom right corner", 380, 235, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GkMenuItemRecord> records =
            TopDown({{"Plain", 21, kOn, nullptr}, {"More", 22, kOn, kMenuSubRecords}});
        GkPopupMenu& menu = Build(records, false);
        Open(menu, c.x, c.y);
        GkPopupMenuItem* more = Items(menu)[1];
        GkPopupMenu* submenu = more->Submenu();
        ASSERT_NE(submenu, nullptr);
        const GkRectangle size = submenu->GetPreferredSize();

        // The pointer moves onto the item: its submenu opens.
        Pointer(GkMessage::kPointerMove, Middle(more));
        ASSERT_TRUE(more->IsSubmenuOpen());
        ASSERT_TRUE(IsShown(*submenu));
        const GkRectangle& item = more->RealRect();
        const GkRectangle& placed = submenu->RealRect();
        EXPECT_EQ(placed.Width(), size.Width());
        EXPECT_EQ(placed.Height(), size.Height());
        if (c.left) {
            // It ends beside the menu's left edge, the menu's two-pixel frame between it and
            // the item.
            EXPECT_EQ(placed.right, item.left - 3);
            EXPECT_EQ(placed.right, menu.RealRect().left - 1);
        } else {
            EXPECT_EQ(placed.left, item.right);
        }
        if (c.raised) {
            EXPECT_EQ(placed.bottom, manager.RealRect().bottom - 1);
        } else {
            EXPECT_EQ(placed.top, item.top - 4);
        }
        // The submenu's items are laid out where it was placed.
        EXPECT_EQ(Items(*submenu)[0]->RealRect().top, placed.top + 2);
        manager.Remove(&menu, true);
        EXPECT_FALSE(more->IsSubmenuOpen());
        EXPECT_EQ(submenu->Parent(), nullptr);
    }
}

// The pixels of the rectangle's rows, 'X' for black and '.' for anything else.
std::vector<std::string> MenuBlackRows(const gktest::Picture& shown, int x, int y, int width, int height)
{
    std::vector<std::string> rows;
    for (int row = 0; row < height; ++row) {
        std::string text;
        for (int column = 0; column < width; ++column) {
            text += shown.At(x + column, y + row) == 0x000000 ? 'X' : '.';
        }
        rows.push_back(text);
    }
    return rows;
}

int CountMenuColour(const gktest::Picture& shown, const GkRectangle& area, std::uint32_t colour)
{
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            count += shown.At(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST_F(PopupMenuBuild, ItemsDrawTheirMarksTextAndHighlight)
{
    constexpr std::uint16_t kChecked = GkMenuItemRecord::kCheckItem | GkMenuItemRecord::kChecked | kOn;
    constexpr std::uint16_t kSelected = GkMenuItemRecord::kRadioItem | GkMenuItemRecord::kSelected | kOn;
    GkPopupMenu& menu = Build(TopDown({{"Open", 1, kOn, nullptr},
                                       {"Grid", 2, kChecked, nullptr},
                                       {"Large", 3, kSelected, nullptr},
                                       kSeparatorLine,
                                       {"Locked", 4, kOff, nullptr},
                                       {"More", 5, kOn, kMenuSubRecords}}));
    Open(menu, 40, 30);
    const std::vector<GkPopupMenuItem*> items = Items(menu);
    const gktest::Picture shown = session.Shown();
    const auto markAt = [&](const GkPopupMenuItem* item, int x, int width, int height) {
        const GkRectangle& r = item->RealRect();
        return MenuBlackRows(shown, x, r.top + (r.Height() - height) / 2, width, height);
    };
    const std::vector<std::string> check = {"......X", ".....XX", "X...XXX", "XX.XXX.",
                                            "XXXXX..", ".XXX...", "..X...."};
    const std::vector<std::string> radio = {".XXXX.", "XXXXXX", "XXXXXX", "XXXXXX", "XXXXXX", ".XXXX."};
    const std::vector<std::string> arrow = {"X...", "XX..", "XXX.", "XXXX", "XXX.", "XX..", "X..."};
    EXPECT_EQ(markAt(items[1], items[1]->RealRect().left + 4, 7, 7), check);
    EXPECT_EQ(markAt(items[2], items[2]->RealRect().left + 4, 6, 6), radio);
    EXPECT_EQ(markAt(items[5], items[5]->RealRect().right - 8, 4, 7), arrow);
    // The transparent pixels of a mark show the item's fill.
    EXPECT_EQ(
        shown.At(items[1]->RealRect().left + 4, items[1]->RealRect().top + (items[1]->RealRect().Height() - 7) / 2),
        0xC0C0C0U);

    // The menu took the focus and highlighted its first item: blue with white text.
    ASSERT_EQ(Highlighted(menu), items[0]);
    GkRectangle text = items[0]->RealRect();
    text.left = static_cast<std::int16_t>(text.left + 16);
    EXPECT_EQ(shown.At(items[0]->RealRect().left + 1, items[0]->RealRect().top + 1), 0x0000BFU);
    EXPECT_GT(CountMenuColour(shown, text, 0xFFFFFF), 0);
    // An enabled item's text is black, a disabled one's grey.
    GkRectangle locked = items[4]->RealRect();
    locked.left = static_cast<std::int16_t>(locked.left + 16);
    EXPECT_EQ(CountMenuColour(shown, locked, 0x000000), 0);
    EXPECT_GT(CountMenuColour(shown, locked, 0x808080), 0);
    GkRectangle grid = items[1]->RealRect();
    grid.left = static_cast<std::int16_t>(grid.left + 16);
    EXPECT_GT(CountMenuColour(shown, grid, 0x000000), 0);
    // The separator: grey over white across the item, at its middle.
    const GkRectangle& line = items[3]->RealRect();
    const int middle = (line.top + line.bottom) / 2;
    EXPECT_EQ(shown.At(line.left, middle), 0x808080U);
    EXPECT_EQ(shown.At(line.right, middle + 1), 0xFFFFFFU);
    EXPECT_EQ(shown.At(line.left, middle - 1), 0xC0C0C0U);
    // The menu's frame: white inner top-left, grey and black outer bottom-right.
    const GkRectangle& frame = menu.RealRect();
    EXPECT_EQ(shown.At(frame.left + 1, frame.top + 5), 0xFFFFFFU);
    EXPECT_EQ(shown.At(frame.right - 1, frame.top + 5), 0x808080U);
    EXPECT_EQ(shown.At(frame.right, frame.top + 5), 0x000000U);
    EXPECT_EQ(shown.At(frame.left + 5, frame.bottom), 0x000000U);

    // Down moves the highlight: the first item is drawn plain again.
    Key(GkPopupMenu::kKeyDown);
    EXPECT_EQ(session.Shown().At(items[0]->RealRect().left + 1, items[0]->RealRect().top + 1), 0xC0C0C0U);
    EXPECT_EQ(session.Shown().At(items[1]->RealRect().left + 1, items[1]->RealRect().top + 1), 0x0000BFU);
}

TEST_F(PopupMenuBuild, FindItemSearchesSubmenusOfItemsWithText)
{
    static const GkMenuItemRecord deepest[] = {{"Deep", 71, kOn, nullptr}, {nullptr, 0, 0, nullptr}};
    static const GkMenuItemRecord middle[] = {
        {"Inner", 61, kOn, deepest}, {"Twin", 62, kOn, nullptr}, {nullptr, 0, 0, nullptr}};
    static const GkMenuItemRecord hidden[] = {{"Hidden", 81, kOn, nullptr}, {nullptr, 0, 0, nullptr}};
    GkPopupMenu& menu = Build(TopDown({{"Top", 51, kOn, nullptr},
                                       {"Outer", 52, kOn, middle},
                                       {nullptr, 53, kOn, hidden},
                                       {"Twin", 54, kOn, nullptr}}));
    EXPECT_EQ(menu.FindItem("Top")->Id(), 51);
    EXPECT_EQ(menu.FindItem("Deep")->Id(), 71);
    // The walk takes the submenu of an item before the items below it.
    EXPECT_EQ(menu.FindItem("Twin")->Id(), 62);
    // Byte for byte.
    EXPECT_EQ(menu.FindItem("top"), nullptr);
    EXPECT_EQ(menu.FindItem("Deep "), nullptr);
    // An item without text is neither matched nor searched into.
    EXPECT_EQ(menu.FindItem("Hidden"), nullptr);
    EXPECT_EQ(menu.FindItem(""), nullptr);
    EXPECT_EQ(menu.FindItem(nullptr), nullptr);
    EXPECT_EQ(Items(menu)[1]->FindSubmenuItem("Deep")->Id(), 71);
    EXPECT_EQ(Items(menu)[0]->FindSubmenuItem("Top"), nullptr);

    // The search by id goes into every submenu, with or without text.
    EXPECT_EQ(menu.Find(71, true)->Id(), 71);
    EXPECT_EQ(menu.Find(81, true)->Id(), 81);
    EXPECT_EQ(menu.Find(71, false), nullptr);
}

TEST_F(PopupMenuBuild, MenusEndingWithTheirSubmenusOpenLeaveNothingBehind)
{
    static const GkMenuItemRecord inner[] = {{"Leaf", 41, kOn, nullptr}, {nullptr, 0, 0, nullptr}};
    static const GkMenuItemRecord outer[] = {{"Branch", 31, kOn, inner}, {nullptr, 0, 0, nullptr}};
    const std::vector<GkMenuItemRecord> records = TopDown({{"Root", 21, kOn, outer}});

    // The menu is deleted while both submenus are shown: they leave the screen with it.
    {
        auto menu = std::make_unique<GkPopupMenu>(records.data(), true);
        menu->SetOwner(owner);
        Open(*menu, 10, 10);
        Key(GkPopupMenu::kKeyRight);
        ASSERT_EQ(TextOf(Highlighted(*menu)), "Branch");
        ASSERT_TRUE(Items(*Items(*menu)[0]->Submenu())[0]->IsSubmenuOpen());
        menu.reset();
        EXPECT_EQ(manager.FirstChild(), owner);
        EXPECT_EQ(manager.GetInputFocus(), nullptr);
    }
    // The kit ends with the menu and its submenus on the screen: the presentation manager deletes
    // the submenus first (they lie in front), then the menu, whose items must not delete them again.
    auto* left = new GkPopupMenu(records.data(), true);
    left->SetOwner(owner);
    Open(*left, 10, 10);
    Key(GkPopupMenu::kKeyRight);
    ASSERT_NE(manager.FirstChild(), left);
}

} // namespace
