// The stitch manager's elongation on a framework thread over the manual tick: which editor the
// machine model lets work, a childless combination left alone, a changed size factor handed to
// the user callback, and the delay timer that runs the re-application once, 100 ms (or the user
// callback's delay) after the last request.
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplier.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"
#include "stitch_processor/USP/tests/EditorTestSupport.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace ElongIds = USP::ParamId;

long countOf(const std::vector<std::string>& calls, const std::string& call)
{
    return std::count(calls.begin(), calls.end(), call);
}

class StitchManagerElongation : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        ManualTickFramework::SetUp();
        release();
        ASSERT_TRUE(runOn(timerThread, [this] {
            USP::CUspManager::instance();
            manager = USP::CDov2003StitchManager::getInstance(&holder);
            holder.setItsIUniversalSewingProcessorUserCB(&user);
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(timerThread, [] {
            USP::CDov2003StitchManager::destroyInstance();
            USP::CUspManager::destroyInstance();
        }));
        ManualTickFramework::TearDown();
    }

    // Runs the work on the thread of the stitch manager and its delay timer.
    void onManager(const std::function<void()>& work) { ASSERT_TRUE(runOn(timerThread, work)); }
    // The user callback's calls so far, taken on the manager's thread.
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> calls;
        onManager([&] { calls = user.take(); });
        return calls;
    }
    // Two patterns A and B whose segments were read from their stored form (so that they keep
    // their design actions, from which the size editor rebuilds them); B has its size factor 1.
    void loadTwoPatterns()
    {
        onManager([this] {
            const USP::ElementPtr stored = stmtest::patternsTitled({"A", "B"});
            usptest::setProperty(*usptest::elementAt(stored, 1), ElongIds::SEW_ELONGATION_SIZE_FACTOR, 1.0f);
            for (std::int32_t index = 0; index < stored->getChildCount(); ++index) {
                USP::AElement& pattern = *stored->getChild(index);
                usptest::ChildListHolder written;
                for (std::int32_t segment = 0; segment < pattern.getChildCount(); ++segment) {
                    written.children.append(pattern.getChild(segment));
                }
                usptest::ChildListHolder read;
                ASSERT_EQ(usptest::readXmlenv(usptest::writeXmlenv(written), read), SERI::kStreamGood);
                pattern.clearChildren();
                for (USP::AElement* segment : read.children) {
                    pattern.addChild(USP::ElementPtr(segment));
                }
            }
            stored->initializeLinks();
            manager->loadStitchData(stmtest::readerOf(stored, 5));
            user.take();
        });
    }

    USP::CUniversalSewingProcessorCB holder;
    stmtest::RecordingUserCallback user;
    USP::CDov2003StitchManager* manager = nullptr;
};

TEST_F(StitchManagerElongation, TheMachineModelChoosesWhichEditorWorks)
{
    struct Case {
        const char* what;
        std::optional<std::int32_t> model;
        std::optional<std::string> welcome;
        bool wholeFactor;
        bool sizeAndDensity;
    };
    const Case cases[] = {
        {"model 2", 2, std::nullopt, true, false},
        {"model 3, the welcome text does not count", 3, std::string("$STRETCHING$"), true, false},
        {"model 1", 1, std::nullopt, false, true},
        {"model 4", 4, std::string("Hello"), false, true},
        {"no model, the marker", std::nullopt, std::string("$STRETCHING$"), false, true},
        {"no model, another text", std::nullopt, std::string("$STRETCHING"), true, false},
        {"neither", std::nullopt, std::nullopt, true, true},
    };
    loadTwoPatterns();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        usptest::publishParameter(ElongIds::KVD_MODEL,
                                  c.model ? PARI::VariantPtr(new PARI::CVariant(*c.model)) : PARI::VariantPtr());
        usptest::publishParameter(ElongIds::KVD_WELCOME_TEXT,
                                  c.welcome ? PARI::VariantPtr(new PARI::CVariant(*c.welcome)) : PARI::VariantPtr());
        bool whole = false;
        bool density = false;
        bool densityOfCurrent = false;
        int preparations = 0;
        onManager([&] {
            user.elongationPreparations = 0;
            USP::ElementPtr combination = manager->getActiveSupplier()->getCombination();
            whole = manager->applyElongation(combination);
            density = manager->applyElongationAndDensity(combination);
            densityOfCurrent = manager->applyElongationAndDensity();
            preparations = user.elongationPreparations;
        });
        EXPECT_EQ(whole, c.wholeFactor);
        EXPECT_EQ(density, c.sizeAndDensity);
        EXPECT_EQ(densityOfCurrent, c.sizeAndDensity);
        EXPECT_EQ(preparations, int{c.wholeFactor} + int{c.sizeAndDensity});
        tick(20); // lets a scheduled re-application run before the next case
        takeCalls();
    }
}

TEST_F(StitchManagerElongation, ACombinationWithoutChildrenIsLeftAlone)
{
    bool whole = true;
    bool density = true;
    onManager([&] {
        USP::ElementPtr empty = manager->getActiveSupplier()->getEmptyCombination();
        ASSERT_EQ(empty->getChildCount(), 0);
        whole = manager->applyElongation(empty);
        density = manager->applyElongationAndDensity(empty);
        USP::ElementPtr none;
        EXPECT_FALSE(manager->applyElongation(none));
    });
    EXPECT_FALSE(whole);
    EXPECT_FALSE(density);
    EXPECT_EQ(user.elongationPreparations, 0);
}

TEST_F(StitchManagerElongation, TwoRequestsFiftyMillisecondsApartRunOnceAHundredAfterTheSecond)
{
    loadTwoPatterns();
    onManager([this] { manager->applyElongationAndDensity(); });
    tick(5);
    onManager([this] { manager->applyElongationAndDensity(); });
    const std::vector<std::string> requests = takeCalls();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const std::string& call) { return call.rfind("patternChanged", 0) == 0; }),
              2)
        << "no size factor: the user hears of the pattern each time";
    tick(9);
    EXPECT_EQ(countOf(takeCalls(), "combinationUpdated"), 0) << "90 ms after the second request";
    tick(1);
    const std::vector<std::string> calls = takeCalls();
    EXPECT_EQ(countOf(calls, "combinationUpdated"), 1);
    EXPECT_EQ(countOf(calls, "combinationReady"), 2) << "selected after the whole-factor elongation and at the end";
    tick(30);
    EXPECT_EQ(countOf(takeCalls(), "combinationUpdated"), 0) << "one-shot";
}

TEST_F(StitchManagerElongation, TheUserCallbackSetsTheDelay)
{
    loadTwoPatterns();
    onManager([this] {
        user.elongationDelay = 300;
        manager->reapplyElongation();
    });
    tick(29);
    EXPECT_EQ(countOf(takeCalls(), "combinationUpdated"), 0);
    tick(1);
    EXPECT_EQ(countOf(takeCalls(), "combinationUpdated"), 1);
}

TEST_F(StitchManagerElongation, AChangedSizeFactorOfTheCurrentPatternIsHandedToTheUser)
{
    loadTwoPatterns();
    // In this order: the re-application after each case builds the pattern with the factor that
    // case wanted, which becomes the pattern's factor for the next.
    struct Case {
        const char* what;
        float wanted;
        bool scaleAnswer;
        std::vector<std::string> calls;
        double ratio;
    };
    const Case cases[] = {
        {"twice the size", 2.0f, true, {"scalePattern 1"}, 2.0},
        {"as built: no scaling", 2.0f, true, {"patternChanged 1"}, 0.0},
        {"refused by the user: the pattern changed", 3.0f, false, {"scalePattern 1", "patternChanged 1"}, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> calls;
        double ratio = 0.0;
        onManager([&] {
            USP::IProcessor* processor = USP::CUspManager::instance()->getProcessor();
            ASSERT_TRUE(processor->rewind(1, 0, 0));
            std::int32_t pattern = -1;
            std::int32_t segment = -1;
            std::int32_t action = -1;
            processor->getCurrentPosition()->getPosition(pattern, segment, action);
            ASSERT_EQ(pattern, 1);
            USP::ElementPtr combination;
            processor->getCombination(combination);
            combination->getChild(1)->getProperty(ElongIds::SEW_ELONGATION_SIZE_FACTOR)->setTempValue(c.wanted);
            user.scaleAnswer = c.scaleAnswer;
            user.lastScaleRatio = 0.0;
            user.take();
            EXPECT_TRUE(manager->applyElongationAndDensity());
            calls = user.take();
            ratio = user.lastScaleRatio;
        });
        EXPECT_EQ(calls, c.calls);
        EXPECT_DOUBLE_EQ(ratio, c.ratio);
        tick(20);
        EXPECT_EQ(countOf(takeCalls(), "combinationUpdated"), 1) << "scheduled in every case";
    }
}

} // namespace
