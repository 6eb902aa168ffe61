// Item lists: the vertical arrangement, the selection by showing, pointer and keys, the report to
// the parent, the scroll bars among the children and the changes of the item set.
#include "gui_kit/controls/GkScrollBar.h"
#include "gui_kit/controls/GkTextLabel.h"
#include "gui_kit/controls/GkVerticalItemList.h"
#include "gui_kit/controls/tests/GkListsTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using gktest::ListsSession;

// Thin frame: the client area runs from (21, 21) to (218, 124), 104 rows.
const GkRectangle kListRect(20, 20, 219, 125);

// Builds a list of numbered labels on its own headless session, so that a test can compare
// geometry, selection and focus with known items. The constructor fills the list but does not show
// it. A test sets spacing or scroll mode first, then either adds the list to the host itself,
// which leaves it not current, or calls ShowCurrent. Pointer and key input then goes through the
// session's queue, and the host keeps what the list passes up.
struct ItemListFixture {
    explicit ItemListFixture(int count, std::uint16_t id = 2, std::uint16_t style = GkThing::kFrameThin)
        : list(new GkVerticalItemList(kListRect, id, style))
    {
        // MakeItem reads names[index], so the names come first. With all of them in place, no
        // push_back in this constructor can move a string whose pointer a label has already been
        // given.
        for (int index = 0; index < count; ++index) {
            names.push_back("Item " + std::to_string(index + 1));
        }
        for (int index = 0; index < count; ++index) {
            items.push_back(MakeItem(index));
            list->AddToEnd(items.back(), false);
        }
    }

    // The index counts from 0 and must already have an entry in names; the id is one higher, so
    // MakeItem(2) gives "Item 3" with id 3. The rectangle only sets the height of 20 rows, since
    // the list places the item and stretches it to the client width.
    GkTextLabel* MakeItem(int index) const
    {
        return new GkTextLabel(GkRectangle(0, 0, 99, 19), names[static_cast<std::size_t>(index)].c_str(),
                               static_cast<std::uint16_t>(index + 1),
                               GkTextLabel::kEnabled | GkTextLabel::kOwnText | GkTextLabel::kAlignLeft |
                                   GkThing::kFrameNone);
    }

    // Shown on the host and current, as a window that the user opened.
    void ShowCurrent()
    {
        // The list must hang on the host before it can take the focus, and the loop then handles
        // what both steps queued, so a test starts from a settled focus.
        lists.host->Add(list, false);
        lists.session.Manager().MoveFocusTo(list);
        lists.Run();
    }

    // Item tops as rows below the client top, in the order of creation and not of the children. A
    // row scrolled off above the client area gives a negative number.
    std::vector<std::int16_t> Tops() const
    {
        std::vector<std::int16_t> tops;
        for (const GkThing* item : items) {
            tops.push_back(static_cast<std::int16_t>(item->RealRect().top - list->ClientRect().top));
        }
        return tops;
    }

    // Declared first, so the session exists before the constructor creates the list and is
    // destroyed after the vectors.
    ListsSession lists;
    std::vector<std::string> names;
    // The fixture has no destructor that deletes the list; a test hands it to the host by Add.
    GkVerticalItemList* list;
    // Plain pointers that keep their index when the list removes an item, so after a removal an
    // index here and an index in the list can differ.
    std::vector<GkThing*> items;
};

TEST(GkItemList, StacksItemsAcrossTheClientWidthAfterTheSpacing)
{
    struct Case {
        std::int16_t spacing;
        std::vector<std::int16_t> tops;
    };
    // The next top is the previous bottom plus the spacing. Rectangles include their last row, so
    // an item at 0 ends at 19: spacing 1 gives 19 + 1 = 20 with no gap row, spacing 5 gives 19 + 5
    // = 24.
    for (const Case& c : {Case{1, {0, 20, 40}}, Case{5, {0, 24, 48}}}) {
        SCOPED_TRACE(c.spacing);
        ItemListFixture fixture(3);
        fixture.list->SetItemSpacing(c.spacing);
        // The message loop does not run before the checks, so the items have to be in place when
        // Add returns.
        fixture.lists.host->Add(fixture.list, false);
        EXPECT_EQ(fixture.Tops(), c.tops);
        for (const GkThing* item : fixture.items) {
            EXPECT_EQ(item->RealRect().left, 21);
            // The items were made 100 pixels wide; the right edge at 218 shows that they were
            // stretched to the client area while their height stayed.
            EXPECT_EQ(item->RealRect().right, 218);
            EXPECT_EQ(item->RealRect().Height(), 20);
        }
        // Arranging again puts the first item back at the client top, whatever was scrolled.
        fixture.list->Scroll(0, -30, false);
        fixture.list->ArrangeItems();
        EXPECT_EQ(fixture.Tops(), c.tops);
    }
}

TEST(GkItemList, ShowingSelectsTheFirstItemAndFocusesItOnlyWhenTheListIsCurrent)
{
    ItemListFixture shown(3);
    EXPECT_EQ(shown.list->GetSelected(), nullptr);
    EXPECT_EQ(shown.list->SelectedIndex(), -1);
    // Selecting happens inside Add, without the loop. The list is not current here, so the
    // selection must not pull the focus to the item.
    shown.lists.host->Add(shown.list, false);
    EXPECT_EQ(shown.list->GetSelected(), shown.items[0]);
    EXPECT_NE(shown.lists.Focus(), shown.items[0]);

    ItemListFixture current(3);
    current.ShowCurrent();
    EXPECT_EQ(current.list->SelectedIndex(), 0);
    EXPECT_EQ(current.lists.Focus(), current.items[0]);
    EXPECT_TRUE(current.items[0]->HasStatus(GkThing::kCurrent));
}

TEST(GkItemList, ClickingAnItemSelectsItAndReportsSignal13WithTheItemsId)
{
    ItemListFixture fixture(3, 2);
    fixture.ShowCurrent();
    // Drops whatever showing the list has passed up, so that the counts below belong to the clicks
    // alone.
    fixture.lists.host->heard.clear();
    const GkRectangle third = fixture.items[2]->RealRect();
    fixture.lists.Click(third.left + 5, third.top + 5);
    EXPECT_EQ(fixture.list->SelectedIndex(), 2);
    EXPECT_FALSE(fixture.items[0]->HasStatus(GkThing::kCurrent));
    // A signal's type is the base plus sixteen times the sender's id plus the signal number: id 2
    // and signal 13 lie 2 * 16 + 13 = 45 above the base. The data carries the item's id, 3, and
    // not its index, 2.
    const auto reports = fixture.lists.host->Of(173);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].data, 3);

    // The selected item again: nothing new to report.
    fixture.lists.Click(third.left + 6, third.top + 6);
    EXPECT_EQ(fixture.lists.host->Of(173).size(), 1U);

    // A list that is not current learns of the click from its own current message first; the
    // report follows the item's signal all the same.
    ItemListFixture idle(3, 2);
    idle.lists.host->Add(idle.list, false);
    ASSERT_FALSE(idle.list->HasStatus(GkThing::kCurrent));
    const GkRectangle idleThird = idle.items[2]->RealRect();
    idle.lists.Click(idleThird.left + 5, idleThird.top + 5);
    EXPECT_EQ(idle.list->SelectedIndex(), 2);
    // The host's record was not cleared in this case, so a count of one also shows that the first
    // item, selected when the list was shown, was not reported.
    const auto idleReports = idle.lists.host->Of(173);
    ASSERT_EQ(idleReports.size(), 1U);
    EXPECT_EQ(idleReports[0].data, 3);

    // Without an id the list reports nothing.
    ItemListFixture silent(3, 0);
    silent.ShowCurrent();
    const GkRectangle second = silent.items[1]->RealRect();
    silent.lists.Click(second.left + 5, second.top + 5);
    EXPECT_EQ(silent.list->SelectedIndex(), 1);
    // The remainder by 16 leaves the signal number whatever the sender's id, so a selection report
    // sent under another id would be found too.
    for (const auto& heard : silent.lists.host->heard) {
        EXPECT_NE((heard.type - GkMessage::kSignalBase) % 16, GkItemList::kSignalSelected);
    }
}

TEST(GkItemList, ArrowKeysMoveTheSelectionAndWrapOnlyWithTheStyleBit)
{
    struct Case {
        std::uint16_t style;
        std::int16_t start;
        std::int16_t key;
        std::int16_t expected;
    };
    constexpr std::uint16_t kWrap = GkItemList::kWrapSelection;
    // Starting from the middle item, both keys move one step with or without the bit. Only the
    // ends differ: from 2 down the selection stays at 2 or goes to 0, and from 0 up it stays at 0
    // or goes to 2.
    const Case cases[] = {
        {0, 1, GkMessage::kKeyArrowDown, 2},     {0, 1, GkMessage::kKeyArrowUp, 0},
        {0, 2, GkMessage::kKeyArrowDown, 2},     {0, 0, GkMessage::kKeyArrowUp, 0},
        {kWrap, 2, GkMessage::kKeyArrowDown, 0}, {kWrap, 0, GkMessage::kKeyArrowUp, 2},
        {kWrap, 1, GkMessage::kKeyArrowDown, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " start " << c.start << " key " << c.key);
        ItemListFixture fixture(3, 2, static_cast<std::uint16_t>(GkThing::kFrameThin | c.style));
        fixture.ShowCurrent();
        fixture.list->SelectIndex(c.start);
        // Keys go to the thing with the focus, so the focus must have reached the start item
        // before the key is pushed; the assertion below stops the case if it has not.
        fixture.lists.Run();
        ASSERT_EQ(fixture.lists.Focus(), fixture.items[static_cast<std::size_t>(c.start)]);
        fixture.lists.Key(c.key);
        EXPECT_EQ(fixture.list->SelectedIndex(), c.expected);
        EXPECT_EQ(fixture.lists.Focus(), fixture.items[static_cast<std::size_t>(c.expected)]);
    }
}

TEST(GkItemList, LeftAndRightKeysGoToTheDefaultKeyHandling)
{
    ItemListFixture fixture(3);
    fixture.ShowCurrent();
    fixture.lists.host->heard.clear();
    for (const std::int16_t key : {GkMessage::kKeyArrowLeft, GkMessage::kKeyArrowRight}) {
        fixture.lists.Key(key);
        EXPECT_EQ(fixture.list->SelectedIndex(), 0);
    }
    // The host records key messages that reach it, so two entries in the order pressed show that
    // the list passed both keys up instead of using them.
    const auto keys = fixture.lists.host->Of(GkMessage::kKeyDown);
    ASSERT_EQ(keys.size(), 2U);
    EXPECT_EQ(keys[0].data, GkMessage::kKeyArrowLeft);
    EXPECT_EQ(keys[1].data, GkMessage::kKeyArrowRight);
}

TEST(GkItemList, IndicesCountOnlyItemsWhileAScrollBarIsAmongTheChildren)
{
    ItemListFixture fixture(3);
    fixture.list->SetScrollMode(GkWindow::kVerticalBar);
    fixture.ShowCurrent();
    GkThing* bar = fixture.list->VerticalBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(fixture.list->FirstChild(), bar);
    // The bar takes no room among the items and gets no selection.
    EXPECT_EQ(fixture.Tops(), (std::vector<std::int16_t>{0, 20, 40}));
    EXPECT_EQ(fixture.list->GetSelected(), fixture.items[0]);

    fixture.list->SelectIndex(1);
    EXPECT_EQ(fixture.list->GetSelected(), fixture.items[1]);
    EXPECT_EQ(fixture.list->SelectedIndex(), 1);
    // IndexOf counts all children, and the bar is child 0, so the second item is child 2 while its
    // selection index is 1. The two kinds of index must not be mixed.
    EXPECT_EQ(fixture.list->IndexOf(fixture.items[1]), 2);
    EXPECT_EQ(fixture.list->IndexOf(bar), 0);
    EXPECT_EQ(fixture.list->IndexOf(nullptr), -1);
    EXPECT_EQ(fixture.list->IndexOf(fixture.lists.host), -1);

    // Indices beyond the last item change nothing; a negative one clears; a stranger clears.
    fixture.list->SelectIndex(3);
    EXPECT_EQ(fixture.list->SelectedIndex(), 1);
    fixture.list->SelectIndex(-1);
    EXPECT_EQ(fixture.list->GetSelected(), nullptr);
    fixture.list->Select(fixture.items[2]);
    EXPECT_EQ(fixture.list->SelectedIndex(), 2);
    fixture.list->Select(fixture.lists.host);
    EXPECT_EQ(fixture.list->GetSelected(), nullptr);
}

TEST(GkItemList, PageAndArrowKeysScrollTheSelectionIntoViewAndReloadTheBar)
{
    // Thirty items take 30 * 20 = 600 rows against 104 in the client area, so the bar is needed.
    ItemListFixture fixture(30);
    fixture.list->SetScrollMode(GkWindow::kVerticalBarWhenNeeded);
    fixture.ShowCurrent();
    auto* bar = dynamic_cast<GkScrollBar*>(fixture.list->VerticalBar());
    ASSERT_NE(bar, nullptr);
    const GkRectangle& client = fixture.list->ClientRect();
    ASSERT_EQ(client.Height(), 104);

    // 20 + 3 x 21 = 83 rows fit in 104; a fourth step would need 104.
    fixture.lists.Key(GkMessage::kKeyPageDown);
    EXPECT_EQ(fixture.list->SelectedIndex(), 3);
    EXPECT_EQ(fixture.items[0]->RealRect().top, client.top);

    fixture.lists.Key(GkMessage::kKeyPageDown);
    EXPECT_EQ(fixture.list->SelectedIndex(), 6);
    // Item 6 ends at row 6 * 20 + 19 = 139 of the content and the last client row is 103, so the
    // list scrolls by 36, just enough to show the item whole at the bottom.
    EXPECT_EQ(fixture.items[6]->RealRect().bottom, client.bottom);
    // The bar's range holds screen rows, not distances: the minimum is the first item's top, here
    // 21 - 36 = -15, and the current value is the client top, 21.
    EXPECT_EQ(bar->Range().minimum, fixture.items[0]->RealRect().top);
    EXPECT_EQ(bar->Range().current, client.top);

    fixture.lists.Key(GkMessage::kKeyArrowDown);
    EXPECT_EQ(fixture.list->SelectedIndex(), 7);
    EXPECT_EQ(fixture.items[7]->RealRect().bottom, client.bottom);

    // From item 7 a page goes back to 4, which is still in view, so nothing scrolls. The next page
    // reaches item 1 above the view, and scrolling up aligns its top instead of its bottom.
    fixture.lists.Key(GkMessage::kKeyPageUp);
    EXPECT_EQ(fixture.list->SelectedIndex(), 4);
    fixture.lists.Key(GkMessage::kKeyPageUp);
    EXPECT_EQ(fixture.list->SelectedIndex(), 1);
    EXPECT_EQ(fixture.items[1]->RealRect().top, client.top);
    // Less than a page is left above item 1, so the selection stops at 0 and the range starts at
    // the client top again.
    fixture.lists.Key(GkMessage::kKeyPageUp);
    EXPECT_EQ(fixture.list->SelectedIndex(), 0);
    EXPECT_EQ(fixture.items[0]->RealRect().top, client.top);
    EXPECT_EQ(bar->Range().minimum, client.top);
    EXPECT_EQ(fixture.lists.Focus(), fixture.items[0]);

    // At the end the page stops on the last item.
    fixture.list->SelectIndex(27);
    // 27 + 3 would be 30, one past the last index, 29.
    fixture.lists.Key(GkMessage::kKeyPageDown);
    EXPECT_EQ(fixture.list->SelectedIndex(), 29);
    EXPECT_EQ(fixture.items[29]->RealRect().bottom, client.bottom);
}

TEST(GkItemList, RemovingAndClearingItemsRearrangesAndDropsTheirQueuedMessages)
{
    ItemListFixture fixture(8);
    fixture.list->SetScrollMode(GkWindow::kVerticalBarWhenNeeded);
    fixture.ShowCurrent();
    ASSERT_NE(fixture.list->VerticalBar(), nullptr);

    fixture.list->SelectIndex(1);
    // Remove takes the item out without deleting it, and removing the selected item leaves no
    // selection. The next item moves up into its place at offset 20.
    fixture.list->Remove(fixture.items[1], true);
    EXPECT_EQ(fixture.list->GetSelected(), nullptr);
    EXPECT_EQ(fixture.items[2]->RealRect().top, fixture.list->ClientRect().top + 20);
    // The loop runs while the removed item still exists, so nothing queued for it is left when it
    // is deleted.
    fixture.lists.Run();
    delete fixture.items[1];

    // Messages still queued for the items must not reach them once they are gone, and the
    // signal 1 that a selected item left in the queue must not be traced back to it.
    fixture.list->SelectIndex(3);
    // Starts at 2 because items[1] has been deleted and its pointer must not be used.
    for (std::size_t index = 2; index < fixture.items.size(); ++index) {
        fixture.lists.session.Queue().Push(GkMessage(fixture.items[index], GkMessage::kDraw));
    }
    fixture.list->Clear();
    EXPECT_EQ(fixture.list->VerticalBar(), nullptr);
    EXPECT_EQ(fixture.list->FirstChild(), nullptr);
    EXPECT_EQ(fixture.list->GetSelected(), nullptr);
    // This run is the real check: a message left for a cleared item would be dispatched to it
    // here.
    fixture.lists.Run();
}

TEST(GkItemList, InsertPlacesTheItemAmongTheOthersAndCanSelectIt)
{
    ItemListFixture fixture(3);
    // MakeItem(3) to MakeItem(5) read these entries, which gives the new items the ids 4 to 6.
    fixture.names.emplace_back("Inserted");
    fixture.names.emplace_back("Front");
    fixture.names.emplace_back("Back");
    fixture.ShowCurrent();

    GkThing* inserted = fixture.MakeItem(3);
    fixture.list->Insert(inserted, 1, true, true);
    fixture.lists.Run();
    // Walks the sibling chain itself, so it shows the true child order. No scroll mode is set in
    // this test, so no bar's id turns up among the items.
    const auto order = [&fixture]() {
        std::vector<std::uint16_t> ids;
        for (const GkThing* child = fixture.list->FirstChild(); child != nullptr; child = child->NextSibling()) {
            ids.push_back(child->Id());
        }
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::uint16_t>{1, 4, 2, 3}));
    EXPECT_EQ(fixture.list->GetSelected(), inserted);
    EXPECT_EQ(inserted->RealRect().top, fixture.list->ClientRect().top + 20);
    EXPECT_EQ(fixture.list->Parent(), fixture.lists.host);
    EXPECT_TRUE(inserted->HasStatus(GkThing::kVisible));

    // A negative index puts the item at the front and an index past the end puts it last. The
    // third argument selects the item: id 5 goes in front without taking the selection, id 6 is
    // selected at index 5.
    fixture.list->Insert(fixture.MakeItem(4), -1, false, true);
    fixture.list->Insert(fixture.MakeItem(5), 9, true, true);
    fixture.lists.Run();
    EXPECT_EQ(order(), (std::vector<std::uint16_t>{5, 1, 4, 2, 3, 6}));
    EXPECT_EQ(fixture.list->SelectedIndex(), 5);
    EXPECT_EQ(fixture.lists.Focus()->Id(), 6);
}

TEST(GkItemList, AddingOrRemovingWithDrawingLeavesTheScreenAsAFullRepaint)
{
    // Five items of 20 rows and spacing 1 take 100 of the 104 client rows; a sixth brings the bar.
    ItemListFixture fixture(5);
    fixture.names.emplace_back("Red");
    fixture.list->SetScrollMode(GkWindow::kVerticalBarWhenNeeded);
    fixture.lists.host->Add(fixture.list, false);
    // Gives the screen a complete picture to start from, since the later comparisons read pixels
    // that adding and removing may leave untouched.
    fixture.lists.PaintAll();
    ASSERT_EQ(fixture.list->VerticalBar(), nullptr);
    // The picture must be taken before PaintAll, which draws over it. As a side effect the screen
    // is fully repainted afterwards, so the check after Remove starts from a correct screen.
    const auto sameAsRepaint = [&fixture]() {
        const gktest::Picture drawn = fixture.lists.session.Shown();
        fixture.lists.PaintAll();
        const gktest::Picture repainted = fixture.lists.session.Shown();
        // The rows of the five items, across the client area and the bar's place; the rows
        // below them belong to the list's body, which only the parent paints.
        const GkRectangle& rect = fixture.list->RealRect();
        for (int y = rect.top + 1; y <= rect.top + 100; ++y) {
            for (int x = rect.left + 1; x < rect.right; ++x) {
                if (drawn.At(x, y) != repainted.At(x, y)) {
                    return ::testing::AssertionFailure() << "differs at " << x << ", " << y << ": " << std::hex
                                                         << drawn.At(x, y) << " against " << repainted.At(x, y);
                }
            }
        }
        return ::testing::AssertionSuccess();
    };

    GkThing* red = fixture.MakeItem(5);
    red->SetColor(0, 0x00FF0000);
    // Add puts the item before the others, unlike AddToEnd. Row 30 therefore lies in the red item,
    // rows 21 to 40, and column 21 + 150 = 171 is beyond the 100 pixels the label was made with,
    // so the stretched part must be drawn too.
    fixture.list->Add(red, true);
    ASSERT_NE(fixture.list->VerticalBar(), nullptr);
    EXPECT_EQ(fixture.lists.session.Shown().At(fixture.list->ClientRect().left + 150, 30), 0x00FF0000U);
    EXPECT_TRUE(sameAsRepaint());
    fixture.list->Remove(red, true);
    // Five items fit again, so the bar goes, and the comparison below includes the strip where it
    // stood.
    EXPECT_EQ(fixture.list->VerticalBar(), nullptr);
    EXPECT_TRUE(sameAsRepaint());
    // A removed item belongs to the caller again.
    delete red;
}

} // namespace
