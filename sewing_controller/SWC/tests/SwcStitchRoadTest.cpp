// The stitch road on real threads: the command getter fetches and corrects each command, the
// coordinate distributor fits it into the needle-bar ranges, balances it and moves the axes in the
// needle and feed windows, and the clock generator follows the trigger window and waits for the
// length value where asked. The main shaft's window reports are sent by hand; time is ticked.
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "sewing_controller/SWC/tests/SwcRoadTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using swctest::makeParameter;
using swctest::roadCommand;

constexpr std::uint16_t kRoadPatternAngle = 334;
constexpr std::uint16_t kRoadCombinationAngle = 338;
constexpr std::uint16_t kRoadAllowedRange = 373;
constexpr std::uint16_t kRoadBarrier = 515;

bool hasLine(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class StitchRoad : public swctest::RoadBench {
protected:
    // One command through the needle window.
    void needleWindowWith(const USPI::DualLayeredCommandPtr& command)
    {
        processor.commands.push_back(command);
        onController([&] { distributor->notifyEnterRelativeCoordsWindow(); });
    }
    void sendWindow(bool inWindow, std::int32_t direction)
    {
        ASSERT_TRUE(runOn(device, [=] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send("NPX_Enable", inWindow,
                                                                                          direction, 0);
        }));
        onController([] {});
    }
    std::string clockState()
    {
        std::string state;
        onController([&] { state = clock->getStateName(); });
        return state;
    }
};

TEST_F(StitchRoad, TheGetterClampsTheNeedleToTheAxisBeforeItFitsTheNeedleBar)
{
    attachNeedleAndFeeds();
    publishVector(kRoadAllowedRange, {-4.5, 4.5});
    makeRoad();
    struct Case {
        double needle;
        const char* sent;
    };
    const Case cases[] = {{6.0, "NPX move 4.5 0"}, {-7.0, "NPX move -4.5 0"}, {1.25, "NPX move 1.25 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        needleWindowWith(roadCommand(10, c.needle, 0.0, 2.0));
        EXPECT_TRUE(hasLine(received(), c.sent));
    }
    EXPECT_TRUE(coreCalls("reportSuitableSewingCoordinates").empty());

    // Without allowed ranges the needle position cannot be fitted: the core hears of it.
    publishVector(kRoadAllowedRange, {});
    needleWindowWith(roadCommand(10, 1.0, 0.0, 2.0));
    EXPECT_EQ(coreCalls("reportSuitableSewingCoordinates"), Lines{"reportSuitableSewingCoordinates 0"});
}

TEST_F(StitchRoad, TheProcessorGetsTheStitchLengthOfATurnedPatternAndTheFeedYOtherwise)
{
    makeRoad();
    struct Case {
        float pattern;
        float combination;
        float lengthY;
    };
    // 180 + 270 reduce to 90: turned. 0 + 360 stays 360, which counts as not turned.
    const Case cases[] = {{180.0f, 270.0f, 5.0f}, {0.0f, 360.0f, 4.0f}, {10.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pattern) + " + " + std::to_string(c.combination));
        processor.setControlLink(makeParameter(kRoadPatternAngle, c.pattern, 0.0f, 720.0f));
        processor.setControlLink(makeParameter(kRoadCombinationAngle, c.combination, 0.0f, 720.0f));
        processor.lengthsY.clear();
        needleWindowWith(roadCommand(10, 0.0, 3.0, 4.0));
        ASSERT_EQ(processor.lengthsY.size(), 1u);
        EXPECT_FLOAT_EQ(processor.lengthsY[0], c.lengthY);
    }
}

TEST_F(StitchRoad, AStitchTensionOfZeroReachesTheAxisAndNoneLeavesTheAxisItsOwn)
{
    attachThreadTension();
    makeRoad();
    USPI::DualLayeredCommandPtr withZero = roadCommand(10, 0.0, 0.0, 2.0);
    withZero->setOptionalValue(0.0f);
    needleWindowWith(withZero);
    EXPECT_EQ(received(), Lines{"PAR KVD_THREAD_TENSION 0"});
    // -1.0: the axis computes its own tension, which without the pattern's tension sends nothing.
    needleWindowWith(roadCommand(10, 0.0, 0.0, 2.0));
    EXPECT_EQ(received(), Lines{});
}

TEST_F(StitchRoad, WhileSecuringStitchesAreInsertedNothingIsFetchedAndNothingWarned)
{
    attachNeedleAndFeeds();
    makeRoad();
    onController([&] { distributor->setZRLInsertSecuringStitchesIsActive(true); });
    needleWindowWith(roadCommand(10, 1.0, 0.0, 2.0));
    EXPECT_EQ(processor.fetches, 0);
    EXPECT_EQ(traces.text().find("isNull"), std::string::npos);
    EXPECT_FALSE(hasLine(received(), "NPX move 1 0"));
}

TEST_F(StitchRoad, ANullCommandIsWarnedRestartsTheCombinationAndMovesNothing)
{
    attachNeedleAndFeeds();
    makeRoad();
    received();
    onController([&] { distributor->notifyEnterRelativeCoordsWindow(); });
    EXPECT_NE(traces.text().find("!!!!  USP-Command isNull()  !!!!"), std::string::npos);
    EXPECT_EQ(coreCalls("rewind"), Lines{"rewind 0"});
    for (const std::string& line : received()) {
        EXPECT_EQ(line.rfind("NPX move", 0), std::string::npos) << line;
    }
}

// The restart that a null command asks for comes back into the distributor while it still
// fetches; a processor that never has a command must not make that an endless recursion.
TEST_F(StitchRoad, AProcessorWithoutCommandsAndAnImmediateRestartEndAfterTwoFetches)
{
    makeRoad();
    core.restartInto = distributor.get();
    onController([&] { distributor->startCurrentCombination(); });
    EXPECT_EQ(processor.fetches, 2);
    EXPECT_EQ(coreCalls("rewind"), (Lines{"rewind 0", "rewind 0"}));
    EXPECT_NE(traces.text().find("raised again while a deferred trigger runs: dropped"), std::string::npos);
    core.restartInto = nullptr;
}

// The getter for separated coordinates passes the relative layer on as a relative stitch (21) or a
// relative move (31), never as an absolute move (30).
TEST_F(StitchRoad, SeparatedCoordinatesTakeBothRelativeKindsAsTheRelativeLayer)
{
    attachNeedleAndFeeds();
    configure({{"EnableGetSeparatedCoords", "1 "}});
    makeRoad();
    onController([&] { EXPECT_TRUE(distributor->resetDistribution()); });
    onController([&] { EXPECT_TRUE(distributor->isSeparatedGetterActive()); });
    received();
    struct Case {
        std::int32_t relativeKind;
        bool fed;
    };
    const Case cases[] = {{21, true}, {31, true}, {30, false}};
    double feed = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relativeKind);
        feed += 0.5;
        processor.relativeStepKind = c.relativeKind;
        USPI::DualLayeredCommandPtr current = roadCommand(20, 1.0, 0.0, feed);
        onController([&] {
            distributor->setCurrentCommand(current);
            distributor->updateCurrentStitchImmediately(-1);
        });
        onController([] {});
        EXPECT_EQ(hasLine(received(), "FFY feed " + swctest::number(feed)), c.fed);
    }
    EXPECT_NE(traces.text().find(" ---> leider hab ich keinen \"eSewDualLayeredRelativeCoord\""), std::string::npos);
}

TEST_F(StitchRoad, NeedlePositionsSnapIntoTheAllowedRangesWithTheMargin)
{
    core.needleBarMargin = 0.1f;
    publishVector(kRoadAllowedRange, {1.0, 4.0, -4.0, -1.0});
    makeRoad();
    struct Case {
        double value;
        double fitted;
        bool adjusted;
    };
    const Case cases[] = {
        {0.0, -1.1, true},             // halfway between the ranges: the lower one, its end less the margin
        {0.5, 1.1, true},              // nearer the upper range: its start plus the margin
        {-1.000005, -1.000005, false}, // inside within 1e-05
        {4.000009, 4.000009, false},   // touching the end within 1e-05
        {-6.0, -3.9, true},            // below the first range
        {6.0, 3.9, true},              // above the last range
        {2.5, 2.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        double value = c.value;
        bool adjusted = !c.adjusted;
        bool fits = false;
        onController([&] { fits = distributor->fitToNeedleBarRanges(value, true, adjusted); });
        EXPECT_NEAR(value, c.fitted, 1e-6); // the margin is a float
        EXPECT_EQ(adjusted, c.adjusted);
        EXPECT_TRUE(fits);
    }
}

TEST_F(StitchRoad, TheNeedleBarBarrierHoldsOnlyMovesBeyondItsEdges)
{
    attachNeedleAndFeeds(); // the needle stands at 0
    publishVector(kRoadAllowedRange, {-4.5, 4.5});
    publishVector(kRoadBarrier, {-2.0, 2.0});
    core.answers["isXGeometryFlagSet"] = true;
    makeRoad();
    struct Case {
        double target;
        double fitted;
    };
    const Case cases[] = {{3.0, 1.9}, {-3.0, -1.9}, {1.5, 1.5}, {0.05, 0.05}, {2.0, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        double value = c.target;
        bool adjusted = false;
        onController([&] { distributor->fitToNeedleBarRanges(value, true, adjusted); });
        EXPECT_NEAR(value, c.fitted, 1e-9);
    }
}

TEST_F(StitchRoad, TheBalanceShiftsTheFeedUnlessThePatternTypeForbidsIt)
{
    makeRoad();                                                       // the factory resolution: 0.001 mm a balance step
    processor.setControlLink(makeParameter(12, 5.0f, -50.0f, 50.0f)); // SEW_BALANCE_X: +0.5 mm
    processor.setControlLink(makeParameter(13, -2.0f, -50.0f, 50.0f)); // SEW_BALANCE_Y: -0.2 mm
    const auto balanced = [&] {
        USPI::DualLayeredCommandPtr command = roadCommand(10, 0.0, 0.2, 2.0);
        onController([&] { distributor->takeSewCommand(command); });
        return std::make_pair(command->getFabricFeedX(), command->getFabricFeedY());
    };
    auto [x, y] = balanced();
    EXPECT_NEAR(x, 0.7, 1e-6);
    EXPECT_NEAR(y, 1.8, 1e-6);
    processor.setStateOutput(makeParameter(59, 44.0f, 0.0f, 100.0f)); // SEW_PATTERN_TYPE 44
    std::tie(x, y) = balanced();
    EXPECT_NEAR(x, 0.2, 1e-6);
    EXPECT_NEAR(y, 2.0, 1e-6);
}

TEST_F(StitchRoad, TheUpperFeedBalanceCountsZeroAsPositive)
{
    attachNeedleAndFeeds();
    makeRoad();
    processor.setControlLink(makeParameter(408, 2.0f, -50.0f, 50.0f)); // SEW_BALANCE_UPPER_Y: 0.2 mm
    struct Case {
        double feedY;
        const char* sent;
    };
    const Case cases[] = {{0.0, "UFY feed 0.2"}, {-1.0, "UFY feed -1.2"}, {1.0, "UFY feed 1.2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feedY);
        USPI::DualLayeredCommandPtr command = roadCommand(10, 0.0, 0.0, c.feedY);
        onController([&] { distributor->processRelativeCommand(command); });
        EXPECT_TRUE(hasLine(received(), c.sent));
    }
}

TEST_F(StitchRoad, AStitchUpdateWaitsForTheShaftToStandButTheImmediateOneDoesNot)
{
    processor.position = {0, 0, 0};
    makeRoad();
    core.answers["isMachineRunning"] = true;
    onController([&] { distributor->updateCurrentStitch(-1); });
    onController([] {});
    EXPECT_EQ(processor.pairRequests, 0);
    onController([&] { distributor->updateCurrentStitchImmediately(-1); });
    onController([] {});
    EXPECT_EQ(processor.pairRequests, 1);
    core.answers["isMachineRunning"] = false;
    onController([&] { distributor->updateCurrentStitch(-1); });
    onController([] {});
    EXPECT_EQ(processor.pairRequests, 2);
}

TEST_F(StitchRoad, WhileSilentNoWindowTriggerMovesAnAxis)
{
    attachNeedleAndFeeds();
    makeRoad();
    received();
    processor.commands.push_back(roadCommand(10, 1.5, 0.0, 2.5));
    onController([&] {
        distributor->enterSilentMode();
        distributor->notifyEnterRelativeCoordsWindow();
        distributor->notifyEnterAbsoluteCoordsWindow();
    });
    EXPECT_EQ(processor.fetches, 0);
    EXPECT_EQ(received(), Lines{});
    onController([&] {
        distributor->exitSilentMode();
        distributor->notifyEnterRelativeCoordsWindow();
    });
    EXPECT_EQ(processor.fetches, 1);
    EXPECT_TRUE(hasLine(received(), "NPX move 1.5 0"));
}

TEST_F(StitchRoad, TheTriggerWindowMovesTheNeedleOnEntryAndTheFeedOnExit)
{
    attachNeedleAndFeeds();
    makeRoad(true);
    received();
    processor.commands.push_back(roadCommand(10, 1.5, 0.0, 2.5));
    sendWindow(true, 1);
    EXPECT_EQ(clockState(), "relativeCoordsActive");
    Lines lines = received();
    EXPECT_TRUE(hasLine(lines, "NPX move 1.5 0"));
    EXPECT_FALSE(hasLine(lines, "FFY feed 2.5"));
    EXPECT_EQ(coreCalls("notifyEnterAbsoluteCoordsActive"), Lines{});
    sendWindow(false, 1);
    EXPECT_EQ(clockState(), "absoluteCoordsActive");
    EXPECT_TRUE(hasLine(received(), "FFY feed 2.5"));
    // Each entry of the absolute coordinates is reported to the core (for the bus client's hot
    // snapshot); a turning shaft that leaves the window backwards enters nothing.
    EXPECT_EQ(coreCalls("notifyEnterAbsoluteCoordsActive"), Lines{"notifyEnterAbsoluteCoordsActive"});
    sendWindow(true, 1);
    sendWindow(false, -1);
    EXPECT_EQ(clockState(), "relativeCoordsActive");
    EXPECT_EQ(coreCalls("notifyEnterAbsoluteCoordsActive"), Lines{});
}

TEST_F(StitchRoad, AReportTurningBackSetsOnlyTheRegionWhichSilentModeResumesIn)
{
    makeRoad(true);
    sendWindow(true, -1);
    EXPECT_EQ(clockState(), "absoluteCoordsActive");
    EXPECT_EQ(processor.fetches, 0);
    onController([&] {
        EXPECT_TRUE(clock->isRelativeRegion());
        clock->enterSilentMode();
    });
    EXPECT_EQ(clockState(), "silent");
    EXPECT_EQ(coreCalls("setTieUpStitchesActive"), Lines{"setTieUpStitchesActive 0"});
    onController([&] { clock->exitSilentMode(); });
    EXPECT_EQ(clockState(), "relativeCoordsActive");
    EXPECT_EQ(coreCalls("setTieUpStitchesActive"), Lines{"setTieUpStitchesActive 1"});
}

TEST_F(StitchRoad, TwoEntriesWithoutAnExitFetchOnce)
{
    makeRoad(true);
    processor.commands = {roadCommand(10, 1.0, 0.0, 2.0), roadCommand(10, 2.0, 0.0, 2.0)};
    onController([&] {
        clock->enterRelativeCoordsWindow();
        clock->enterRelativeCoordsWindow();
    });
    EXPECT_EQ(processor.fetches, 1);
}

TEST_F(StitchRoad, AnEntryWaitsAtMost30msForTheLengthValue)
{
    makeRoad(true);
    processor.commands = {roadCommand(10, 1.0, 0.0, 2.0), roadCommand(10, 2.0, 0.0, 2.0),
                          roadCommand(10, 3.0, 0.0, 2.0)};
    onController([&] {
        clock->setMyWaitForLMS(true);
        clock->enterRelativeCoordsWindow();
    });
    EXPECT_EQ(clockState(), "EnterRelativeCoordsWindowAndWaitingForLmsValue");
    tick(2);
    EXPECT_EQ(processor.fetches, 0);
    tick(2);
    EXPECT_EQ(processor.fetches, 1);
    EXPECT_NE(traces.text().find("Waiting for LMS-Value failed --> CSwcClockGenerator  State: "
                                 "EnterRelativeCoordsWindowAndWaitingForLmsValue"),
              std::string::npos);
    // The late value is dropped.
    onController([&] { clock->valueFromLMSReceived(); });
    EXPECT_EQ(clockState(), "relativeCoordsActive");
    EXPECT_EQ(processor.fetches, 1);

    // A value that comes while the entry waits lets it go on at once.
    onController([&] {
        clock->enterAbsoluteCoordsWindow();
        clock->enterRelativeCoordsWindow();
        clock->valueFromLMSReceived();
    });
    EXPECT_EQ(processor.fetches, 2);

    // A value before the entry: the entry goes on at once.
    onController([&] {
        clock->enterAbsoluteCoordsWindow();
        clock->valueFromLMSReceived();
    });
    EXPECT_EQ(clockState(), "LmsValueReceivedAndWaiting");
    onController([&] { clock->enterRelativeCoordsWindow(); });
    EXPECT_EQ(processor.fetches, 3);
    EXPECT_EQ(clockState(), "relativeCoordsActive");
}

} // namespace
