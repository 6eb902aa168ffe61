// Popup menus in use: the arrow keys through the menu and its submenus, Enter and Escape, taps
// that press and release on items, disabled items, and what check, radio and command items send
// their owner.
#include "gui_kit/controls/tests/GkMenuTestKit.h"

namespace {

using gkmenutest::Items;
using gkmenutest::kOff;
using gkmenutest::kOn;
using gkmenutest::kSeparatorLine;
using gkmenutest::MenuOwner;
using gkmenutest::TextOf;
using gkmenutest::TopDown;

class PopupMenuUse : public gkmenutest::MenuTest {};

constexpr std::int16_t kMenuUp = GkPopupMenu::kKeyUp;
constexpr std::int16_t kMenuDown = GkPopupMenu::kKeyDown;
constexpr std::int16_t kMenuLeft = GkPopupMenu::kKeyLeft;
constexpr std::int16_t kMenuRight = GkPopupMenu::kKeyRight;
constexpr std::int16_t kMenuEnter = GkPopupMenu::kKeyEnter;
constexpr std::int16_t kMenuEscape = GkPopupMenu::kKeyEscape;

TEST_F(PopupMenuUse, UpAndDownSkipSeparatorsAndDisabledItemsAndWrapOnlyAtTheEnds)
{
    struct Case {
        const char* name;
        std::vector<GkMenuItemRecord> records;
        std::vector<std::int16_t> keys;
        const char* highlighted;
    };
    const Case cases[] = {
        {"opened on the first selectable item",
         TopDown({kSeparatorLine, {"A", 1, kOff, nullptr}, {"B", 2, kOn, nullptr}}),
         {},
         "B"},
        {"down past a disabled item and a separator",
         TopDown({{"A", 1, kOn, nullptr}, {"B", 2, kOff, nullptr}, kSeparatorLine, {"C", 3, kOn, nullptr}}),
         {kMenuDown},
         "C"},
        {"down on the last selectable item before a separator and a disabled item stays",
         TopDown({{"A", 1, kOn, nullptr}, {"C", 3, kOn, nullptr}, kSeparatorLine, {"D", 4, kOff, nullptr}}),
         {kMenuDown, kMenuDown},
         "C"},
        {"down on the very last item wraps",
         TopDown({kSeparatorLine, {"A", 1, kOn, nullptr}, kSeparatorLine, {"C", 3, kOn, nullptr}}),
         {kMenuDown, kMenuDown},
         "A"},
        {"up on the first item wraps to the last selectable one",
         TopDown({{"A", 1, kOn, nullptr}, {"B", 2, kOn, nullptr}, {"C", 3, kOff, nullptr}}),
         {kMenuUp},
         "B"},
        {"up on the first selectable item after a separator stays",
         TopDown({kSeparatorLine, {"A", 1, kOn, nullptr}, {"B", 2, kOn, nullptr}}),
         {kMenuUp},
         "A"},
        {"up goes back", TopDown({{"A", 1, kOn, nullptr}, {"B", 2, kOn, nullptr}}), {kMenuDown, kMenuUp}, "A"},
        {"other keys do nothing",
         TopDown({{"A", 1, kOn, nullptr}, {"B", 2, kOn, nullptr}}),
         {'x', kMenuLeft, kMenuRight},
         "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GkPopupMenu& menu = Build(c.records);
        Open(menu, 20, 20);
        for (const std::int16_t key : c.keys) {
            Key(key);
        }
        EXPECT_EQ(TextOf(Highlighted(menu)), c.highlighted);
        // One item is highlighted at a time.
        int lit = 0;
        for (const GkPopupMenuItem* item : Items(menu)) {
            lit += item->IsHighlighted() ? 1 : 0;
        }
        EXPECT_EQ(lit, 1);
        manager.Remove(&menu, false);
    }
}

TEST_F(PopupMenuUse, KeysWithoutAHighlightedItemDoNothing)
{
    GkPopupMenu& menu = Build(TopDown({kSeparatorLine, {"A", 1, kOff, nullptr}}));
    Open(menu, 20, 20);
    for (const std::int16_t key : {kMenuDown, kMenuUp, kMenuRight, kMenuLeft, kMenuEnter, kMenuEscape}) {
        Key(key);
    }
    EXPECT_TRUE(IsShown(menu));
    EXPECT_TRUE(owner->signals.empty());
}

const GkMenuItemRecord kGuardedRecords[] = {
    {"Allowed", 32, kOn, nullptr},
    {"Guarded", 31, kOff, nullptr},
    {nullptr, 0, 0, nullptr},
};
const GkMenuItemRecord kSeparatedRecords[] = {
    {"Tool", 41, kOn, nullptr},
    {"", 0, GkMenuItemRecord::kSeparator, nullptr},
    {nullptr, 0, 0, nullptr},
};

class PopupMenuSubmenus : public PopupMenuUse {
protected:
    void SetUp() override
    {
        PopupMenuUse::SetUp();
        // Open / More > (Guarded (disabled), Allowed) / Tools > (separator, Tool)
        menu = &Build(TopDown(
            {{"Open", 21, kOn, nullptr}, {"More", 22, kOn, kGuardedRecords}, {"Tools", 23, kOn, kSeparatedRecords}}));
        Open(*menu, 20, 20);
        open = Items(*menu)[0];
        more = Items(*menu)[1];
        tools = Items(*menu)[2];
    }

    GkPopupMenu* menu = nullptr;
    GkPopupMenuItem* open = nullptr;
    GkPopupMenuItem* more = nullptr;
    GkPopupMenuItem* tools = nullptr;
};

TEST_F(PopupMenuSubmenus, DownOpensASubmenuAndRightEntersIt)
{
    Key(kMenuDown);
    EXPECT_EQ(Highlighted(*menu), more);
    ASSERT_TRUE(more->IsSubmenuOpen());
    EXPECT_TRUE(IsShown(*more->Submenu()));
    // The menu keeps the input focus while its submenu is shown.
    EXPECT_EQ(manager.GetInputFocus(), menu);

    // Right highlights the submenu's first item, even a disabled one; Down then skips back to the
    // selectable one.
    Key(kMenuRight);
    EXPECT_EQ(TextOf(Highlighted(*menu)), "Guarded");
    EXPECT_FALSE(more->IsHighlighted());
    EXPECT_TRUE(more->IsSubmenuOpen());
    Key(kMenuDown);
    EXPECT_EQ(TextOf(Highlighted(*menu)), "Allowed");
    // Right on an item without a submenu does nothing.
    Key(kMenuRight);
    EXPECT_EQ(TextOf(Highlighted(*menu)), "Allowed");

    // Left goes back to the item and closes its submenu.
    Key(kMenuLeft);
    EXPECT_EQ(Highlighted(*menu), more);
    EXPECT_FALSE(more->IsSubmenuOpen());
    EXPECT_EQ(more->Submenu()->Parent(), nullptr);
    // Left at the top does nothing.
    Key(kMenuLeft);
    EXPECT_EQ(Highlighted(*menu), more);

    // Down moves to the next submenu item: its submenu opens, the other one stays closed. Right
    // into a submenu that begins with a separator highlights the separator.
    Key(kMenuDown);
    EXPECT_EQ(Highlighted(*menu), tools);
    EXPECT_FALSE(more->IsSubmenuOpen());
    Key(kMenuRight);
    ASSERT_NE(Highlighted(*menu), nullptr);
    EXPECT_TRUE(Highlighted(*menu)->IsSeparator());
    EXPECT_TRUE(owner->signals.empty());
}

TEST_F(PopupMenuSubmenus, EnterCarriesOutTheHighlightedItemEvenADisabledOne)
{
    Key(kMenuDown);
    Key(kMenuRight);
    ASSERT_EQ(TextOf(Highlighted(*menu)), "Guarded");
    GkPopupMenuItem* guarded = Highlighted(*menu);
    Key(kMenuEnter);
    // The focus went to the owner, which closed the menu and its submenu; the command arrived.
    EXPECT_EQ(manager.GetInputFocus(), owner);
    EXPECT_FALSE(IsShown(*menu));
    EXPECT_EQ(more->Submenu()->Parent(), nullptr);
    EXPECT_FALSE(more->IsSubmenuOpen());
    const std::vector<MenuOwner::Signal> expected = {{31, GkThing::kSignalPressed, guarded, 31}};
    EXPECT_EQ(owner->signals, expected);

    // Enter on an item with a submenu opens and closes the submenu.
    Open(*menu, 20, 20);
    Key(kMenuDown);
    Key(kMenuEnter);
    EXPECT_FALSE(more->IsSubmenuOpen());
    Key(kMenuEnter);
    EXPECT_TRUE(more->IsSubmenuOpen());
    EXPECT_EQ(owner->signals.size(), 1U);
}

TEST_F(PopupMenuSubmenus, EscapeClosesTheMenuAndGivesTheFocusBack)
{
    EXPECT_FALSE(owner->HasStatus(GkThing::kCurrent));
    Key(kMenuDown);
    Key(kMenuRight);
    Key(kMenuEscape);
    EXPECT_FALSE(IsShown(*menu));
    EXPECT_EQ(more->Submenu()->Parent(), nullptr);
    EXPECT_EQ(Highlighted(*menu), nullptr);
    EXPECT_EQ(manager.GetInputFocus(), owner);
    EXPECT_TRUE(owner->HasStatus(GkThing::kCurrent));
    EXPECT_TRUE(owner->signals.empty());
}

TEST_F(PopupMenuSubmenus, ATapElsewhereClosesTheMenuAndItsSubmenu)
{
    Key(kMenuDown);
    ASSERT_TRUE(more->IsSubmenuOpen());
    Click(owner);
    EXPECT_FALSE(IsShown(*menu));
    EXPECT_EQ(more->Submenu()->Parent(), nullptr);
    EXPECT_FALSE(more->IsSubmenuOpen());
    EXPECT_EQ(manager.GetInputFocus(), owner);
    EXPECT_TRUE(owner->signals.empty());
    // Shown again, it starts from its first item with every submenu closed.
    Open(*menu, 20, 20);
    EXPECT_EQ(Highlighted(*menu), open);
    EXPECT_EQ(manager.FirstChild(), menu);
}

TEST_F(PopupMenuSubmenus, PointerHighlightsAndATapOpensOrRunsAnItem)
{
    // The pointer over an item highlights it and opens its submenu; over another one, that one.
    Pointer(GkMessage::kPointerMove, Middle(more));
    EXPECT_TRUE(more->IsHighlighted());
    EXPECT_FALSE(open->IsHighlighted());
    EXPECT_TRUE(more->IsSubmenuOpen());
    Pointer(GkMessage::kPointerMove, Middle(tools));
    EXPECT_FALSE(more->IsSubmenuOpen());
    EXPECT_TRUE(tools->IsSubmenuOpen());

    // A tap on a submenu item runs it.
    GkPopupMenuItem* tool = tools->FindSubmenuItem("Tool");
    Click(tool);
    const std::vector<MenuOwner::Signal> expected = {{41, GkThing::kSignalPressed, tool, 41}};
    EXPECT_EQ(owner->signals, expected);
    EXPECT_FALSE(IsShown(*menu));
    EXPECT_FALSE(tools->IsSubmenuOpen());
}

TEST_F(PopupMenuUse, PressAndReleaseEachActivateUnlessThePressClosedTheMenu)
{
    // A menu that has the focus closes at the press, when the focus moves to the owner: the
    // release finds no item and the command goes once.
    GkPopupMenu& focused =
        Build(TopDown({{"Run", 7, kOn, nullptr}, {"Mark", 8, GkMenuItemRecord::kCheckItem | kOn, nullptr}}));
    Open(focused, 20, 20);
    Click(Items(focused)[0]);
    std::vector<MenuOwner::Signal> expected = {{7, GkThing::kSignalPressed, Items(focused)[0], 7}};
    EXPECT_EQ(owner->signals, expected);
    EXPECT_FALSE(IsShown(focused));
    Open(focused, 20, 20);
    Click(Items(focused)[1]);
    EXPECT_TRUE(Items(focused)[1]->IsChecked());
    expected.push_back({8, GkPopupMenuItem::kSignalChecked, Items(focused)[1], 8});
    EXPECT_EQ(owner->signals, expected);

    // A menu without the focus (the system menu's kind) stays open while its owner keeps the
    // focus: the press and the release both toggle a check item.
    owner->signals.clear();
    manager.MoveFocusTo(owner);
    GkPopupMenu& plain = Build(TopDown({{"Mark", 8, GkMenuItemRecord::kCheckItem | kOn, nullptr}}), false);
    Open(plain, 20, 100);
    EXPECT_EQ(manager.GetInputFocus(), owner);
    GkPopupMenuItem* mark = Items(plain)[0];
    Click(mark);
    EXPECT_TRUE(IsShown(plain));
    EXPECT_FALSE(mark->IsChecked());
    expected = {{8, GkPopupMenuItem::kSignalChecked, mark, 8}, {8, GkPopupMenuItem::kSignalUnchecked, mark, 8}};
    EXPECT_EQ(owner->signals, expected);
}

TEST_F(PopupMenuUse, DisabledItemsTakeNoPointerInput)
{
    GkPopupMenu& menu = Build(TopDown({{"Live", 1, kOn, nullptr},
                                       {"Dead", 2, kOff, nullptr},
                                       {"Dead check", 3, GkMenuItemRecord::kCheckItem, nullptr}}));
    Open(menu, 20, 20);
    GkPopupMenuItem* dead = Items(menu)[1];
    // A disabled check item still takes the pointer, as its mask is the check item's.
    EXPECT_TRUE(Items(menu)[2]->HasStatus(GkThing::kAcceptsPointer));
    Pointer(GkMessage::kPointerMove, Middle(dead));
    Click(dead);
    EXPECT_FALSE(dead->IsHighlighted());
    EXPECT_TRUE(IsShown(menu));
    EXPECT_TRUE(owner->signals.empty());

    // Enabled later, it takes the pointer; disabled again, it does not.
    dead->SetEnabled(true);
    Pointer(GkMessage::kPointerMove, Middle(dead));
    EXPECT_TRUE(dead->IsHighlighted());
    dead->SetEnabled(false);
    Pointer(GkMessage::kPointerMove, Middle(Items(menu)[0]));
    // Down skips it, and the disabled check item below it, all the same.
    Key(kMenuDown);
    EXPECT_EQ(TextOf(Highlighted(menu)), "Live");
    // The pointer over it is over the menu: nothing is highlighted.
    Pointer(GkMessage::kPointerMove, Middle(dead));
    EXPECT_EQ(Highlighted(menu), nullptr);
}

TEST_F(PopupMenuUse, CheckRadioAndCommandItemsReportToTheOwner)
{
    constexpr std::uint16_t kRadio = GkMenuItemRecord::kRadioItem | kOn;
    GkPopupMenu& menu = Build(TopDown({{"Bold", 51, GkMenuItemRecord::kCheckItem | kOn, nullptr},
                                       kSeparatorLine,
                                       {"Left", 61, kRadio | GkMenuItemRecord::kSelected, nullptr},
                                       {"Centre", 62, kRadio, nullptr},
                                       {"Right", 63, kRadio | GkMenuItemRecord::kSelected, nullptr},
                                       kSeparatorLine,
                                       {"Small", 64, kRadio | GkMenuItemRecord::kSelected, nullptr},
                                       {"Nothing", 0, kOn, nullptr},
                                       {"Quiet mark", 0, GkMenuItemRecord::kCheckItem | kOn, nullptr}}));
    const std::vector<GkPopupMenuItem*> items = Items(menu);
    const auto tap = [&](std::size_t index) {
        Open(menu, 20, 20);
        Click(items[index]);
        EXPECT_FALSE(IsShown(menu)) << TextOf(items[index]);
    };

    tap(0);
    tap(0);
    std::vector<MenuOwner::Signal> expected = {{51, GkPopupMenuItem::kSignalChecked, items[0], 51},
                                               {51, GkPopupMenuItem::kSignalUnchecked, items[0], 51}};
    EXPECT_EQ(owner->signals, expected);
    EXPECT_FALSE(items[0]->IsChecked());

    // A radio item reports its selection; the rest of its group, from the separator above to the
    // one below, is cleared without a report, and the next group keeps its selection.
    owner->signals.clear();
    tap(3);
    expected = {{62, GkPopupMenuItem::kSignalSelected, items[3], 62}};
    EXPECT_EQ(owner->signals, expected);
    EXPECT_FALSE(items[2]->IsSelected());
    EXPECT_TRUE(items[3]->IsSelected());
    EXPECT_FALSE(items[4]->IsSelected());
    EXPECT_TRUE(items[6]->IsSelected());

    // A command or a check item with id 0 sends nothing; the check item toggles all the same.
    owner->signals.clear();
    tap(7);
    tap(8);
    EXPECT_TRUE(owner->signals.empty());
    EXPECT_TRUE(items[8]->IsChecked());
    EXPECT_EQ(manager.GetInputFocus(), owner);

    // The program's own changes report too.
    items[0]->SetChecked(true);
    items[6]->SetSelected(false);
    items[4]->SetSelected(true);
    Pump();
    expected = {{51, GkPopupMenuItem::kSignalChecked, items[0], 51},
                {63, GkPopupMenuItem::kSignalSelected, items[4], 63}};
    EXPECT_EQ(owner->signals, expected);
    EXPECT_FALSE(items[3]->IsSelected());
    EXPECT_FALSE(items[6]->IsSelected());
}

TEST_F(PopupMenuUse, AnItemWithoutOwnerDoesNothingWhenCarriedOut)
{
    static const GkMenuItemRecord records[] = {{"Mark", 5, GkMenuItemRecord::kCheckItem | kOn, nullptr},
                                               {nullptr, 0, 0, nullptr}};
    GkPopupMenu menu(records, true);
    Open(menu, 20, 20);
    GkPopupMenuItem* mark = Items(menu)[0];
    Click(mark);
    EXPECT_FALSE(mark->IsChecked());
    // Changed by the program, it has no one to report to.
    mark->SetChecked(true);
    EXPECT_EQ(session.Queue().PendingCount(), 0U);
    EXPECT_TRUE(IsShown(menu));
    manager.Remove(&menu, false);
}

} // namespace
