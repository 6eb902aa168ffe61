// The list on a headless kit: rows bound to the entries of the page that holds the selected
// entry, the page counter, the page buttons with and without option 1, a row click, a model
// change while hidden, card decks inside rows, a page step larger than the rows, and its row in
// the widget table.
#include "ui/UIF/widgets/CUIFList.h"

#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/models/CUIFSelectedValueModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/UIFCreateWidget.h"
#include "ui/UIF/tests/UifTestSupport.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using UIF::CUIFActionButton;
using UIF::CUIFList;
using UIF::CUIFPresentationModel;
using uiftest::Held;

// Entries 0..count-1, each with a presentation model of its own: plain presentation models, or
// for even entries value models (which a deck in a row shows directly) when asked.
class ListEntries : public UIF::CUIFDefaultValueModel {
public:
    explicit ListEntries(int count, bool evenValueModels = false)
    {
        // The maximum is the last index, not the count: 20 entries give a maximum of 19. Tests may
        // later set a different maximum without changing how many entries exist.
        setMaximum(static_cast<float>(count - 1));
        for (int i = 0; i < count; ++i) {
            CUIFPresentationModel* entry = nullptr;
            if (evenValueModels && i % 2 == 0) {
                entry = new UIF::CUIFDefaultValueModel;
            } else {
                entry = new UIF::CUIFDefaultPresentationModel;
            }
            // Takes the reference that the destructor gives back, so an entry stays alive for as
            // long as this model does, whichever rows are bound to it in the meantime.
            entry->addRef();
            m_entries.push_back(entry);
        }
    }
    ~ListEntries() override
    {
        for (CUIFPresentationModel* entry : m_entries) {
            entry->release();
        }
    }
    CUIFPresentationModel* entryForValue(float value) override
    {
        // The cast drops the fraction, so 13.0 gives index 13, and -1.0 gives -1, which yields
        // null for "nothing selected". The bound is the number of stored entries, not the current
        // maximum, so lowering the maximum leaves the later entries reachable here.
        const auto index = static_cast<int>(value);
        return index >= 0 && index < static_cast<int>(m_entries.size()) ? m_entries[index] : nullptr;
    }
    // Does no range check, unlike entryForValue. Callers must pass an index below the count given
    // to the constructor.
    CUIFPresentationModel* entry(int index) const { return m_entries[index]; }

private:
    // Raw pointers, each holding one counted reference taken in the constructor.
    std::vector<CUIFPresentationModel*> m_entries;
};

class List : public uiftest::ServicesTest {
protected:
    void SetUp() override
    {
        uiftest::ServicesTest::SetUp();
        // The kit starts after the base services and is torn down before them, so the services
        // exist for its whole lifetime.
        m_kit = std::make_unique<gktest::KitSession>();
    }
    void TearDown() override
    {
        // Global options are static and outlive a test. Clearing both bits here keeps a test that
        // sets one from changing the page buttons or scrolling of the tests after it, even when it
        // ends early on a failed assertion.
        CUIFList::setGlobalOption(CUIFList::kOptionKeepPageButtons | CUIFList::kOptionScrollPastLastRow, false);
        m_kit.reset();
        uiftest::ServicesTest::TearDown();
    }

    // A list of six rows (20 pixels each) with a page step of six over the model, its page
    // buttons beside it; shown unless asked not to.
    CUIFList* makeList(UIF::CUIFValueModel* model, bool show = true, int rows = 6)
    {
        auto* list = new CUIFList(10, 10, 200, static_cast<std::uint16_t>(20 * rows), model, 0, 0);
        for (int row = 0; row < rows; ++row) {
            auto* button = new CUIFActionButton(0, static_cast<std::int16_t>(20 * row), 200, 20, 0, 0);
            // Rows are appended and never cleared here, so a test that builds several lists must
            // empty m_rows in between. Otherwise m_rows[0] would still be a row of the first list.
            m_rows.push_back(button);
            list->addItem(button);
        }
        list->setPageStep(rows);
        // Each call makes a new pair of buttons, and m_back and m_forward then refer to the pair
        // of the latest list.
        m_back = new CUIFActionButton(300, 10, 40, 20, 0, 0);
        m_forward = new CUIFActionButton(300, 40, 40, 20, 0, 0);
        m_kit->Manager().Add(m_back, false);
        m_kit->Manager().Add(m_forward, false);
        list->setPreviousPageButton(m_back);
        list->setNextPageButton(m_forward);
        // Leaving the list out of the manager lets a test add children to the rows or change the
        // page step before the list is first shown.
        if (show) {
            m_kit->Manager().Add(list, false);
        }
        return list;
    }

    // The entry each row shows (-1 for a row that is hidden), checked against the model's entries.
    std::vector<int> shownEntries(CUIFList* list, const ListEntries* entries) const
    {
        std::vector<int> shown;
        for (int row = 0; row < list->rowCount(); ++row) {
            CUIFPresentationModel* model = m_rows[row]->getPresentationModel();
            // Visibility is tested before the entry is looked up, because a hidden row may lie
            // past the end. With 20 entries and a first index of 18, rows 0 and 1 give 18 and 19,
            // while row 2 would ask for entry 20, which does not exist.
            if (!model->isVisible()) {
                shown.push_back(-1);
                continue;
            }
            const int entry = list->firstIndex() + row;
            // Compares the model pointers, so a row passes only when it is bound to the very entry
            // that its position calls for, not just when the first index is right.
            EXPECT_EQ(model, entries->entry(entry)) << "row " << row;
            shown.push_back(entry);
        }
        return shown;
    }

    std::string buttons() const
    {
        // Hidden takes precedence over the enabled state, so "off" means visible but disabled. The
        // back button comes first in the joined text.
        auto state = [](CUIFActionButton* button) {
            CUIFPresentationModel* model = button->getPresentationModel();
            return std::string(!model->isVisible() ? "hidden" : model->isEnabled() ? "on" : "off");
        };
        return state(m_back) + "/" + state(m_forward);
    }

    std::unique_ptr<gktest::KitSession> m_kit;
    std::vector<CUIFActionButton*> m_rows;
    CUIFActionButton* m_back = nullptr;
    CUIFActionButton* m_forward = nullptr;
};

TEST_F(List, theSelectedEntryIsScrolledIntoViewAndTheCounterNamesItsPage)
{
    struct Case {
        const char* what;
        bool scrollPastLastRow;
        float value;
        std::vector<int> rows;
        const char* counter;
        const char* pageButtons;
    };
    // Twenty entries in steps of six make four pages, starting at 0, 6, 12 and 18. Entry 13 falls
    // in 12..17, hence "3 / 4". Entry 17 is the sixth row of that page, so option 2 moves on to
    // 18, whereas 16 is the fifth row and stays.
    const Case cases[] = {
        {"13 is on the third page", false, 13.0F, {12, 13, 14, 15, 16, 17}, "3 / 4", "on/on"},
        {"0 is on the first page", false, 0.0F, {0, 1, 2, 3, 4, 5}, "1 / 4", "off/on"},
        {"19 is on the last page, rows beyond the entries hidden",
         false,
         19.0F,
         {18, 19, -1, -1, -1, -1},
         "4 / 4",
         "on/off"},
        {"option 2: 17 on the last row scrolls one page on", true, 17.0F, {18, 19, -1, -1, -1, -1}, "4 / 4", "on/off"},
        {"option 2: 16 is not on the last row", true, 16.0F, {12, 13, 14, 15, 16, 17}, "3 / 4", "on/on"},
        {"no entry selected: the first page", false, -1.0F, {0, 1, 2, 3, 4, 5}, "1 / 4", "off/on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* entries = new ListEntries(20);
        entries->setValue(c.value);
        CUIFList* list = makeList(entries);
        list->setOption(CUIFList::kOptionScrollPastLastRow, c.scrollPastLastRow);
        CUIFPresentationModel* counter = list->getPageTextModel();
        // The option was set after the list had been shown, so this notification makes the list
        // place itself again with the option in force before anything is checked.
        entries->notifyObservers();
        EXPECT_EQ(shownEntries(list, entries), c.rows);
        EXPECT_STREQ(counter->getTextProvider()->getText(), c.counter);
        EXPECT_EQ(buttons(), c.pageButtons);
        for (int row = 0; row < list->rowCount(); ++row) {
            // For the value -1 this is false for each row, since first index plus row is never
            // negative. That case therefore expects no row to be selected.
            const bool selected = list->firstIndex() + row == static_cast<int>(c.value);
            if (c.rows[row] >= 0) {
                EXPECT_EQ(m_rows[row]->getPresentationModel()->isSelected(), selected) << "row " << row;
            }
        }
        // The list leaves the manager before it is deleted, and the row pointers are dropped so
        // that the next case indexes the rows of its own list.
        m_kit->Manager().Remove(list, false);
        delete list;
        m_rows.clear();
    }
}

TEST_F(List, pageButtonsScrollByThePageStepAndHideWhenEverythingFits)
{
    // Twenty entries: the buttons step through the four pages and are enabled where they can go.
    auto* entries = new ListEntries(20);
    CUIFList* list = makeList(entries);
    CUIFPresentationModel* counter = list->getPageTextModel();
    struct Step {
        CUIFActionButton* click;
        int first;
        const char* counter;
        const char* pageButtons;
    };
    // The null click checks the starting state. The repeated entries click a button that is
    // already off, forward at 18 and back at 0, and expect the page to stay where it is.
    const Step steps[] = {
        {nullptr, 0, "1 / 4", "off/on"},    {m_forward, 6, "2 / 4", "on/on"},   {m_forward, 12, "3 / 4", "on/on"},
        {m_forward, 18, "4 / 4", "on/off"}, {m_forward, 18, "4 / 4", "on/off"}, {m_back, 12, "3 / 4", "on/on"},
        {m_back, 6, "2 / 4", "on/on"},      {m_back, 0, "1 / 4", "off/on"},     {m_back, 0, "1 / 4", "off/on"},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        if (step.click != nullptr) {
            step.click->runActions();
        }
        EXPECT_EQ(list->firstIndex(), step.first);
        EXPECT_STREQ(counter->getTextProvider()->getText(), step.counter);
        EXPECT_EQ(buttons(), step.pageButtons);
    }
    // Scrolling moves the rows, not the selection.
    EXPECT_EQ(entries->getValue(), 0.0F);

    // Four entries fit on the six rows: the buttons are hidden, unless option 1 keeps them
    // (for this list or for every list), then shown and disabled.
    entries->setMaximum(3.0F);
    EXPECT_EQ(buttons(), "hidden/hidden");
    list->setOption(CUIFList::kOptionKeepPageButtons, true);
    entries->notifyObservers();
    EXPECT_EQ(buttons(), "off/off");
    // The list's own option is cleared first, so the second "off/off" can come only from the
    // global option.
    list->setOption(CUIFList::kOptionKeepPageButtons, false);
    CUIFList::setGlobalOption(CUIFList::kOptionKeepPageButtons, true);
    entries->notifyObservers();
    EXPECT_EQ(buttons(), "off/off");
}

TEST_F(List, aScrollBackByAnUnevenStepStopsAtTheFirstEntry)
{
    auto* entries = new ListEntries(20);
    CUIFList* list = makeList(entries);
    // A step smaller than the six rows moves the page to 4, which is not a multiple of six. Going
    // back by six from there would give -2, and the list must stop at 0 instead.
    list->setPageStep(4);
    m_forward->runActions();
    EXPECT_EQ(list->firstIndex(), 4);
    list->setPageStep(6);
    m_back->runActions();
    EXPECT_EQ(list->firstIndex(), 0);
    EXPECT_EQ(shownEntries(list, entries), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(List, aRowClickSelectsItsEntryAndARowBeyondTheEntriesChangesNothing)
{
    auto* entries = new ListEntries(20);
    entries->setValue(13.0F);
    CUIFList* list = makeList(entries);
    // Entry 13 puts the first index at 12, so row 2 stands for entry 14.
    m_rows[2]->runActions();
    EXPECT_EQ(entries->getValue(), 14.0F);
    EXPECT_TRUE(entries->entry(14)->isSelected());
    EXPECT_FALSE(entries->entry(13)->isSelected());

    m_forward->runActions();
    // The rows clicked next are worked out from this index, 18 + 3 = 21 and 18 + 1 = 19, so the
    // test stops here if the page is wrong.
    ASSERT_EQ(list->firstIndex(), 18);
    m_rows[3]->runActions(); // entry 21: beyond the maximum
    EXPECT_EQ(entries->getValue(), 14.0F);
    m_rows[1]->runActions();
    EXPECT_EQ(entries->getValue(), 19.0F);
}

TEST_F(List, aModelChangeWhileHiddenReturnsToTheFirstPageWhenShown)
{
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "changed while hidden" : "changed while shown");
        // All 26 entries exist from the start, though the maximum first admits only 20. Raising it
        // to 25 later then has real entries behind it.
        auto* entries = new ListEntries(26);
        entries->setMaximum(19.0F);
        entries->setValue(-1.0F); // nothing selected: nothing pulls the page
        CUIFList* list = makeList(entries);
        list->getPageTextModel();
        // Two steps of six lead from 0 to 12, away from the first page, so that a return to 0 can
        // be told from never having moved.
        m_forward->runActions();
        m_forward->runActions();
        ASSERT_EQ(list->firstIndex(), 12);
        if (hidden) {
            m_kit->Manager().Remove(list, false);
        }
        // The page count goes from four to five, as 26 entries need a fifth page for the last two.
        // A list that is shown stays at 12, the third page, while one that was hidden starts again
        // at 0.
        entries->setMaximum(25.0F);
        if (hidden) {
            m_kit->Manager().Add(list, false);
        }
        EXPECT_EQ(list->firstIndex(), hidden ? 0 : 12);
        EXPECT_STREQ(list->getPageText(), hidden ? "1 / 5" : "3 / 5");
        m_kit->Manager().Remove(list, false);
        delete list;
        m_rows.clear();
    }
}

TEST_F(List, aCardDeckInARowShowsItsEntry)
{
    auto* entries = new ListEntries(8, true);
    // The list is kept back until each row has its deck, so the decks are already in place when
    // the rows are first bound to entries.
    CUIFList* list = makeList(entries, false);
    std::vector<UIF::CUIFCardDeck*> decks;
    for (CUIFActionButton* row : m_rows) {
        auto* deck = new UIF::CUIFCardDeck(0, 0, 20, 20, 0, 0);
        row->Add(deck, false);
        decks.push_back(deck);
    }
    m_kit->Manager().Add(list, false);
    // Even entries are value models: the deck shows them. Odd ones are plain: the deck shows
    // whether they are selected. Rows 2..5 of the second page lie beyond the entries.
    m_forward->runActions();
    ASSERT_EQ(list->firstIndex(), 6);
    EXPECT_EQ(decks[0]->getValueModel(), entries->entry(6));
    auto* odd = dynamic_cast<UIF::CUIFSelectedValueModel*>(decks[1]->getValueModel());
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getValue(), 0.0F);
    // Entry 7 is on the page already shown, 6..11, so the selection changes without a scroll and
    // row 1 still stands for it.
    entries->setValue(7.0F);
    // The model is fetched again instead of reusing the earlier pointer, so the check also holds
    // if the deck has replaced its model.
    odd = dynamic_cast<UIF::CUIFSelectedValueModel*>(decks[1]->getValueModel());
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getValue(), 1.0F);
    for (std::size_t row = 2; row < decks.size(); ++row) {
        auto* none = dynamic_cast<UIF::CUIFSelectedValueModel*>(decks[row]->getValueModel());
        ASSERT_NE(none, nullptr) << "row " << row;
        EXPECT_EQ(none->getValue(), 0.0F);
        EXPECT_FALSE(none->isVisible());
    }
}

TEST_F(List, aPageStepLargerThanTheRowsAndItemsWithoutListOrButtonAreProgrammingErrors)
{
    auto* entries = new ListEntries(20);
    CUIFList* list = makeList(entries, false);
    list->setPageStep(7);
    // The oversized step is accepted by the setter and caught only when the list is added. The
    // death check runs the call in a child process, so in this process the list is still not added
    // and can be shown normally once the step is back to 6.
    EXPECT_DEATH(m_kit->Manager().Add(list, false), uiftest::assertionAt("CUIFList", 310));
    list->setPageStep(6);
    m_kit->Manager().Add(list, false);

    EXPECT_DEATH(CUIFList::CListItem(nullptr, m_rows[0], 0), uiftest::assertionAt("CUIFList", 539));
    EXPECT_DEATH(CUIFList::CListItem(list, nullptr, 0), uiftest::assertionAt("CUIFList", 540));
    EXPECT_DEATH(CUIFList::CScrollItem(nullptr, m_back, false), uiftest::assertionAt("CUIFList", 658));
    EXPECT_DEATH(list->setNextPageButton(nullptr), uiftest::assertionAt("CUIFList", 659));
}

TEST_F(List, theWidgetTableMakesListsOverValueModelsWithTheirSettings)
{
    // A null model is accepted here, while the plain presentation model further down makes the
    // same call return null. The list is not added to a manager, so the unique_ptr owns it.
    std::unique_ptr<UIF::CUIFWidget> own(UIF::createWidget("CUIFList", 1, 2, 30, 40, nullptr));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getWidgetKind(), UIF::CUIFWidget::kKindList);
    EXPECT_TRUE(own->HasStatus(GkThing::kFrontLayer));
    Held<UIF::CUIFDefaultPresentationModel> plain;
    EXPECT_EQ(UIF::createWidget("CUIFList", 0, 0, 30, 40, plain.get()), nullptr);

    // The downcast relies on the widget kind checked above.
    auto* list = static_cast<CUIFList*>(own.get());
    EXPECT_TRUE(list->setProperty("pageStep", UIF::CUIFPropertyValue(std::int32_t{5})));
    EXPECT_EQ(list->getPageStep(), 5);
    EXPECT_TRUE(list->setProperty("option", UIF::CUIFPropertyValue(std::int32_t{2})));
    EXPECT_TRUE(list->hasOption(CUIFList::kOptionScrollPastLastRow));
    EXPECT_FALSE(list->hasOption(CUIFList::kOptionKeepPageButtons));
    // A negative step and the option value 4 are refused. The page step read afterwards is still
    // 5, so a refused value leaves the earlier setting in place.
    EXPECT_FALSE(list->setProperty("pageStep", UIF::CUIFPropertyValue(std::int32_t{-1})));
    EXPECT_FALSE(list->setProperty("option", UIF::CUIFPropertyValue(std::int32_t{4})));
    EXPECT_EQ(list->getPageStep(), 5);
    // Without rows the counter is empty.
    EXPECT_STREQ(list->getPageTextModel()->getTextProvider()->getText(), "");
}

} // namespace
