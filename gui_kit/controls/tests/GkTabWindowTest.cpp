// Tab windows: the strip's layout and the stepper of tabs that do not fit, choosing tabs by
// pointer, keys and calls with the signal to the parent, and the pages that come and go.
#include "gui_kit/controls/GkTabWindow.h"
#include "gui_kit/controls/GkTextHolder.h"
#include "gui_kit/controls/GkValueStepper.h"
#include "gui_kit/controls/tests/GkListsTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using gktest::ListsSession;

constexpr std::uint16_t kTextTabsOnTop = GkTabWindow::kTextTabs | GkTabWindow::kTabsOnTop;
const char* const kTabNames[] = {"Modes", "Parameter", "Embroidery", "Sewing", "Threads", "Service"};

struct TabFixture {
    TabFixture(const GkRectangle& rect, std::uint16_t style, std::uint8_t count, std::uint16_t id = 5)
        : tabs(new GkTabWindow(rect, style, count))
    {
        tabs->SetId(id);
        for (std::uint8_t index = 0; index < count; ++index) {
            tabs->SetTabText(index, kTabNames[index]);
        }
    }

    GkWindow* AddPage(std::uint8_t index)
    {
        auto* page = new GkWindow(GkRectangle(0, 0, 20, 20), GkThing::kFrameThin);
        tabs->SetPage(index, page);
        return page;
    }

    void Show() { lists.host->Add(tabs, false); }

    // The middle of the visible tab at this column of the strip.
    void ClickColumn(int column)
    {
        const int x = tabs->RealRect().left + column * tabs->TabWidth() + tabs->TabWidth() / 2;
        const int y =
            (tabs->Style() & GkTabWindow::kTabsOnTop) != 0 ? tabs->RealRect().top + 5 : tabs->RealRect().bottom - 5;
        lists.Click(x, y);
    }

    std::vector<std::int32_t> TabSignals() const
    {
        std::vector<std::int32_t> values;
        for (const auto& heard : lists.host->Of(GkMessage::kSignalBase + 16 * 5 + GkTabWindow::kSignalTab)) {
            EXPECT_EQ(heard.data, 5);
            values.push_back(heard.value);
        }
        return values;
    }

    ListsSession lists;
    GkTabWindow* tabs;
};

TEST(GkTabWindow, TheStripTakesTheTabHeightFromTheClientAreaAtTheChosenEdge)
{
    const GkFont* font = GkTextHolder::DefaultFont(GkTabWindow::kTabFontIndex);
    struct Case {
        std::uint16_t style;
        bool top;
        int margin;
    };
    const Case cases[] = {
        {kTextTabsOnTop, true, 2},
        {GkTabWindow::kTextTabs, false, 3},
        {kTextTabsOnTop | GkThing::kFrameThick, true, 6},
        {GkTabWindow::kTextTabs | GkThing::kFrameThick, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        TabFixture fixture(GkRectangle(20, 20, 379, 199), c.style, 4);
        fixture.Show();
        GkTabWindow& tabs = *fixture.tabs;
        EXPECT_EQ(tabs.TabWidth(), tabs.TextWidth("Embroidery", font, -1) + 12);
        EXPECT_EQ(tabs.TabHeight(), tabs.TextHeight("A", font) + 6);
        if (c.top) {
            EXPECT_EQ(tabs.ClientRect().top, 20 + tabs.TabHeight() + c.margin);
        } else {
            EXPECT_EQ(tabs.ClientRect().bottom, 199 - tabs.TabHeight() - c.margin);
        }
        EXPECT_EQ(tabs.Stepper(), nullptr);
        EXPECT_EQ(tabs.VisibleTabCount(), (tabs.ClientRect().Width() - 4) / tabs.TabWidth());
        EXPECT_GE(tabs.VisibleTabCount(), 4);
        EXPECT_FALSE(tabs.HasStatus(GkThing::kSizable));
    }
}

TEST(GkTabWindow, AStepperMovesTheVisibleTabsWhileTheyDoNotFit)
{
    TabFixture fixture(GkRectangle(20, 20, 219, 139), kTextTabsOnTop | GkThing::kFrameRaised, 6);
    fixture.Show();
    GkTabWindow& tabs = *fixture.tabs;
    GkValueStepper* stepper = tabs.Stepper();
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->Id(), GkTabWindow::kStepperId);
    EXPECT_TRUE(stepper->HasStatus(GkThing::kNonClient));
    EXPECT_EQ(stepper->RealRect(), GkRectangle(219 - 34, static_cast<std::int16_t>(tabs.ClientRect().top - 19), 219 - 2,
                                               static_cast<std::int16_t>(tabs.ClientRect().top - 3)));
    const int visible = (tabs.ClientRect().Width() - 36) / tabs.TabWidth();
    ASSERT_EQ(tabs.VisibleTabCount(), visible);
    ASSERT_LT(visible, 6);

    const GkRectangle right = stepper->Find(GkValueStepper::kRightButton, false)->RealRect();
    const GkRectangle left = stepper->Find(GkValueStepper::kLeftButton, false)->RealRect();
    for (int press = 1; press <= 8; ++press) {
        fixture.lists.Click(right.left + 4, right.top + 4);
        EXPECT_EQ(tabs.FirstVisibleTab(), std::min(press, 6 - visible));
    }
    for (int press = 1; press <= 8; ++press) {
        fixture.lists.Click(left.left + 4, left.top + 4);
        EXPECT_EQ(tabs.FirstVisibleTab(), std::max(6 - visible - press, 0));
    }

    // Choosing a tab beyond the visible run brings it in, left of the stepper.
    tabs.SelectTab(5);
    EXPECT_LT(5 - tabs.FirstVisibleTab(), visible);
    EXPECT_LT(tabs.RealRect().left + (5 - tabs.FirstVisibleTab() + 1) * tabs.TabWidth(), stepper->RealRect().left);
    tabs.SelectTab(0);
    EXPECT_EQ(tabs.FirstVisibleTab(), 0);
}

TEST(GkTabWindow, ChoosingATabSwapsThePagesAndSignalsTheParentOnce)
{
    TabFixture fixture(GkRectangle(20, 20, 379, 199), kTextTabsOnTop, 4);
    GkWindow* first = fixture.AddPage(0);
    GkWindow* third = fixture.AddPage(2);
    fixture.Show();
    GkTabWindow& tabs = *fixture.tabs;
    GkRectangle pageArea = tabs.ClientRect();
    pageArea.Deflate(4);
    EXPECT_EQ(first->Parent(), &tabs);
    EXPECT_EQ(first->RealRect(), pageArea);

    fixture.ClickColumn(2);
    EXPECT_EQ(tabs.CurrentTab(), 2);
    EXPECT_EQ(fixture.TabSignals(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(third->Parent(), &tabs);
    EXPECT_EQ(third->RealRect(), pageArea);
    EXPECT_TRUE(third->HasStatus(GkThing::kVisible));

    // The current tab again, and tabs beyond the count, change nothing.
    fixture.ClickColumn(2);
    tabs.SelectTab(2);
    tabs.SelectTab(4);
    tabs.SelectTab(200);
    fixture.lists.Run();
    EXPECT_EQ(tabs.CurrentTab(), 2);
    EXPECT_EQ(fixture.TabSignals(), (std::vector<std::int32_t>{2}));

    // A tab without a page leaves the page area empty.
    fixture.ClickColumn(1);
    EXPECT_EQ(fixture.TabSignals(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(third->Parent(), nullptr);
    EXPECT_EQ(tabs.FirstChild(), nullptr);
}

TEST(GkTabWindow, SetPageShowsTheCurrentTabsPageAtOnceAndDeletesTheOldOne)
{
    TabFixture fixture(GkRectangle(20, 20, 379, 199), GkTabWindow::kTextTabs, 4);
    fixture.AddPage(0);
    fixture.AddPage(3);
    fixture.Show();
    GkTabWindow& tabs = *fixture.tabs;

    auto* replacement = new GkWindow(GkRectangle(0, 0, 10, 10), GkThing::kFrameThin);
    // The old page is still queued for; it goes with its messages.
    fixture.lists.session.Queue().Push(GkMessage(tabs.Page(0), GkMessage::kDraw));
    tabs.SetPage(0, replacement);
    GkRectangle pageArea = tabs.ClientRect();
    pageArea.Deflate(4);
    EXPECT_EQ(replacement->Parent(), &tabs);
    EXPECT_EQ(replacement->RealRect(), pageArea);
    EXPECT_TRUE(replacement->HasStatus(GkThing::kVisible));
    fixture.lists.Run();

    // A resized window places the page in its new client area.
    GkMessage resize(&tabs, GkMessage::kResize);
    resize.rect = GkRectangle(30, 30, 329, 229);
    tabs.Message(resize);
    pageArea = tabs.ClientRect();
    pageArea.Deflate(4);
    EXPECT_EQ(pageArea.bottom, 229 - tabs.TabHeight() - 3 - 4);
    EXPECT_EQ(replacement->Parent(), &tabs);
    EXPECT_EQ(replacement->RealRect(), pageArea);

    // An index at or beyond the tab count is refused; the page stays the caller's.
    GkWindow stray(GkRectangle(0, 0, 10, 10), GkThing::kFrameThin);
    tabs.SetPage(4, &stray);
    EXPECT_EQ(tabs.Page(4), nullptr);

    // A page for a tab that is not current waits outside the tree.
    GkWindow* second = fixture.AddPage(1);
    EXPECT_EQ(second->Parent(), nullptr);
    tabs.SetPage(0, nullptr);
    EXPECT_EQ(tabs.FirstChild(), nullptr);
}

TEST(GkTabWindow, ArrowKeysChooseTabsAndPassTheStripsEndsToTheParent)
{
    TabFixture fixture(GkRectangle(20, 20, 379, 199), kTextTabsOnTop, 4);
    GkWindow* page = fixture.AddPage(1);
    fixture.Show();
    GkTabWindow& tabs = *fixture.tabs;
    fixture.lists.session.Manager().MoveFocusTo(&tabs);
    fixture.lists.Run();
    ASSERT_EQ(fixture.lists.Focus(), &tabs);

    fixture.lists.Key(GkMessage::kKeyArrowLeft);
    EXPECT_EQ(tabs.CurrentTab(), 0);
    for (int step = 0; step < 3; ++step) {
        fixture.lists.Key(GkMessage::kKeyArrowRight);
    }
    EXPECT_EQ(tabs.CurrentTab(), 3);
    fixture.lists.Key(GkMessage::kKeyArrowRight);
    EXPECT_EQ(tabs.CurrentTab(), 3);
    const auto keys = fixture.lists.host->Of(GkMessage::kKeyDown);
    ASSERT_EQ(keys.size(), 2U);
    EXPECT_EQ(keys[0].data, GkMessage::kKeyArrowLeft);
    EXPECT_EQ(keys[1].data, GkMessage::kKeyArrowRight);
    EXPECT_EQ(fixture.TabSignals(), (std::vector<std::int32_t>{1, 2, 3}));

    // Down from a strip on top goes into the page; the tab key brings the focus back.
    fixture.lists.Key(GkMessage::kKeyArrowLeft);
    fixture.lists.Key(GkMessage::kKeyArrowLeft);
    ASSERT_EQ(tabs.CurrentTab(), 1);
    fixture.lists.Key(GkMessage::kKeyArrowDown);
    EXPECT_EQ(fixture.lists.Focus(), page);
    fixture.lists.Key(9);
    EXPECT_EQ(fixture.lists.Focus(), &tabs);
    fixture.lists.Key(GkMessage::kKeyArrowUp);
    EXPECT_EQ(fixture.lists.Focus(), &tabs);
}

TEST(GkTabWindow, UpFromAStripAlongTheBottomGoesIntoThePage)
{
    TabFixture fixture(GkRectangle(20, 20, 379, 199), GkTabWindow::kTextTabs, 2);
    GkWindow* page = fixture.AddPage(0);
    fixture.Show();
    fixture.lists.session.Manager().MoveFocusTo(fixture.tabs);
    fixture.lists.Run();
    fixture.lists.Key(GkMessage::kKeyArrowDown);
    EXPECT_EQ(fixture.lists.Focus(), fixture.tabs);
    fixture.lists.Key(GkMessage::kKeyArrowUp);
    EXPECT_EQ(fixture.lists.Focus(), page);
    fixture.ClickColumn(1);
    EXPECT_EQ(fixture.tabs->CurrentTab(), 1);
}

} // namespace
