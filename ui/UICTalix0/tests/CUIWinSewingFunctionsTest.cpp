// The function area of the sewing window's functions dialog (file functions.scr, at 200,0 on the
// screen), with the real screen files over a real sewing sub-application: its buttons open the
// pages of the sewing-screen deck and leave the dialog as it was; its dual buttons follow the
// combination mode, the securing look the sewing position, the size icon the pattern's variants;
// the favourite functions are registered while the dialog is shown; the length-control card shows
// the length-control mode's radio mark and buttons, the manual buttonhole's one-shot buttons, the
// darning length and nothing but the right-hand column while tapering; both cards draw as their
// references in single and combination mode.
#include "ui/UICTalix0/tests/SewingWindowFixture.h"

#include "ui/UICSew/CUICSewModelIsDarningStitch.h"
#include "ui/UICSew/CUICSewModelPositionAtCombiBegin.h"
#include "ui/UICUtil/services/CUIFavoriteFunction.h"

using namespace sewwindowtest;

namespace sewfunctionstest {

// The sewing-screen deck, whose cards are the twenty sewing screens.
constexpr const char* kScreenDeck = "0.1.1.1.1.1";

// The centre of the 50 x 50 button at x, y of the function area, on the screen.
struct FunctionsSpot {
    std::int16_t x;
    std::int16_t y;
};
constexpr FunctionsSpot functionsButton(std::int16_t x, std::int16_t y)
{
    return {static_cast<std::int16_t>(200 + x + 25), static_cast<std::int16_t>(y + 25)};
}

} // namespace sewfunctionstest

using namespace sewfunctionstest;

class SewingFunctions : public SewingWindowPanels {
protected:
    void SetUp() override
    {
        SewingWindowPanels::SetUp();
        // The settings the page buttons show, so that each of them is on the screen.
        struct Setting {
            const char* name;
            float value, minimum, maximum;
        };
        const Setting settings[] = {
            {"SEW_THREAD_TENSION", 4.0F, 0.0F, 9.0F},
            {"KVD_PRESSER_FOOT_PRESSURE", 0.0F, -1.0F, 1.0F},
            {"SEW_PATTERN_CUTTING_SPACE_WIDTH", 0.3F, 0.1F, 2.0F},
            {"SEW_PATTERN_CUTTING_SPACE_LENGTH", 12.0F, 3.0F, 40.0F},
            {"SEW_ELONGATION_SIZE_FACTOR", 1.0F, 1.0F, 5.0F},
            {"SEW_LMS_IS_ACTIVE", 1.0F, 0.0F, 1.0F},
            {"SEW_BALANCE_X", 0.0F, -5.0F, 5.0F},
            {"SEW_PATTERN_MIRROR_HORIZONTAL", 0.0F, 0.0F, 1.0F},
            {"SEW_PATTERN_MIRROR_VERTICAL", 0.0F, 0.0F, 1.0F},
            {"SEW_SKIP_STITCHES_COUNT", 0.0F, 0.0F, 3.0F},
            {"SEW_INSERT_SECURING_STITCHES", 0.0F, 0.0F, 1.0F},
            {"SEW_PATTERN_REPEAT_COUNT", 0.0F, 0.0F, 9.0F},
            {"SEW_PATTERN_HAS_USER_SETTINGS", 0.0F, 0.0F, 1.0F},
            {"SEW_PERMANENT_REVERSE_ITERATION", 0.0F, 0.0F, 1.0F},
            {"SEW_STITCH_COUNTER_IS_ACTIVE", 0.0F, 0.0F, 1.0F},
        };
        for (const Setting& setting : settings) {
            announce(sewWinLimited(sewWinParam(setting.name), setting.value, setting.minimum, setting.maximum));
            m_set.push_back(sewWinParam(setting.name));
        }
    }
    // The parameters these tests gave values go back to none: the process keeps what it was told,
    // and the previews of later tests draw by some of them.
    void TearDown() override
    {
        for (std::uint16_t id : m_set) {
            announce(nullParameter(id));
        }
        SewingWindowPanels::TearDown();
    }
    // Opens the window on the functions dialog of the pattern.
    void openFunctions(const SewWinStitch& pattern)
    {
        open();
        stitch(pattern);
        setDeck("screen01", "0.1", 1.0F);
    }
    using SewingWindowPanels::touch;
    void touch(FunctionsSpot spot) { SewingWindowPanels::touch(spot.x, spot.y); }
    void setting(const char* name, float value, float minimum, float maximum)
    {
        m_set.push_back(sewWinParam(name));
        report(sewWinLimited(sewWinParam(name), value, minimum, maximum));
    }
    // The sewing position: at the first stitch of the pattern, or further on.
    void atBeginning(bool first)
    {
        using UICSew::CUICSewModelPositionAtCombiBegin;
        m_set.insert(m_set.end(),
                     {CUICSewModelPositionAtCombiBegin::kSegmentIndex, CUICSewModelPositionAtCombiBegin::kPatternIndex,
                      CUICSewModelPositionAtCombiBegin::kActionIndex});
        report(sewWinLimited(CUICSewModelPositionAtCombiBegin::kSegmentIndex, 0.0F, 0.0F, 3.0F));
        report(sewWinLimited(CUICSewModelPositionAtCombiBegin::kPatternIndex, 0.0F, 0.0F, 3.0F));
        report(sewWinLimited(CUICSewModelPositionAtCombiBegin::kActionIndex, first ? 0.0F : 7.0F, 0.0F, 20.0F));
    }
    void darning(bool darning)
    {
        const std::uint16_t length = UICSew::CUICSewModelIsDarningStitch::kDarningLength;
        m_set.push_back(length);
        report(darning ? sewWinLimited(length, 20.0F, 10.0F, 60.0F) : nullParameter(length));
    }
    void tapering(bool active)
    {
        m_set.push_back(UICSew::CUICSewModelIsManualSegmentFeatureActive::kTaperingIsActive);
        report(tempParameter(UICSew::CUICSewModelIsManualSegmentFeatureActive::kTaperingIsActive, active));
    }
    int functionsCard(const std::string& key) { return card("functions", key); }
    // The screen with the left panel blanked: in combination mode its stitch strip draws what
    // earlier tests of the combination preview leave in the process.
    // The screen drawn on the UI thread, where the window also takes the stitch pictures that the
    // sewing side sends while the test runs.
    gktest::Picture shown()
    {
        gktest::Picture picture;
        EXPECT_TRUE(onUi([&] { picture = screen->picture(); }));
        return picture;
    }
    gktest::Picture functionArea()
    {
        gktest::Picture picture = shown();
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < 200 && x < picture.width; ++x) {
                picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = 0;
            }
        }
        return picture;
    }

    std::vector<std::uint16_t> m_set;
};

TEST_F(SewingFunctions, EveryPageButtonOpensItsScreenAndTheDialogStaysForTheWayBack)
{
    struct Case {
        const char* button;
        SewWinStitch pattern;
        FunctionsSpot spot;
        int screen; // the card of the sewing-screen deck: screen - 1
    };
    const SewWinStitch single{5.5, -1, false, false};
    const SewWinStitch combination{5.5, -1, false, true};
    const SewWinStitch lengthControl{9.0, 1, false, false};
    const Case cases[] = {
        {"thread tension", single, functionsButton(210, 26), 5},
        {"security", single, functionsButton(210, 83), 6},
        {"presser foot", single, functionsButton(210, 140), 7},
        {"pressure", single, functionsButton(210, 197), 15},
        {"needle position", single, functionsButton(42, 83), 4},
        {"balance", single, functionsButton(98, 197), 12},
        {"elongation", single, functionsButton(154, 26), 19},
        {"add to the combination", combination, functionsButton(98, 26), 13},
        {"whole combination", combination, functionsButton(154, 83), 1},
        {"thread tension, length control", lengthControl, functionsButton(210, 26), 5},
        {"security, length control", lengthControl, functionsButton(210, 83), 6},
        {"presser foot, length control", lengthControl, functionsButton(210, 140), 7},
        {"pressure, length control", lengthControl, functionsButton(210, 197), 15},
        {"programmed length", lengthControl, functionsButton(78, 83), 8},
        {"cutting-space width", lengthControl, functionsButton(154, 83), 9},
        {"needle position, length control", lengthControl, functionsButton(154, 140), 4},
        {"balance, length control", lengthControl, functionsButton(154, 197), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openFunctions(c.pattern);
        ASSERT_EQ(card("CUIWinSewing", kScreenDeck), 0);
        touch(c.spot);
        EXPECT_EQ(card("CUIWinSewing", kScreenDeck), c.screen);
        // The page's way back shows the dialog again.
        setDeck("CUIWinSewing", kScreenDeck, 0.0F);
        EXPECT_EQ(card("screen01", "0.1"), 1);
    }
}

TEST_F(SewingFunctions, CombinationModeSwapsTheFiveDualButtonsWithoutLeavingTheDialog)
{
    openFunctions({5.5, -1, false, false});
    // The stitch counter and the reset button give way to nothing: a deck on an empty card shows none.
    struct Dual {
        const char* key;
        int combinationCard;
    };
    const Dual dual[] = {{"0.1.6", 1}, {"0.1.7", 1}, {"0.1.10", 1}, {"0.1.12", -1}, {"0.1.17", -1}};
    for (bool combination : {true, false, true}) {
        SCOPED_TRACE(combination ? "combination" : "single");
        setting("SEW_MODE_IS_COMBINATION", combination ? 1.0F : 0.0F, 0.0F, 1.0F);
        for (const Dual& d : dual) {
            EXPECT_EQ(functionsCard(d.key), combination ? d.combinationCard : 0) << d.key;
        }
        // Delete instead of securing, add instead of the repeat count, the whole combination
        // instead of saving the settings.
        EXPECT_EQ(onScreen("functions", "0.1.6.2.1"), combination);
        EXPECT_EQ(onScreen("functions", "0.1.7.2.1"), combination);
        EXPECT_EQ(onScreen("functions", "0.1.10.2.1"), combination);
        EXPECT_EQ(onScreen("functions", "0.1.6.1.1"), !combination);
        EXPECT_EQ(onScreen("functions", "0.1.7.1.1"), !combination);
        EXPECT_EQ(onScreen("functions", "0.1.10.1.1"), !combination);
        EXPECT_EQ(card("screen01", "0.1"), 1) << "the dialog stays";
        EXPECT_EQ(card("CUIWinSewing", kScreenDeck), 0);
    }
    // In combination mode the delete button removes the pattern and the dialog stays.
    const std::uint16_t combinationRepeat = sewWinParam("SEW_COMBINATION_REPEAT_COUNT");
    std::unique_ptr<screentest::ParameterRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests =
            std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{combinationRepeat});
    }));
    touch(functionsButton(42, 26));
    EXPECT_EQ(card("screen01", "0.1"), 1);
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(SewingFunctions, SecuringShowsItsEndLookInTheMiddleOfThePatternAndItsStartLookAtTheFirstStitch)
{
    openFunctions({5.5, -1, false, false});
    setting("SEW_INSERT_SECURING_STITCHES", 1.0F, 0.0F, 1.0F);
    for (const char* pattern : {"single", "length control"}) {
        SCOPED_TRACE(pattern);
        const bool lengthControl = std::string(pattern) == "length control";
        stitch({5.5, lengthControl ? 1 : -1, false, false});
        const std::string securingDeck = lengthControl ? "0.2.2.2.5" : "0.1.6.1.1";
        for (bool first : {false, true, false}) {
            SCOPED_TRACE(first ? "first stitch" : "middle");
            atBeginning(first);
            // Card 1's selected look is SECURINGATENDFUNCTION, card 2's SECURINGFUNCTION.
            EXPECT_EQ(functionsCard(securingDeck), first ? 1 : 0);
            EXPECT_TRUE(onScreen("functions", securingDeck + (first ? ".2.1" : ".1.1")));
        }
    }
    atBeginning(false);
    stitch({5.5, -1, false, false});
    EXPECT_TRUE(screentest::matchesScreen(shown(), "CUIWinSewing-functions-securing-middle"));
}

TEST_F(SewingFunctions, TheSizeButtonShowsTheIconOfTheVariantAmongTwoOrThree)
{
    openFunctions({5.5, -1, false, false});
    // The stitch counter shares the size button's place; a pattern with size variants has none.
    report(nullParameter(sewWinParam("SEW_STITCH_COUNTER_IS_ACTIVE")));
    struct Case {
        float maximum; // the variants less one
        float index;
        int count; // deck 0.1.13.1: two variants 0, three 1, none -1
        int icon;  // the icon of the variant on that card
    };
    const Case cases[] = {{0, 0, -1, -1}, {1, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 1, 0}, {2, 1, 1, 1}, {2, 2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maximum + 1 << " variants, variant " << c.index + 1);
        setting("SEW_PATTERN_SIBLING_INDEX", c.index, 0.0F, c.maximum);
        EXPECT_TRUE(onScreen("functions", "0.1.13"));
        EXPECT_EQ(functionsCard("0.1.13.1"), c.count);
        if (c.count >= 0) {
            EXPECT_EQ(functionsCard(c.count == 0 ? "0.1.13.1.1.1" : "0.1.13.1.2.1"), c.icon);
        }
    }
    // A long press sets the variant back to the first.
    const std::uint16_t sibling = sewWinParam("SEW_PATTERN_SIBLING_INDEX");
    std::unique_ptr<screentest::ParameterRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{sibling});
    }));
    touch(functionsButton(154, 197));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->heard(), std::vector<std::string>{std::to_string(sibling) + "=0"});
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(SewingFunctions, TheShownDialogRegistersFavouritesOneThreeAndNineAndUnregistersThemWhenHidden)
{
    std::unique_ptr<UICUtil::CUIFavoriteFunction> favourites;
    ASSERT_TRUE(onUi([&] { favourites = std::make_unique<UICUtil::CUIFavoriteFunction>(); }));
    open();
    stitch({5.5, -1, false, false});
    std::size_t entries = 99;
    ASSERT_TRUE(onUi([&] { entries = favourites->getEntryCount(); }));
    EXPECT_EQ(entries, 0U) << "the dialog is not shown yet";
    // The info button opens the dialog.
    touch(144 + 39 + 22, 101 + 4 + 30);
    ASSERT_EQ(card("screen01", "0.1"), 1);
    ASSERT_TRUE(onUi([&] { entries = favourites->getEntryCount(); }));
    EXPECT_EQ(entries, 3U);
    // The favourite key reaches the shown button of its number.
    const std::uint16_t mirror = sewWinParam("SEW_PATTERN_MIRROR_VERTICAL");
    std::unique_ptr<screentest::ParameterRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{mirror});
        UICUtil::CUIFavoriteFunction::invoke(3);
        screen->run();
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->heard(), std::vector<std::string>{std::to_string(mirror) + "=1"});
    // The dialog's info button hides it, and with it the three registrations.
    touch(144 + 38 + 22, 101 + 2 + 30);
    ASSERT_EQ(card("screen01", "0.1"), 0);
    ASSERT_TRUE(onUi([&] {
        entries = favourites->getEntryCount();
        requests.reset();
        // The window goes before the service its widgets unregister from.
        window.reset();
        screen->run();
        favourites.reset();
    }));
    EXPECT_EQ(entries, 0U);
}

TEST_F(SewingFunctions, TheLengthControlCardMarksTheModeInForceAndOffersItsButtons)
{
    openFunctions({9.0, 1, false, false});
    EXPECT_EQ(functionsCard("0"), 1);
    struct Case {
        std::int32_t mode;
        int mark;    // deck 0.2.2.2.1.2.1: programmed length 0, measurement 1, counter 2 or 3, none -1
                     // (its card of no marks is empty)
        int length;  // deck 0.2.2.2.9.2.1: mode 1 0, mode 5 1, the icon-only button 2
        int counter; // deck 0.2.2.2.7.2.1: automatic counter 0, counter 1
    };
    const Case cases[] = {{1, 0, 0, 1},    {5, 1, 1, 1},  {3, 2, 2, 0}, {2, 3, 2, 1},
                          {200, -1, 2, 1}, {4, -1, 2, 1}, {1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        stitch({9.0, c.mode, false, false});
        EXPECT_EQ(functionsCard("0.2.2"), 1) << "the length functions are shown";
        EXPECT_EQ(functionsCard("0.2.2.2.1"), 1) << "no manual buttonhole";
        EXPECT_EQ(functionsCard("0.2.2.2.1.2.1"), c.mark);
        EXPECT_EQ(functionsCard("0.2.2.2.9.2.1"), c.length);
        EXPECT_EQ(functionsCard("0.2.2.2.7.2.1"), c.counter);
    }
    // Mode 200 draws no mark and the programmed-length button without its value.
    stitch({9.0, 200, false, false});
    EXPECT_TRUE(screentest::matchesScreen(shown(), "CUIWinSewing-functions-lengthcontrol-mode200"));
}

TEST_F(SewingFunctions, TheManualButtonholeMovesTheMarkAndMakesMeasurementAndCounterOneShotButtons)
{
    openFunctions({9.0, 5, false, false});
    const std::uint16_t lms = sewWinParam("SEW_LMS_IS_ACTIVE");
    const std::uint16_t counter = sewWinParam("SEW_STITCH_COUNTER_IS_ACTIVE");
    std::unique_ptr<screentest::ParameterRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<screentest::ParameterRequests>(std::initializer_list<std::uint16_t>{lms, counter});
    }));
    // The requests since the last look.
    std::size_t seen = 0;
    const auto heard = [&] {
        EXPECT_TRUE(settle());
        const std::vector<std::string> all = requests->heard();
        const std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())),
                                             all.end());
        seen = all.size();
        return fresh;
    };
    const std::string lmsOn = std::to_string(lms) + "=1";
    const std::string lmsOff = std::to_string(lms) + "=0";
    const std::string counterOn = std::to_string(counter) + "=1";
    const std::string counterOff = std::to_string(counter) + "=0";
    // Without it the two are value buttons: a touch flips the parameter.
    setting("SEW_LMS_IS_ACTIVE", 1.0F, 0.0F, 1.0F);
    setting("SEW_STITCH_COUNTER_IS_ACTIVE", 1.0F, 0.0F, 1.0F);
    touch(functionsButton(78, 26));
    touch(functionsButton(78, 197));
    EXPECT_EQ(heard(), (std::vector<std::string>{lmsOff, counterOff}));
    // With it the mark stands on its row and each touch switches the function on, however it stands.
    stitch({9.0, 5, true, false});
    for (const char* deck : {"0.2.2.2.1", "0.2.2.2.7", "0.2.2.2.8", "0.2.2.2.9"}) {
        EXPECT_EQ(functionsCard(deck), 0) << deck;
    }
    EXPECT_TRUE(onScreen("functions", "0.2.2.2.1.1.1"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        touch(functionsButton(78, 26));
        touch(functionsButton(78, 197));
        EXPECT_EQ(heard(), (std::vector<std::string>{lmsOn, counterOn}));
    }
    EXPECT_TRUE(screentest::matchesScreen(shown(), "CUIWinSewing-functions-manualbuttonhole"));
    // The programmed-length button switches measurement off before it opens the length page.
    touch(functionsButton(78, 83));
    EXPECT_EQ(heard(), std::vector<std::string>{lmsOff});
    EXPECT_EQ(card("CUIWinSewing", kScreenDeck), 8);
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(SewingFunctions, ADarningPatternShowsTheDarningLengthInModesOneAndFive)
{
    openFunctions({9.0, 1, false, false});
    struct Case {
        std::int32_t mode;
        bool darning;
        const char* deck;
    };
    const Case cases[] = {{1, false, "0.2.2.2.9.2.1.1.1"},
                          {1, true, "0.2.2.2.9.2.1.1.1"},
                          {5, true, "0.2.2.2.9.2.1.2.1"},
                          {5, false, "0.2.2.2.9.2.1.2.1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.darning ? ", darning" : ", buttonhole"));
        darning(c.darning);
        stitch({9.0, c.mode, false, false});
        EXPECT_EQ(functionsCard(c.deck), c.darning ? 1 : 0);
        EXPECT_EQ(onScreen("functions", std::string(c.deck) + (c.darning ? ".2.1" : ".1.1")), true);
    }
    darning(true);
    stitch({9.0, 1, false, false});
    EXPECT_TRUE(screentest::matchesScreen(shown(), "CUIWinSewing-functions-darning"));
    darning(false);
}

TEST_F(SewingFunctions, TaperingLeavesOnlyTheRightHandColumn)
{
    openFunctions({9.0, 1, false, false});
    tapering(true);
    EXPECT_EQ(functionsCard("0.2.2"), -1) << "its empty card";
    for (const char* key : {"0.2.2.2.2", "0.2.2.2.3", "0.2.2.2.4", "0.2.2.2.6", "0.2.2.2.8", "0.2.2.2.9"}) {
        EXPECT_FALSE(onScreen("functions", key)) << key;
    }
    for (const char* key : {"0.2.1", "0.2.3", "0.2.4", "0.2.5"}) {
        EXPECT_TRUE(onScreen("functions", key)) << key;
    }
    touch(functionsButton(210, 26));
    EXPECT_EQ(card("CUIWinSewing", kScreenDeck), 5) << "the thread tension still opens";
    setDeck("CUIWinSewing", kScreenDeck, 0.0F);
    tapering(false);
    EXPECT_EQ(functionsCard("0.2.2"), 1);
}

TEST_F(SewingFunctions, BothCardsDrawAsTheirReferencesInSingleAndCombinationMode)
{
    struct Case {
        const char* reference;
        SewWinStitch pattern;
    };
    const Case cases[] = {
        {"CUIWinSewing-functions-single", {5.5, -1, false, false}},
        {"CUIWinSewing-functions-combination", {5.5, -1, false, true}},
        {"CUIWinSewing-functions-lengthcontrol", {9.0, 1, false, false}},
        {"CUIWinSewing-functions-lengthcontrol-combination", {9.0, 1, false, true}},
    };
    atBeginning(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        openFunctions(c.pattern);
        EXPECT_TRUE(screentest::matchesScreen(functionArea(), c.reference));
    }
}
