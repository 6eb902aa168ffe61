// The stitch manager over the real processor and element-tree editor: what the user callback hears
// while a stitch is loaded and activated, the start pattern index, the modes, the selection after
// an insertion and the removal of patterns with their connecting pattern.
#include "framework/testsupport/TraceCapture.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplierCombiMode.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplierSingleMode.h"
#include "stitch_processor/USP/tests/EditorTestSupport.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
namespace StmIds = USP::ParamId;

class StitchManager : public stmtest::StitchManagerFixture {
protected:
    // A model that stretches by size factors: a load is selected once. With the whole-factor
    // elongation the elongated combination is selected before the load selects it again.
    StitchManager() { usptest::publishParameter(StmIds::KVD_MODEL, PARI::VariantPtr(new PARI::CVariant(1))); }

    // A combination of the patterns in combi mode, inserted from an empty combination.
    void buildCombination(const std::vector<std::string>& titles)
    {
        manager->enterCombiMode();
        manager->loadAndInsertPattern(stmtest::readerOf(stmtest::patternsTitled(titles), 40), -1);
        ASSERT_EQ(stmtest::titlesOf(processorCombination()), titles);
        user.take();
    }
};

TEST_F(StitchManager, ActivationTellsTheUserEachStepOnceThenTheSelection)
{
    const USP::ElementPtr stored = stmtest::patternsTitled({"A", "B"});
    usptest::setProperty(*stored, StmIds::SEW_COMBINATION_NUMBER, std::int32_t{12});

    // The answer is false also when the stitch was activated.
    EXPECT_FALSE(manager->loadStitchData(stmtest::readerOf(stored, 7)));

    EXPECT_EQ(user.take(),
              (Calls{"prepareForNewCombination", "combinationProcessed", "initCombination", "combinationActivated",
                     "combinationReady", "parameterChanged 17 7", "parameterChanged 43 12", "combinationSelected 0"}));
    EXPECT_TRUE(processor()->isProcessed());
    EXPECT_EQ(stmtest::titlesOf(processorCombination()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(manager->getCombinationId(), 7);
    EXPECT_EQ(manager->getStartPatternIndex(), -1);

    // Loading the next stitch first deselects the one being sewn.
    manager->loadStitchData(stmtest::readerOf(stmtest::patternsTitled({"C"}), 8));
    const Calls calls = user.take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "combinationCleared");
    EXPECT_EQ(calls[1], "prepareForNewCombination");
    // A combination without a number is announced with a number that has no value.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "parameterChanged 43 none"), calls.end());
}

TEST_F(StitchManager, AFailedActivationIsToldAsSuchOnce)
{
    struct Case {
        const char* name;
        bool registered;
        bool initAnswer;
        Calls want;
    };
    const Case cases[] = {
        {"the user refuses the initialisation",
         true,
         false,
         {"prepareForNewCombination", "combinationProcessed", "initCombination", "activationFailed",
          "parameterChanged 17 3", "parameterChanged 43 none", "combinationSelected 0"}},
        // Nobody can initialise the combination: the selection fails silently.
        {"no user callback", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.registered) {
            holder.clearItsIUniversalSewingProcessorUserCB(&user);
        }
        user.initAnswer = c.initAnswer;
        const USP::ElementPtr combination = stmtest::patternsTitled({"A"});
        combination->setObjectId(3);
        EXPECT_FALSE(manager->selectCombination(combination));
        EXPECT_EQ(user.take(), c.want);
        holder.setItsIUniversalSewingProcessorUserCB(&user);
    }
}

TEST_F(StitchManager, SelectingNothingOrAChildlessCombinationSkipsThePreparation)
{
    EXPECT_TRUE(manager->selectCombination(USP::ElementPtr()));
    EXPECT_TRUE(user.take().empty());

    const USP::ElementPtr childless = usptest::makeTree({}, "Empty");
    manager->selectCombination(childless);
    const Calls calls = user.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "combinationCleared");
    for (const char* skipped : {"prepareForNewCombination", "initCombination", "combinationActivated"}) {
        EXPECT_EQ(std::find(calls.begin(), calls.end(), skipped), calls.end()) << skipped;
    }
}

TEST_F(StitchManager, AnUnreadableStitchLoadsNothing)
{
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    USP::g_trace.setLevel(TCSI::kTraceWarning);
    EXPECT_FALSE(manager->loadStitchData(stmtest::failingReader()));
    USP::g_trace.resetLevel();
    EXPECT_TRUE(user.take().empty());
    EXPECT_TRUE(processorCombination().isNull());
    const std::string text = trace.text();
    EXPECT_NE(text.find("Selected Stitch not found"), std::string::npos) << text;
    EXPECT_NE(text.find(" USD isNull  ==="), std::string::npos) << text;
}

TEST_F(StitchManager, WithoutAUserCallbackALoadedStitchIsOnlyRemembered)
{
    holder.clearItsIUniversalSewingProcessorUserCB(&user);
    manager->loadStitchData(stmtest::readerOf(stmtest::patternsTitled({"A"}), 5));
    EXPECT_TRUE(processorCombination().isNull());
    // The stitch is the single mode's selected one all the same.
    EXPECT_EQ(manager->getCombinationId(), 5);
}

TEST_F(StitchManager, TheModesSwitchOnlyWithAUserCallback)
{
    EXPECT_TRUE(manager->isSingleMode());
    holder.clearItsIUniversalSewingProcessorUserCB(&user);
    manager->enterCombiMode();
    EXPECT_TRUE(manager->isSingleMode());

    holder.setItsIUniversalSewingProcessorUserCB(&user);
    manager->enterCombiMode();
    EXPECT_FALSE(manager->isSingleMode());
    EXPECT_EQ(manager->getActiveSupplier(), manager->getCombiModeSupplier());
    EXPECT_TRUE(manager->isCombinationEmpty());

    user.take();
    manager->enterSingleMode();
    EXPECT_TRUE(manager->isSingleMode());
    EXPECT_EQ(user.take().back(), "combinationChanged");
}

TEST_F(StitchManager, InsertingAsksToSelectTheFirstNewPatternUnlessItIsTheLast)
{
    struct Case {
        const char* name;
        std::vector<std::string> inserted;
        bool asked;
    };
    const Case cases[] = {
        {"two patterns behind pattern 3", {"E", "F"}, true},
        {"one pattern behind pattern 3, the last", {"E"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildCombination({"A", "B", "C", "D"});
        manager->loadAndInsertPattern(stmtest::readerOf(stmtest::patternsTitled(c.inserted), 41), 3);
        std::vector<std::string> want = {"A", "B", "C", "D"};
        want.insert(want.end(), c.inserted.begin(), c.inserted.end());
        EXPECT_EQ(stmtest::titlesOf(processorCombination()), want);
        EXPECT_EQ(user.saw("selectPattern 4 true"), c.asked);
        // The supplier asked for the stitch manager's loading with the last inserted index.
        EXPECT_EQ(manager->getStartPatternIndex(), 3 + static_cast<std::int32_t>(c.inserted.size()));
        EXPECT_TRUE(user.saw("patternsChanged"));
        manager->removePatternFromCombination(-1);
    }
}

TEST_F(StitchManager, RemovingAPatternWithItsConnectingPattern)
{
    // Pattern 2 holds pattern offsets; pattern 1 marks a boundary (type 35), so the connecting
    // stitches editor names the connection pattern at 4 for removal with it, which is at 3 once
    // pattern 2 is gone.
    buildCombination({"P0", "P1", "P2", "P3", "P4"});
    USP::ElementPtr combination = editorCombination();
    usptest::setProperty(*combination->getChild(1), StmIds::SEW_PATTERN_TYPE, std::int32_t{35});
    usptest::setProperty(*combination->getChild(2), StmIds::SEW_CHANGE_PATTERN_OFFSET_X, std::int32_t{0});
    usptest::setProperty(*combination->getChild(3), StmIds::SEW_PATTERN_TYPE, std::int32_t{44});
    usptest::setProperty(*combination->getChild(4), StmIds::SEW_PATTERN_TYPE, std::int32_t{44});
    ASSERT_TRUE(manager->reselectCombination(combination));
    user.take();

    manager->removePatternFromCombination(2);
    EXPECT_EQ(stmtest::titlesOf(processorCombination()), (std::vector<std::string>{"P0", "P1", "P3"}));
}

TEST_F(StitchManager, RemovingAPlainPatternNeedsNoEditor)
{
    // Besides the new activation's outcome, the user hears combinationReady once more when the
    // removed index is not the last index afterwards.
    struct Case {
        std::int32_t removed;
        std::vector<std::string> left;
        long readies;
    };
    const Case cases[] = {
        {0, {"P1", "P2"}, 2},
        {1, {"P0", "P2"}, 1},
        {2, {"P0", "P1"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        buildCombination({"P0", "P1", "P2"});
        manager->removePatternFromCombination(c.removed);
        EXPECT_EQ(stmtest::titlesOf(processorCombination()), c.left);
        const Calls calls = user.take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "combinationReady"), c.readies);
        manager->removePatternFromCombination(-1);
    }
}

TEST_F(StitchManager, TheCommandSupplierStartsAtTheStartPatternIndex)
{
    buildCombination({"A", "B", "C"});
    manager->loadNewCombination(editorCombination(), &user, 2);
    EXPECT_EQ(manager->getStartPatternIndex(), 2);
    // Without a callback only the index is kept.
    user.take();
    manager->loadNewCombination(editorCombination(), nullptr, 1);
    EXPECT_EQ(manager->getStartPatternIndex(), 1);
    EXPECT_TRUE(user.take().empty());
}

TEST_F(StitchManager, TheSupplierTellsTheUserWhenTheCommandSupplierLeavesRegularSewing)
{
    manager->notifyCurrentSupplier();
    EXPECT_EQ(user.take(), Calls{"combinationUpdated"});
    manager->enterCombiMode();
    user.take();
    manager->notifyCurrentSupplier();
    EXPECT_EQ(user.take(), (Calls{"combinationChanged", "combinationEdited"}));
}

} // namespace
