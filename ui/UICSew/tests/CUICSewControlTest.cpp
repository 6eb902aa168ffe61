// The sewing UI controller's selection operations on the real UI thread over the factory
// catalogues of a fresh machine root: the number search and the number entry, the selection
// panels, the upper-feed filter, the security circuit and the drive's standstills.
#include "ui/UICSew/tests/SewControlTestSupport.h"

#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <memory>

namespace {

using sewctltest::SewControlFixture;
using UICSew::CUICSewControl;

class SewControl : public SewControlFixture {
protected:
    // Up in single mode with "Practical" open and its first stitch loaded.
    void upWithPractical()
    {
        combinationMode(false);
        bringControlUp();
        ASSERT_TRUE(onUi([&] { control->selectCategoryIfNeeded(CUICSewControl::kCategoryPractical, false); }));
        expectRequests({24});
        ASSERT_EQ(selectedName(), "Straight stitch");
        ASSERT_TRUE(shown(control->getCatalogCategory()));
    }
    std::string numberText()
    {
        std::string text;
        // An ASSERT would not compile in a function that returns a value, so a failed call is
        // reported by EXPECT and the result stays empty.
        EXPECT_TRUE(onUi([&] {
            // The text is copied into the string while still on the UI thread. A null pointer
            // becomes an empty string, since a std::string must not be built from null.
            const char* shown = control->getModelText()->getText();
            text = shown != nullptr ? shown : "";
        }));
        return text;
    }
};

TEST_F(SewControl, ANumberIsLookedUpInPracticalButtonholeQuiltAndDecorativeInThisOrder)
{
    // A Decorative stitch that shares the number 2 with a Practical one.
    makeEntries("Decorative", {{"Twin",
                                {sewctltest::longParam(CUICSewControl::kCombinationNumber, 2),
                                 sewctltest::longParam(CUICSewControl::kPersistentObjectId, 9002)}}});
    upWithPractical();
    struct Case {
        std::int32_t number;
        std::int32_t category;
        const char* selected;
    };
    // Number 2 has two candidates, Zigzag in Practical and Twin in Decorative, and the earlier
    // category must win. 51 and 101 have no match in Practical, so the lookup has to go on and to
    // switch the open category with the stitch it finds. The rounds build on each other: the
    // second starts from Practical, the third from Buttonhole.
    for (const Case& c : {Case{2, CUICSewControl::kCategoryPractical, "Zigzag"},
                          Case{51, CUICSewControl::kCategoryButtonhole, "4-step buttonhole"},
                          Case{101, CUICSewControl::kCategoryDecorative, "Satin"}}) {
        ASSERT_TRUE(onUi([&] { control->selectPatternByNumber(c.number); }));
        expectRequests({24});
        EXPECT_EQ(selectedName(), c.selected) << c.number;
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(control->getStitchCategory(), c.category) << c.number; }));
        EXPECT_EQ(numberText(), "");
    }
}

TEST_F(SewControl, AnUnknownNumberShowsQuestionMarksThatTheNextDigitReplaces)
{
    upWithPractical();
    ASSERT_TRUE(onUi([&] { control->selectPatternByNumber(999); }));
    EXPECT_EQ(numberText(), "???");
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPractical);
        UICI::IUIAction* digit = control->getModelText()->createActionAddText("5");
        // The action is reference-counted. The test holds a reference of its own over both
        // executions, so the action cannot end between them, and gives it back afterwards.
        digit->addRef();
        // The first digit replaces the question marks with 5 and the second is appended to it,
        // which gives 55. The same action can be executed again because it adds its text to
        // whatever the field holds at that moment.
        digit->execute(0.0f);
        digit->execute(0.0f);
        digit->release();
    }));
    EXPECT_EQ(numberText(), "55");
    // A finished entry selects that number's stitch.
    ASSERT_TRUE(onUi([&] {
        // setText replaces the 55 as a whole, so the finished action looks up 51 and not 5551.
        control->getModelText()->setText("51");
        UICI::IUIAction* finished = control->getModelText()->createActionFinished();
        finished->addRef();
        finished->execute(0.0f);
        finished->release();
    }));
    expectRequests({24});
    EXPECT_EQ(selectedName(), "4-step buttonhole");
    EXPECT_TRUE(sewing.take().empty());
}

TEST_F(SewControl, TheFourAndSevenPanelsStayUntilLeftAndRememberWhatToReturnTo)
{
    combinationMode(false);
    bringControlUp();
    struct Step {
        std::int32_t set;
        bool enhanced;
        std::int32_t shown;
    };
    // Traced: 4 opens its panel; 2 is merely remembered; 4 again goes back to 2. With the enhanced
    // preview 4 opens and a further 4 stays, so it takes 0 to leave, again to 2. Then 7 opens, 3
    // is remembered in place of 2, and 0 leaves to 3.
    const Step steps[] = {
        {4, false, 4},               // the type-4 view
        {2, false, 4},               // stays; 2 is what it returns to
        {4, false, 2},               // 4 again without the enhanced preview returns
        {4, true, 4},  {4, true, 4}, // with it, 4 again changes nothing
        {0, true, 2},  {7, true, 7}, // the saved combinations
        {3, true, 7},  {0, true, 3},
    };
    auto observer = std::make_unique<uicutiltest::CountingObserver>();
    ASSERT_TRUE(onUi([&] { control->getModelPatternSelectionType()->addObserver(observer.get()); }));
    int changes = 0;
    // The count of changes needs the type shown before the first step. Any start other than 4
    // gives the same sum, six for this table: steps one, three, four, six, seven and nine.
    std::int32_t before = 1;
    for (const Step& step : steps) {
        ASSERT_TRUE(onUi([&] {
            // The flag decides what a repeated 4 does, so it has to be in place before the call: 4
            // over an open type-4 panel returns without it and stays with it.
            UICSew::CUICSewStitchSnapshot::s_enhancedPreview = step.enhanced;
            control->setPatternSelectionType(step.set);
            EXPECT_EQ(control->getPatternSelectionType(), step.shown) << step.set;
            EXPECT_EQ(control->getModelPatternSelectionType()->getValue(), static_cast<float>(step.shown));
        }));
        changes += step.shown != before ? 1 : 0;
        before = step.shown;
    }
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(observer->count, changes);
        // The model refers to the observer by plain pointer, so it is taken off before the
        // unique_ptr frees it at the end of the test.
        control->getModelPatternSelectionType()->removeObserver(observer.get());
    }));
}

TEST_F(SewControl, Category14TwiceReturnsToThePanelAndCategoryBefore)
{
    upWithPractical();
    ASSERT_TRUE(onUi([&] { control->getModelStitchCategory()->setValue(CUICSewControl::kCategoryButtonhole); }));
    ASSERT_TRUE(shown(control->getCatalogCategory()));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryButtonhole);
        EXPECT_EQ(control->getPatternSelectionType(), CUICSewControl::kSelectionPatternList);
        control->getModelStitchCategory()->setValue(14.0f);
        EXPECT_EQ(control->getStitchCategory(), 14);
        EXPECT_EQ(control->getPatternSelectionType(), CUICSewControl::kSelectionTypeFourView);
        control->getModelStitchCategory()->setValue(14.0f);
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryButtonhole);
        EXPECT_EQ(control->getPatternSelectionType(), CUICSewControl::kSelectionPatternList);
        // The saved combinations: category 8 shows while their panel is up.
        control->getModelStitchCategory()->setValue(8.0f);
        // The model reports 8 while the panel is up. The category underneath is kept all the same:
        // the button checks below find getStitchCategory still at Practical with the same panel
        // open.
        EXPECT_EQ(control->getModelStitchCategory()->getValue(), 8.0f);
        EXPECT_EQ(control->getPatternSelectionType(), CUICSewControl::kSelectionSavedCombinations);
        control->getModelStitchCategory()->setValue(CUICSewControl::kCategoryPractical);
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPractical);
        EXPECT_EQ(control->getPatternSelectionType(), CUICSewControl::kSelectionPatternList);
    }));
    // The category buttons of the sub-apps do the same through their actions.
    const auto press = [&](std::int32_t category) {
        UICI::IUIAction* action = control->createSelectStitchCategoryAction(category);
        action->addRef();
        action->execute(0.0f);
        action->release();
    };
    ASSERT_TRUE(onUi([&] {
        press(CUICSewControl::kCategorySavedCombinations);
        EXPECT_EQ(control->getPatternSelectionType(), CUICSewControl::kSelectionSavedCombinations);
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryPractical);
        press(CUICSewControl::kCategoryButtonhole);
        EXPECT_EQ(control->getStitchCategory(), CUICSewControl::kCategoryButtonhole);
        EXPECT_EQ(control->getPatternSelectionType(), CUICSewControl::kSelectionPatternList);
    }));
}

TEST_F(SewControl, TheUpperFeedDisablesStitchesWithSidewaysMotionUntilItIsOff)
{
    makeEntries("Practical", {{"Sideways",
                               {sewctltest::longParam(CUICSewControl::kCombinationNumber, 60),
                                sewctltest::boolParam(CUICSewControl::kHasSidewayMotion, true)}}});
    upWithPractical();
    const auto enabledRows = [&] {
        std::vector<std::string> enabled;
        EXPECT_TRUE(onUi([&] {
            UICUtil::CUIStorageDeviceCatalog* catalog = control->getCatalogCategory();
            for (std::int32_t row = 0; row < catalog->getEntryCount(); ++row) {
                if (catalog->entryForValue(static_cast<float>(row))->isEnabled()) {
                    enabled.push_back(catalog->getEntry(row)->getNodeName());
                }
            }
        }));
        return enabled;
    };
    const auto has = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // Both stitches have to be enabled before the feed is switched on; otherwise the missing
    // Sideways below would prove nothing.
    std::vector<std::string> rows = enabledRows();
    ASSERT_TRUE(has(rows, "Sideways"));
    ASSERT_TRUE(has(rows, "Zigzag"));

    announce(sewctltest::boolParam(CUICSewControl::kUpperFeedIsActivated, true));
    rows = enabledRows();
    EXPECT_FALSE(has(rows, "Sideways"));
    // Stitches that do not say anything about sideways motion stay.
    EXPECT_TRUE(has(rows, "Zigzag"));
    ASSERT_TRUE(onUi([&] {
        // The feed works through a filter on the catalogues: the filter set gets the property with
        // the value false in its temporary layer, so an entry with true fails it. The personal
        // catalogue is checked because it gets the filter although another list is open.
        const PARI::ParameterConstPtr filter =
            control->getCatalogPersonal()->getFilterSet().getParameter(CUICSewControl::kHasSidewayMotion);
        ASSERT_FALSE(filter.isNull());
        EXPECT_FALSE(filter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool());
    }));

    announce(sewctltest::boolParam(CUICSewControl::kUpperFeedIsActivated, false));
    EXPECT_TRUE(has(enabledRows(), "Sideways"));
    // Switching off takes the parameter out of the filter set instead of setting it to true, which
    // would leave a condition on the property in place.
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(
            control->getCatalogPersonal()->getFilterSet().getParameter(CUICSewControl::kHasSidewayMotion).isNull());
    }));
}

TEST_F(SewControl, TheSewingControllerSelectsWhileTheSecurityCircuitBlocksTheUser)
{
    // An empty list is never enabled: the personal programme gets an entry.
    makeEntries("Personal", {{"Mine", {sewctltest::longParam(CUICSewControl::kCombinationNumber, 1)}}});
    upWithPractical();
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(control->getCatalogPersonal()->isEnabled()); }));
    USSI::CMsgUSSSet::CMsgUSSSetSender* circuit = nullptr;
    ASSERT_TRUE(onUi([&] {
        // One sender is kept for both the activating and the releasing message and is deleted on
        // the UI thread, where it was made. The qualified call names the base-class send that
        // takes a finished message object.
        circuit = new USSI::CMsgUSSSet::CMsgUSSSetSender;
        circuit->MSGI::IMsgSender::send(new USSI::CMsgUSSSet(true));
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(control->isSelectionAllowed());
        EXPECT_EQ(control->getEffectivePatternSelectionType(), CUICSewControl::kSelectionNotAllowed);
        EXPECT_FALSE(control->getCatalogCategory()->isEnabled());
        EXPECT_FALSE(control->getCatalogPersonal()->isEnabled());
        // A reader that arrives now is refused.
        control->onReaderOpened(
            SDDI::DeviceCatalogReaderPtr(new uicutiltest::CatalogFakeReader),
            PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(control->getCatalogCategory()->getEntry(1).get())));
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sewing.take().empty());
    EXPECT_EQ(selectedName(), "Straight stitch");

    // The sewing controller's own message gets past the block that has just refused the reader:
    // number 2 is looked up and loaded as in the number search.
    ASSERT_TRUE(onUi([&] { SWCI::CMsgSWCSelectPattern::CMsgSWCSelectPatternSender().send(std::int32_t{2}); }));
    expectRequests({24});
    EXPECT_EQ(selectedName(), "Zigzag");
    ASSERT_TRUE(shown(control->getCatalogCategory()));
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(control->isSelectionAllowed());
        EXPECT_TRUE(control->getCatalogCategory()->isEnabled());
        // The other lists wait for the circuit.
        EXPECT_FALSE(control->getCatalogPersonal()->isEnabled());
        circuit->MSGI::IMsgSender::send(new USSI::CMsgUSSSet(false));
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(control->getCatalogPersonal()->isEnabled());
        delete circuit;
    }));
}

TEST_F(SewControl, OnlyTheDrivesStandstillRecordsTheSelectedPattern)
{
    upWithPractical();
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(control->isHistoryPending()); }));
    // These states come before 0 because the pending mark can be seen to survive only while it is
    // still set; after a standstill their effect could not be told apart.
    for (std::int32_t state : {1, 2, -1}) {
        ASSERT_TRUE(onUi([&] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(state); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([&] { EXPECT_TRUE(control->isHistoryPending()) << state; }));
    }
    ASSERT_TRUE(onUi([&] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(std::int32_t{0}); }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { EXPECT_FALSE(control->isHistoryPending()); }));
    // A newly loaded pattern is due again.
    ASSERT_TRUE(onUi([&] { control->getCatalogCategory()->setValue(1.0f); }));
    expectRequests({24});
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(control->isHistoryPending()); }));
}

} // namespace

namespace {

using sewctltest::SewControlFixture;
using UICSew::CUICSewControl;

class SewControlWatch : public SewControlFixture {};

TEST_F(SewControlWatch, MirroringOrMovingAPatternMarksOnlyTheCombinationModified)
{
    combinationMode(false);
    bringControlUp();
    const std::uint16_t ids[] = {CUICSewControl::kCombinationMirrorHorizontal, CUICSewControl::kPatternMirrorHorizontal,
                                 CUICSewControl::kPatternMirrorVertical, CUICSewControl::kChangePatternOffsetX,
                                 CUICSewControl::kChangePatternOffsetY};
    for (bool combination : {false, true}) {
        combinationMode(combination);
        for (std::uint16_t id : ids) {
            request(sewctltest::longParam(id, 1));
            ASSERT_TRUE(onUi([&] {
                EXPECT_EQ(control->isCombinationModified(), combination) << id;
                EXPECT_EQ(control->getModelFileAction()->getValue(), combination ? 1.0f : 0.0f) << id;
                // The flag is cleared after each id, otherwise the mark left by the first id would
                // let the remaining ones pass.
                control->setCombinationModified(false);
            }));
        }
    }
    // Other requests leave it.
    request(sewctltest::longParam(14, 3));
    ASSERT_TRUE(onUi([&] { EXPECT_FALSE(control->isCombinationModified()); }));
}

TEST_F(SewControlWatch, ANewCombinationIdRefreshesThePersonalFlagOnlyInSingleMode)
{
    combinationMode(false);
    bringControlUp();
    auto observer = std::make_unique<uicutiltest::CountingObserver>();
    ASSERT_TRUE(onUi([&] { control->getModelIsPersonalStitchSelected()->addObserver(observer.get()); }));
    // Of what follows one announcement may count: the id 4 in single mode. A combination id
    // without a value does not notify, nor does the change to combination mode or the id 5
    // announced in it.
    announce(sewctltest::longParam(CUICSewControl::kCombinationId, 4));
    announce(PARI::ParameterConstPtr(new PARI::CParameter(CUICSewControl::kCombinationId)));
    combinationMode(true);
    announce(sewctltest::longParam(CUICSewControl::kCombinationId, 5));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(observer->count, 1);
        // Nothing selected: not a personal stitch, and the flag is off.
        EXPECT_EQ(control->getModelIsPersonalStitchSelected()->getValue(), 0.0f);
        EXPECT_FALSE(control->getModelIsPersonalStitchSelected()->isEnabled());
        control->getModelIsPersonalStitchSelected()->removeObserver(observer.get());
    }));
}

} // namespace
