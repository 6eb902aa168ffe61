// The setup window's sewing settings, touched in the headless kit: the five sub-pages paged by
// arrows that are disabled at the ends, the securing decks that follow their mode parameters with
// the two code sets (pattern end 5 and 4, thread cutter 1 and 2), the count arrows at the count's
// limits, and the foot-position choice.
#include "ui/UICTalix0/tests/SetupWindowFixture.h"
#include "ui/testsupport/UiMainApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace setupsewingtest {

using setupwintest::kSetupDeck;

constexpr const char* kFile = "card04sewing";
// The sewing-settings deck and its arrows.
constexpr const char* kSubDeck = "0.1";
// The screen points of the controls.
constexpr std::int16_t kPrevX = 338, kNextX = 398, kArrowY = 235;

class SetupSewingPages : public setupwintest::SetupWindow {
protected:
    void SetUp() override
    {
        setupwintest::SetupWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(onUi([&] {
            requests = std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{
                mode, modeOnCutter, onPosition, inLine, inLineOnCutter, footDown, levitation});
        }));
    }
    void TearDown() override
    {
        close();
        EXPECT_TRUE(onUi([&] { requests.reset(); }));
        setupwintest::SetupWindow::TearDown();
    }
    // Opens the window and touches the sewing-settings button of the main menu.
    void openSewing()
    {
        open();
        fresh();
        touch(300, 58);
        ASSERT_EQ(shown(kSetupDeck), 3);
    }
    int subPage()
    {
        int page = -1;
        EXPECT_TRUE(onUi([&] {
            auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(widget(kFile, kSubDeck));
            UIF::CUIFValueModel* value = deck->getValueModel();
            page = static_cast<int>(value->getValue() - value->getMinimum());
        }));
        return page;
    }
    // The card value of the securing deck's shown card, -1 for none.
    int securingCard(const char* deck)
    {
        int value = -2;
        EXPECT_TRUE(onUi([&] {
            auto* found = dynamic_cast<UIF::CUIFCardDeck*>(widget(kFile, deck));
            UIF::CUIFWidget* card = found != nullptr ? found->currentWidget() : nullptr;
            value = card != nullptr ? static_cast<int>(card->getCardValue()) : -1;
        }));
        return value;
    }
    std::vector<std::string> parameterRequests() { return requests->since(); }
    static std::string param(std::uint16_t id, int value) { return std::to_string(id) + "=" + std::to_string(value); }

    const std::uint16_t mode = parameterId("SEW_SECURING_STITCH_MODE");
    const std::uint16_t modeOnCutter = parameterId("SEW_SECURING_STITCH_MODE_ON_TC");
    const std::uint16_t onPosition = parameterId("SEW_SECURING_STITCH_ON_POSITION_AMOUNT");
    const std::uint16_t inLine = parameterId("SEW_SECURING_STITCH_IN_LINE_AMOUNT");
    const std::uint16_t inLineOnCutter = parameterId("SEW_SECURING_STITCH_IN_LINE_AMOUNT_ON_TC");
    const std::uint16_t footDown = parameterId("KVD_PRESSER_FOOT_POS_NEEDLE_DOWN");
    const std::uint16_t levitation = parameterId("KVD_PFP_LEVITATION_OFFSET_MM");
    std::unique_ptr<screentest::ParameterRequests> requests;

private:
};

TEST_F(SetupSewingPages, TheArrowsPageThroughTheFiveSubPagesAndAreDisabledAtTheEnds)
{
    announceLong(mode, 4, 0, 0, 5);
    announceLong(onPosition, 3, 4, 1, 8);
    announceLong(modeOnCutter, 1, 0, 0, 2);
    announceLong(inLineOnCutter, 4, 4, 1, 8);
    announceLong(footDown, 1, 0, 0, 2);
    openSewing();
    EXPECT_EQ(fresh(), std::vector<std::string>{setupMode(133)});
    const char* const screens[] = {"sewing1", "sewing2", "sewing3", "sewing4", "sewing5"};
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(subPage(), page);
        EXPECT_EQ(enabled(kFile, "0.3"), page > 0);
        EXPECT_EQ(enabled(kFile, "0.4"), page < 4);
        EXPECT_TRUE(screentest::matchesScreen(picture(), std::string("CUIWinSetup-") + screens[page]));
        touch(kNextX, kArrowY);
    }
    EXPECT_EQ(subPage(), 4) << "no page after the last";
    touch(kPrevX, kArrowY);
    EXPECT_EQ(subPage(), 3);
    // Every sub-page's back button shows the main menu.
    touch(31, 146);
    EXPECT_EQ(shown(kSetupDeck), 0);
}

TEST_F(SetupSewingPages, TheSecuringDecksFollowTheirModesAndTheKindButtonsAskForTheirCodes)
{
    struct Step {
        std::int32_t announced; // the mode parameter's value shown
        int card;               // the card value then shown
        std::int16_t x;         // the button touched on it
        int asked;              // the mode it asks for
    };
    struct Page {
        const char* name;
        int touchesOfNext;
        const char* deck;
        std::uint16_t id;
        std::int16_t y;
        std::vector<Step> steps;
    };
    // Off: the securing button asks for on position; on: the four dots for in line, the five dots
    // for on position, the securing button for off.
    const Page pages[] = {
        {"pattern end", 1, "0.1.2.2", mode, 109, {{0, 0, 250, 4}, {4, 4, 374, 5}, {5, 5, 316, 4}, {5, 5, 250, 0}}},
        {"thread cutter",
         2,
         "0.1.3.2",
         modeOnCutter,
         124,
         {{0, 0, 250, 2}, {2, 2, 374, 1}, {1, 1, 316, 2}, {1, 1, 250, 0}}},
    };
    openSewing();
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        touch(kNextX, kArrowY);
        EXPECT_EQ(subPage(), page.touchesOfNext);
        for (const Step& step : page.steps) {
            SCOPED_TRACE(step.announced);
            announceLong(page.id, step.announced, 0, 0, 5);
            EXPECT_EQ(securingCard(page.deck), step.card);
            parameterRequests();
            touch(step.x, page.y);
            EXPECT_EQ(parameterRequests(), std::vector<std::string>{param(page.id, step.asked)});
        }
    }
}

TEST_F(SetupSewingPages, TheCountShowsTheKindsAmountAndItsArrowsStopAtTheLimits)
{
    openSewing();
    touch(kNextX, kArrowY);
    announceLong(mode, 4, 0, 0, 5);
    // The arrows step the count by one and ask nothing beyond its limits (1 and 8 here).
    struct Case {
        std::int32_t count;
        std::vector<std::string> upAsks, downAsks;
    };
    const Case cases[] = {
        {3, {param(onPosition, 4)}, {param(onPosition, 2)}},
        {1, {param(onPosition, 2)}, {}},
        {8, {}, {param(onPosition, 7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        announceLong(onPosition, c.count, 4, 1, 8);
        parameterRequests();
        touch(432, 57);
        EXPECT_EQ(parameterRequests(), c.upAsks);
        touch(432, 161);
        EXPECT_EQ(parameterRequests(), c.downAsks);
    }
    // In line shows the in-line amount: its own parameter.
    announceLong(inLine, 5, 4, 1, 8);
    announceLong(mode, 5, 0, 0, 5);
    parameterRequests();
    touch(432, 57);
    EXPECT_EQ(parameterRequests(), std::vector<std::string>{param(inLine, 6)});
}

TEST_F(SetupSewingPages, TheFootPositionButtonsAskForTheirValues)
{
    openSewing();
    for (int i = 0; i < 3; ++i) {
        touch(kNextX, kArrowY);
    }
    announceLong(footDown, 0, 0, 0, 2);
    struct Case {
        std::int16_t x;
        int asked;
    };
    for (const Case& c : {Case{249, 1}, Case{324, 2}, Case{174, 0}}) {
        parameterRequests();
        touch(c.x, 105);
        const std::vector<std::string> asked = parameterRequests();
        ASSERT_FALSE(asked.empty()) << c.x;
        EXPECT_EQ(asked.front(), param(footDown, c.asked)) << c.x;
    }
}

TEST_F(SetupSewingPages, TheLevitationPageGivesBothKnobsToTheOffsetWhileShownAndItsArrowsStopAtTheLimits)
{
    std::vector<std::string> log;
    std::unique_ptr<uitest::KnobMainApp> mainApp;
    ASSERT_TRUE(onUi([&] { mainApp = std::make_unique<uitest::KnobMainApp>(log); }));
    const auto runs = [&] {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken.swap(log); }));
        return std::set<std::string>(taken.begin(), taken.end());
    };
    announceFloat(levitation, 1.0F, 1.0F, 0.0F, 2.0F);
    openSewing();
    for (int i = 0; i < 3; ++i) {
        touch(kNextX, kArrowY);
    }
    runs(); // the first sub-page's rows held and gave back the knobs
    touch(kNextX, kArrowY);
    const std::string id = std::to_string(levitation);
    EXPECT_EQ(runs(), (std::set<std::string>{"push 1 param " + id + " 0 0.1", "push 2 param " + id + " 0 0.1"}));
    // The arrows step by a tenth and ask nothing beyond the limits.
    struct Case {
        float value;
        bool up, down;
    };
    for (const Case& c : {Case{1.0F, true, true}, Case{0.0F, true, false}, Case{2.0F, false, true}}) {
        SCOPED_TRACE(c.value);
        announceFloat(levitation, c.value, 1.0F, 0.0F, 2.0F);
        parameterRequests();
        touch(287, 44);
        EXPECT_EQ(parameterRequests().empty(), !c.up);
        touch(287, 168);
        EXPECT_EQ(parameterRequests().empty(), !c.down);
    }
    // Back to sub-page 4: both knobs given back.
    touch(kPrevX, kArrowY);
    EXPECT_EQ(runs(), (std::set<std::string>{"pop 1", "pop 2"}));
    close();
    ASSERT_TRUE(onUi([&] { mainApp.reset(); }));
}

} // namespace setupsewingtest
