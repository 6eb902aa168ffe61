// The sewing controller's sequences: mode preparation, combination start, the notifications
// around the shaft's start and stop, single-pattern mode and stop commands; and its coordinate
// ranges and published values. On a framework thread with the scripted processor.
#include "sewing_controller/SWC/core/CSewingController.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/axes/CSwcAxisServer.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"
#include "sewing_controller/SWC/operations/CSwcOperations.h"
#include "sewing_controller/SWC/core/CSwcStitchSnapShot.h"
#include "sewing_controller/SWC/tests/SwcCoreTestSupport.h"

#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using swctest::SwcCoreTest;
using SequenceLines = std::vector<std::string>;

// Fixture for the sequence tests: a controller is built before each test body, with the
// processor's call log and the wire emptied afterwards. Recorded parameter writes and traces are
// not emptied here, so a test that counts those clears them itself or compares before and after.
class SwcSequences : public SwcCoreTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before the build. A failed ASSERT in SetUp makes gtest
        // skip the test body, so the tests can use the controller without checking it again.
        SwcCoreTest::SetUp();
        ASSERT_TRUE(build());
        // Building already makes the processor log calls such as the callback registration. They
        // are dropped here so that a test sees what its own steps cause.
        processor->takeCalls();
        wire.takeAll();
    }
    // The processor's calls among the names given, in order.
    SequenceLines processorCalls(const std::vector<std::string>& names)
    {
        // The log is emptied by reading it, and calls outside the given names are lost with it.
        // Ask for all names of interest in one call; a second query with other names finds nothing
        // from before.
        SequenceLines kept;
        for (const std::string& line : processor->takeCalls()) {
            // A logged line is the call's name, optionally followed by a blank and its arguments:
            // "setMachineRunning 1" gives "setMachineRunning". Without a blank, find returns npos
            // and the whole line is the name.
            const std::string name = line.substr(0, line.find(' '));
            if (std::find(names.begin(), names.end(), name) != names.end()) {
                kept.push_back(line);
            }
        }
        return kept;
    }
    // Called on the controller's thread.
    bool isFunctionChainSecuringBound() const
    {
        SWC::CSwcOperations* operations = controller->getItsCSwcOperations();
        // The binding is judged by object identity: function-chain securing counts as bound when
        // the very operation object the operation set hands out is in the list for 56.
        const std::vector<SWC::CInOperation*> bound = operations->getBoundInOperations(56);
        return std::find(bound.begin(), bound.end(), operations->getCInOpFunctionChainSecuring()) != bound.end();
    }
    // Releases of the snapshot so far: the configuration wants none, so each one is traced.
    std::size_t snapshotReleases()
    {
        // The trace text is read without emptying it, so the count is cumulative. A caller takes
        // it before and after its step and compares; emptying the traces in between would lower
        // the result.
        const std::string text = traces.text();
        const std::string release = "CSwcStitchSnapShot::releaseSnapShot(aPatternIdx = ";
        std::size_t count = 0;
        for (std::size_t at = text.find(release); at != std::string::npos; at = text.find(release, at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(SwcSequences, RegularPreparationKeepsEditingAndTheCombinationModeTheRegulatorOnesLeaveAndForceThem)
{
    struct Case {
        const char* name;
        // A pointer to member lets one loop drive all three preparations, which share the
        // signature bool().
        bool (SWC::CSewingController::*prepare)();
        bool quitsEditing;
        const char* processing;
    };
    const Case cases[] = {
        {"regular", &SWC::CSewingController::prepareSewingMode, false, "prepareRegularProcessing"},
        {"regulator", &SWC::CSewingController::prepareZRLSewingMode, true, "prepareZRLProcessing"},
        {"free hand", &SWC::CSewingController::prepareZRLFreeHandSewingMode, true, "prepareZRLProcessing"},
    };
    // Every round begins in single-pattern mode with editing on, because only from there can it be
    // seen whether a preparation leaves editing and forces the mode off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        on([&] {
            controller->enterSinglePatternMode();
            stitchManager->enterEditing();
        });
        // Entering the mode and editing may itself write or call. Both records are cleared after
        // it, so the checks below concern the preparation alone.
        processor->writes.clear();
        processor->takeCalls();
        on([&] {
            EXPECT_TRUE((controller.get()->*c.prepare)());
            EXPECT_EQ(stitchManager->isEditing(), !c.quitsEditing);
        });
        // The order matters as well as the set: both observers are registered before processing is
        // prepared, and exactly one kind of processing is prepared.
        EXPECT_EQ(processorCalls({"registerControlInputObserver", "registerStateOutputObserver",
                                  "prepareRegularProcessing", "prepareZRLProcessing"}),
                  (SequenceLines{"registerControlInputObserver", "registerStateOutputObserver", c.processing}));
        // The combination mode is forced off (single-pattern mode) only by the regulator ones.
        const bool forced = std::any_of(processor->writes.begin(), processor->writes.end(),
                                        [](const auto& write) { return write.parameter->getId() == 81; });
        EXPECT_EQ(forced, c.quitsEditing);
        // The regular preparation leaves editing on, so it is ended here to let the next round
        // enter it afresh.
        on([&] { controller->quitEditing(); });
    }
}

TEST_F(SwcSequences, TheFirstPreparationHandsOverFadeAndBreakAndReappliesTheSinglePatternMode)
{
    // The pending mark is read on both sides of the call within one step on the controller's
    // thread, which pins its clearing to the preparation itself.
    on([&] {
        EXPECT_TRUE(controller->isFirstPreparationPending());
        controller->prepareSewingMode();
        EXPECT_FALSE(controller->isFirstPreparationPending());
    });
    // The controller is not in single-pattern mode here, so reapplying the mode means telling the
    // processor enterCombiMode and not enterSingleMode.
    EXPECT_EQ(processorCalls({"setWantFadeAndBreak", "enterCombiMode", "enterSingleMode"}),
              (SequenceLines{"setWantFadeAndBreak 0", "enterCombiMode"}));
    // With the first preparation done, a second one repeats neither the hand-over nor the mode
    // call.
    on([&] { controller->prepareSewingMode(); });
    EXPECT_EQ(processorCalls({"setWantFadeAndBreak", "enterCombiMode", "enterSingleMode"}), SequenceLines{});
}

TEST_F(SwcSequences, InitialisingTheCombinationWhileTheMachineRunsTouchesNothing)
{
    machineStarted();
    // Securing is enabled beforehand so that there is something to disable; otherwise the check
    // that it stays bound would prove nothing. What enabling puts on the wire is taken off before
    // the call under test.
    on([&] { controller->getItsCSwcOperations()->enableFunctionChainSecuring(); });
    wire.takeAll();
    processor->takeCalls();
    // The call reports success even though it leaves everything as it was while the shaft runs, so
    // a true result does not mean that the combination was initialised.
    on([&] {
        EXPECT_TRUE(controller->initCombination(2));
        EXPECT_TRUE(isFunctionChainSecuringBound());
    });
    // Published parameters are queued until the timer's tick, so the wire is read after one. Read
    // at once, it would be empty even if the flag had been queued.
    EXPECT_EQ(wireAfterTick(), SequenceLines{}) << "no securing-stitches flag published";
    EXPECT_TRUE(processor->writes.empty()) << "no restricted range";

    // Standing, the same call disables function-chain securing and publishes the flag.
    machineStopped();
    deliver(swctest::coreParameter(373, new PARI::CVariant(std::vector<double>{-4.5, 4.5})));
    on([&] {
        EXPECT_TRUE(controller->initCombination(2));
        EXPECT_FALSE(isFunctionChainSecuringBound());
    });
    EXPECT_EQ(wireAfterTick(), SequenceLines{"577=false"});
    EXPECT_FALSE(processor->writes.empty()) << "the restricted range follows the allowed range";
}

TEST_F(SwcSequences, AStartAfterACombinationChangeRestartsTheProcessorOnceAndTheNextResumes)
{
    struct Step {
        bool changed;
        bool singleEditing;
        bool restart;
    };
    // The steps build on each other. A changed combination restarts the processor, the next start
    // without a change does not, and a change made while a single pattern is being edited does not
    // restart it either.
    const Step steps[] = {{true, false, true}, {false, false, false}, {true, true, false}};
    for (const Step& step : steps) {
        on([&] {
            if (step.singleEditing) {
                controller->enterSinglePatternMode();
                stitchManager->enterEditing();
            }
        });
        on([&] {
            controller->setCombinationChanged(step.changed);
            controller->notifyImmediatelyBeforeStart(1);
            // The mark is used up by the start in all three steps, also in the last one, where no
            // restart follows. A later start therefore does not catch up on it.
            EXPECT_FALSE(controller->isCombinationChanged());
        });
        EXPECT_EQ(processorCalls({"restartProcessing"}).size(), step.restart ? 1u : 0u);
    }
}

TEST_F(SwcSequences, AnUnsuitableCoordinateWhileRunningIsKeptForTheNextStartInsteadOfReported)
{
    deliver(swctest::coreParameter(373, new PARI::CVariant(std::vector<double>{-4.5, 4.5})));
    wire.takeAll();
    machineStarted();
    // 4.6 lies outside -4.5 to 4.5 by more than the tolerance, so a standing machine would report
    // the violation.
    on([&] { controller->checkNeedleBarRange(4.6); });
    EXPECT_EQ(wire.takeAll(), SequenceLines{});
    on([&] { EXPECT_TRUE(controller->isSnapShotReleasePending()); });
    machineStopped();
    // Counted after the stop, so that a release caused by stopping is not credited to the start
    // notification.
    const std::size_t before = snapshotReleases();
    on([&] { controller->notifyImmediatelyBeforeStart(1); });
    EXPECT_EQ(snapshotReleases(), before + 1);
    on([&] { EXPECT_FALSE(controller->isSnapShotReleasePending()); });
}

TEST_F(SwcSequences, TheNeedleBarRangeDecidesTheSuitableCoordinatesWithinTheTolerance)
{
    struct Case {
        std::vector<double> range;
        double coordinate;
        bool suitable;
    };
    // The bounds are read in pairs: -4.5, -1, 1, 4.5 means -4.5 to -1 and 1 to 4.5, so 0 falls
    // into the gap and 2 fits the second pair. The limits themselves belong to the range, 4.500005
    // is still within the tolerance and 4.6 is not.
    const Case cases[] = {
        {{-4.5, 4.5}, -4.5, true},
        {{-4.5, 4.5}, 4.5, true},
        {{-4.5, 4.5}, 4.500005, true},
        {{-4.5, 4.5}, 4.6, false},
        {{-4.5, -1, 1, 4.5}, 0, false},
        {{-4.5, -1, 1, 4.5}, 2, true},
        {{}, 0, false},
    };
    // The last state is tracked to predict silence. The first six cases give fulfilled, nothing,
    // nothing, violated, nothing, fulfilled; the very first check reports whatever its result is.
    bool last = false;
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coordinate) + " in " + std::to_string(c.range.size()) + " bounds");
        deliver(swctest::coreParameter(373, new PARI::CVariant(c.range)));
        // Delivering a range can send a report of its own. It is discarded so that the comparison
        // covers the coordinate check alone.
        wire.takeAll();
        on([&] { controller->checkNeedleBarRange(c.coordinate); });
        // Only a change of state is sent.
        const SequenceLines want = first || last != c.suitable
                                       ? SequenceLines{std::string("item 2 ") + (c.suitable ? "fulfilled" : "violated")}
                                       : SequenceLines{};
        EXPECT_EQ(wire.takeAll(), want);
        first = false;
        last = c.suitable;
    }
}

// Each tolerance is the configured margin plus one step of its axis: the span in millimetres over
// the span in steps, 0.1 mm when the steps span nothing or less, the axis's own limits while no
// device is there (needle 9 mm over 50 steps, feed Y 10 mm over 200 steps). The needle reports its
// lower step limit as a magnitude: the axis negates it whatever its sign.
TEST_F(SwcSequences, EachRangeToleranceIsItsMarginPlusOneStepOfItsAxis)
{
    configure({{"RestrictedRangeXTolerance", "0.05"}, {"RestrictedRangeYTolerance", "0.2"}});
    struct Case {
        const char* name;
        bool needleDevice;
        std::int32_t minSteps, maxSteps;
        float wantX, wantY;
    };
    // With 200 and 200 the lower limit becomes -200, the span is 400 steps and one step is 9 / 400
    // = 0.0225 mm. With -200 it becomes +200, the span is 0 and 0.1 mm applies; with -300 the span
    // is 200 - 300 = -100 and the same fallback applies. Y stays at 0.2 + 10 / 200 = 0.25
    // throughout.
    const Case cases[] = {
        {"no device", false, 0, 0, 0.05f + 0.18f, 0.2f + 0.05f},
        {"needle 400 steps over 9 mm", true, 200, 200, 0.05f + 0.0225f, 0.2f + 0.05f},
        {"needle steps span nothing", true, -200, 200, 0.05f + 0.1f, 0.2f + 0.05f},
        {"needle steps span less than nothing", true, -300, 200, 0.05f + 0.1f, 0.2f + 0.05f},
    };
    // Created by the first case that needs it and kept from then on. The case without a device
    // must therefore stay first in the table.
    msgitest::OnThreadPtr<swctest::NPXMoveRecorder> needle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needleDevice) {
            if (!needle) {
                needle = makeOn<swctest::NPXMoveRecorder>(thread, &wire);
            }
            on([&] {
                // The limits of -4.5 and 4.5 mm supply the 9 mm span; the step limits are what
                // varies between the cases.
                NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender().send(
                    PARI::CNullableValue<std::int32_t>(0), c.minSteps, c.maxSteps, -4.5f, 4.5f, 0, 0.0f);
            });
        }
        on([&] {
            EXPECT_NEAR(controller->getRestrictedRangeXTolerance(), c.wantX, 1e-5f);
            EXPECT_NEAR(controller->getRestrictedRangeYTolerance(), c.wantY, 1e-5f);
        });
    }
    needle.reset();
}

TEST_F(SwcSequences, AnEmptyAllowedRangeIsReportedViolatedAtOnceEvenWhileRunningAndStillRequestsTheSnapshot)
{
    machineStarted();
    on([&] {
        // The stretch-factor report carries out what is pending: the request below is a new one.
        controller->applyStretchFactor(-1, 1.0f);
        // If a release were still pending here, the check after the empty range would pass without
        // the range having requested anything.
        ASSERT_FALSE(controller->getItsCSwcStitchSnapShot()->isReleasePending());
        controller->setRestrictedRangeX(swctest::coreParameter(373, new PARI::CVariant(std::vector<double>{})));
        EXPECT_TRUE(controller->getItsCSwcStitchSnapShot()->isReleasePending());
    });
    EXPECT_EQ(wire.takeAll(), SequenceLines{"item 2 violated"});
    // An empty range has no minimum or maximum to hand on, so the processor's restricted range is
    // left alone.
    EXPECT_TRUE(processor->writes.empty());
}

TEST_F(SwcSequences, TheAllowedRangeBecomesTheRestrictedRangeAroundZero)
{
    on([&] {
        controller->setRestrictedRangeX(
            swctest::coreParameter(373, new PARI::CVariant(std::vector<double>{-4.5, 4.5})));
    });
    // Fatal on purpose: front() on an empty vector is undefined, so the test must end here if
    // nothing was written.
    ASSERT_EQ(processor->writes.size(), 1u);
    const auto& write = processor->writes.front();
    EXPECT_EQ(write.kind, swctest::ScriptedSewingProcessor::Write::eRange);
    EXPECT_EQ(write.parameter->getId(), 162);
    EXPECT_FLOAT_EQ(write.parameter->getMinValue()->getFloat(), -4.5f);
    EXPECT_FLOAT_EQ(write.parameter->getMaxValue()->getFloat(), 4.5f);
    EXPECT_FLOAT_EQ(write.parameter->getValue(PARI::CParameter::eDefaultLayer, false)->getFloat(), 0.0f);
    EXPECT_EQ(write.flags, (std::array<bool, 3>{true, true, true}));
    // The traced width is the distance between the bounds, 4.5 - (-4.5) = 9 mm.
    EXPECT_NE(traces.text().find(" neuer RANGE_X = 9mm"), std::string::npos) << traces.text();
    EXPECT_NE(traces.text().find("SEW_RESTRICTED_RANGE_X = -4.5 / 0 / 4.5"), std::string::npos);
}

TEST_F(SwcSequences, ThePatternIsRotatedOnlyByAnAngleThatDoesNotComeRoundToZero)
{
    struct Case {
        float combination;
        float pattern;
        bool rotated;
    };
    // The two angles are added and compared with zero on the circle: 180 + 180 = 360 comes round
    // to zero, 350 + 20 = 370 leaves 10. A remainder of 0.005 counts as zero from either side, so
    // 359.995 is not a rotation.
    const Case cases[] = {{180, 180, false}, {350, 20, true}, {0.005f, 0, false}, {90, 0, true}, {0, 359.995f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.combination) + " + " + std::to_string(c.pattern));
        processor->setControlLink(swctest::coreParameter(338, new PARI::CVariant(c.combination)));
        processor->setControlLink(swctest::coreParameter(334, new PARI::CVariant(c.pattern)));
        on([&] { EXPECT_EQ(controller->isPatternRotated(), c.rotated); });
    }
}

TEST_F(SwcSequences, LengthControlIsActiveForModesTwoFiveAndSix)
{
    // The loop also covers 0 and values above six, so the neighbours of the active modes are shown
    // to be inactive.
    for (std::int32_t mode = 0; mode <= 8; ++mode) {
        SCOPED_TRACE(mode);
        processor->setControlLink(swctest::coreParameter(82, new PARI::CVariant(mode)));
        on([&] { EXPECT_EQ(controller->isLengthControlModeActive(), mode == 2 || mode == 5 || mode == 6); });
    }
}

TEST_F(SwcSequences, LeavingSinglePatternModeWritesTheMultiPatternMoveOnlyWhenTheProcessorHasIt)
{
    // The processor has no parameter 385 yet, so leaving the mode writes nothing. The call to the
    // processor is made all the same and appears first in the list at the end.
    on([&] { controller->exitSinglePatternMode(); });
    EXPECT_TRUE(processor->writes.empty());
    processor->setControlLink(swctest::coreParameter(385, new PARI::CVariant(true)));
    on([&] {
        controller->enterSinglePatternMode();
        EXPECT_TRUE(controller->isSinglePatternMode());
    });
    EXPECT_TRUE(processor->writes.empty()) << "entering writes nothing";
    on([&] {
        controller->exitSinglePatternMode();
        EXPECT_FALSE(controller->isSinglePatternMode());
    });
    ASSERT_EQ(processor->writes.size(), 1u);
    const auto& write = processor->writes.front();
    EXPECT_EQ(write.parameter->getId(), 385);
    // The false value is put in the temporary layer, not the default one.
    EXPECT_FALSE(write.parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool());
    EXPECT_EQ(write.layer, 2);
    // Three mode calls for leave, enter, leave: the processor is told even by the first leave,
    // which starts outside single-pattern mode, and whether or not it has parameter 385.
    EXPECT_EQ(processorCalls({"enterSingleMode", "enterCombiMode"}),
              (SequenceLines{"enterCombiMode", "enterSingleMode", "enterCombiMode"}));
}

TEST_F(SwcSequences, EachStopInSinglePatternModeReturnsTheStitchManagerToEditing)
{
    on([&] { controller->enterSinglePatternMode(); });
    machineStarted();
    EXPECT_EQ(processorCalls({"setMachineRunning"}), SequenceLines{"setMachineRunning 1"});
    // Nothing in the test enters editing after the start, so the state checked at the end comes
    // from the stop.
    machineStopped();
    EXPECT_EQ(processorCalls({"setMachineRunning"}), SequenceLines{"setMachineRunning 0"});
    on([&] { EXPECT_TRUE(stitchManager->isEditing()); });
}

TEST_F(SwcSequences, AStopCommandWithFadingOnlyAndNoFadingFlagChangesNothingAndIsReleased)
{
    USPI::DualLayeredCommandPtr command = USP::CUspDualLayeredCommand::create(1, 0.0, 0.0, 0.0, 0.0);
    ASSERT_FALSE(command.isNull());
    on([&] {
        // The command is taken by reference and the caller's pointer is null afterwards. Code that
        // still needs the command after this call has to hold its own reference.
        controller->handleStopCommand(command, true);
        EXPECT_TRUE(command.isNull());
        USPI::DualLayeredCommandPtr empty;
        // An empty command is accepted as well; the step expects no more than that the call
        // returns.
        controller->handleStopCommand(empty, false);
    });
}

TEST_F(SwcSequences, TheElementPointerIndexIsPublishedWhenItChangesAndWhileItIsEnabled)
{
    // The snapshot restates the indices first: with no stitches in it the action is held to 1.
    processor->position = {1, 2, 3};
    on([&] { controller->publishElementPointerIndex(); });
    EXPECT_EQ(wireAfterTick(), SequenceLines{"575=1,2,1"});
    // The same index again: the last delivered one equals it.
    on([&] { controller->publishElementPointerIndex(); });
    EXPECT_EQ(wireAfterTick(), SequenceLines{});
    // Switched off: a new index stays unpublished.
    deliver(swctest::coreParameter(592, new PARI::CVariant(false)));
    // The index differs from the last published one, so the silence that follows is due to the
    // switch and not to an unchanged value.
    processor->position = {1, 3, 4};
    on([&] { controller->publishElementPointerIndex(); });
    EXPECT_EQ(wireAfterTick(), SequenceLines{});
    deliver(swctest::coreParameter(592, new PARI::CVariant(true)));
    // Deselected, the pattern counts from its first segment and action; publishing happens on the
    // way in.
    processor->position = {4, 2, 2};
    // No explicit publish call is made here: removing the pattern deselects it, and that alone
    // puts the index on the wire. Segment 2 and action 2 of the processor's position go out as 0
    // and 0.
    on([&] { stitchManager->removePatternFromCombination(0, controller.get()); });
    on([&] { EXPECT_TRUE(stitchManager->isDeselected()); });
    EXPECT_EQ(wireAfterTick(), SequenceLines{"575=4,0,0"});
    // No current element: nothing.
    processor->position = {-1, -1, -1};
    on([&] { controller->publishElementPointerIndex(); });
    EXPECT_EQ(wireAfterTick(), SequenceLines{});
}

TEST_F(SwcSequences, SidewayMotionIsPublishedFromRotationOrTheElementWhileTheMachineStands)
{
    struct Case {
        const char* name;
        float angle;
        bool running;
        std::int32_t sideway; // -1: the element has none
        SequenceLines want;
    };
    // Rotation wins: at 90 degrees true is published standing or running. Without rotation a
    // running machine publishes nothing, and a standing one publishes false unless the element's
    // own value is true. The first two cases both expect false, so a repeated value is not held
    // back here.
    const Case cases[] = {
        {"standing, none", 0, false, -1, {"120=false"}},
        {"standing, element false", 0, false, 0, {"120=false"}},
        {"standing, element true", 0, false, 1, {}},
        {"rotated", 90, false, -1, {"120=true"}},
        {"running", 0, true, -1, {}},
        {"running rotated", 90, true, -1, {"120=true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A sideway value left over from the previous case would otherwise answer for an element
        // that is meant to have none.
        processor->controlLinks.clear();
        processor->setControlLink(swctest::coreParameter(334, new PARI::CVariant(c.angle)));
        if (c.sideway >= 0) {
            processor->setControlLink(swctest::coreParameter(120, new PARI::CVariant(c.sideway == 1)));
        }
        if (c.running) {
            machineStarted();
        }
        on([&] { controller->updateSidewayMotion(false); });
        EXPECT_EQ(wireAfterTick(), c.want);
        if (c.running) {
            machineStopped();
        }
    }
    // A forced sideway motion publishes nothing.
    processor->sidewayMotionRequired = true;
    // Taken from the rotated case above: 90 degrees would publish true, so the silence can be put
    // down to the forced motion.
    processor->setControlLink(swctest::coreParameter(334, new PARI::CVariant(90.0f)));
    on([&] { controller->updateSidewayMotion(false); });
    EXPECT_EQ(wireAfterTick(), SequenceLines{});
}

TEST_F(SwcSequences, TheThreadTensionIsPublishedFromTheElementOrTheAxisWhenTheStrategyIsShown)
{
    // With neither an element value nor the shown strategy there is nothing to publish, and the
    // result says so.
    on([&] { EXPECT_FALSE(controller->publishThreadTension()); });
    processor->setControlLink(swctest::makeParameter(14, 5.0f, 0.0f, 9.0f));
    on([&] { EXPECT_TRUE(controller->publishThreadTension()); });
    EXPECT_EQ(wireAfterTick(), SequenceLines{"14=5"});

    // Shown strategy without a TEMP value: the axis's value replaces the default.
    deliver(swctest::coreParameter(418, new PARI::CVariant(true)));
    float axisValue = -1.0f;
    on([&] {
        // The axis is read in the same step on the controller's thread as the publication, so both
        // see the same value.
        SWC::CSwcAxisServer::getInstance()->getAxisThreadTension()->getValue(axisValue);
        EXPECT_TRUE(controller->publishThreadTension());
    });
    EXPECT_EQ(wireAfterTick(), SequenceLines{"14=" + swctest::number(axisValue)});
}

TEST_F(SwcSequences, ANarrowerStrokeThanThePatternWidthIsWidenedUnlessTheRealStrokeIsUsed)
{
    processor->maxDifferenceAnswer = true;
    // The stroke is 2 and the pattern reaches from -1.5 to 1.5, a width of 3. As 2 is less than 3
    // the stroke is widened, and both numbers appear in the trace that serves as evidence below.
    processor->maxDifference = {2.0f, -1.5f, 1.5f, 0, 0, 0, 0, 0};
    const std::string widened = "Pattern mit kleinerem StichbreitenHub ( 2 )  als Breite ( 3 )  element";
    on([&] { controller->notifyMaxDifferenceCoords(false); });
    EXPECT_NE(traces.take().find(widened), std::string::npos);

    // A stroke change in single-pattern mode runs it; a small one, or one outside it, does not.
    struct Case {
        bool single;
        double delta;
        bool runs;
    };
    // The size of the change decides, not its sign: 0.2 and -0.2 both run it, while 0.05 is too
    // small. Outside single-pattern mode even 0.5 has no effect.
    for (const Case& c :
         {Case{true, 0.2, true}, Case{true, -0.2, true}, Case{true, 0.05, false}, Case{false, 0.5, false}}) {
        SCOPED_TRACE(std::to_string(c.single) + " " + std::to_string(c.delta));
        on([&] {
            if (c.single) {
                controller->enterSinglePatternMode();
            } else {
                controller->exitSinglePatternMode();
            }
        });
        // Emptied after the mode switch, so that a message from switching is not mistaken for one
        // from the stroke change.
        traces.take();
        on([&] { controller->checkStrokeChange(&c.delta); });
        EXPECT_EQ(traces.take().find(widened) != std::string::npos, c.runs);
    }

    // The value carries a trailing blank and must still count as switched on.
    configure({{"UseRealAbsXMaxStroke", "1 "}});
    on([&] { controller->notifyMaxDifferenceCoords(false); });
    // A shorter piece of the message is searched for than above, so the check also fails if it
    // appears with other numbers.
    EXPECT_EQ(traces.take().find("StichbreitenHub"), std::string::npos);
}

} // namespace
