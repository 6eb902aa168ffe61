// The dual-layer sewing worker and the distributor services it hands on to: update requests
// queued once while pending, the latest tie-up release request winning, the
// needle-bar clutch's forced declutching, the traversing range of the feed X (centred when the
// pattern is turned, moves sideways or is balanced), the normalised limits, the hand-overs to the
// processor and the replays of the current command, and a start whose distributor is refused. On
// the controller's framework thread with the scripted processor.
#include "sewing_controller/SWC/road/CSwcCoordDistributor.h"
#include "sewing_controller/SWC/road/CSwcSewingWorkerDualLayerCoords.h"
#include "sewing_controller/SWC/tests/SwcCoreTestSupport.h"

#include "drives/UFYI/CMsgUFYSetMaxTraversingRangeMm.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/testsupport/TraceCapture.h"
#include "sewing_controller/SWC/road/CSwcClockGenerator.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using WorkerLines = std::vector<std::string>;

// "UFY range <lower> <upper> <stroke>" for each range the upper feed is given.
class WorkerUFYRangeRecorder : public UFYI::CMsgUFYSetMaxTraversingRangeMm::CMsgUFYSetMaxTraversingRangeMmReceiver {
public:
    // The wire is borrowed: the recorder must be gone before the fixture that owns the wire is
    // torn down.
    explicit WorkerUFYRangeRecorder(swctest::Wire* wire) : m_wire(wire) {}
    void onMsgUFYSetMaxTraversingRangeMm(UFYI::CMsgUFYSetMaxTraversingRangeMm* message) override
    {
        float lower = 0.0f;
        float upper = 0.0f;
        message->getMaxTraversingRangeMm(lower, upper);
        // The fixed prefix is what take("UFY range") filters on, and the stroke comes last, so the
        // expected strings in the tables depend on this layout.
        m_wire->add("UFY range " + swctest::number(lower) + " " + swctest::number(upper) + " " +
                    swctest::number(message->getMaxStroke()));
    }

private:
    swctest::Wire* m_wire;
};

// Fixture with a built and started controller. The worker and its distributor are borrowed from
// the controller and not released here, so they are valid only between SetUp and TearDown. The
// recorders are optional; a test attaches those whose axis it wants present.
class SwcSewingWorker : public swctest::SwcCoreTest {
protected:
    void SetUp() override
    {
        swctest::SwcCoreTest::SetUp();
        ASSERT_TRUE(build());
        // The cast gives null if the controller was built with another kind of worker. The
        // assertion after it then ends SetUp before the distributor is fetched through that
        // pointer.
        on([&] { worker = dynamic_cast<SWC::CSwcSewingWorkerDualLayerCoords*>(controller->getItsCSwcSewingWorker()); });
        ASSERT_NE(worker, nullptr);
        distributor = worker->getItsCSwcCoordDistributor();
        // Building and starting the controller already writes to the wire. Emptying it here lets
        // the first take() of a test see only what the test itself caused.
        wire.takeAll();
    }
    // The recorders write to the wire and were made on the controller's thread, both of which
    // belong to the base fixture. They therefore go first, and the base is torn down last.
    void TearDown() override
    {
        declutch.reset();
        clutch.reset();
        ffxRange.reset();
        ffxFeed.reset();
        swctest::SwcCoreTest::TearDown();
    }
    // Not part of SetUp, because the presence of a clutch changes what the worker does: one test
    // needs the worker without a clutch before it attaches one.
    void attachClutch()
    {
        clutch = makeOn<swctest::NBCClutchRecorder>(thread, &wire);
        declutch = makeOn<swctest::NBCDeclutchRecorder>(thread, &wire);
    }
    // Lines of the wire that begin with the prefix.
    WorkerLines take(const std::string& prefix)
    {
        WorkerLines kept;
        // takeAll() empties the wire, so lines with another prefix are lost as well. Two kinds of
        // line from the same action cannot be fetched with two calls of take().
        for (const std::string& line : wire.takeAll()) {
            // Searching backwards from position 0 can only match at the start of the line, which
            // makes this a plain "starts with" test.
            if (line.rfind(prefix, 0) == 0) {
                kept.push_back(line);
            }
        }
        return kept;
    }

    SWC::CSwcSewingWorkerDualLayerCoords* worker = nullptr;
    SWC::CSwcCoordDistributor* distributor = nullptr;
    msgitest::OnThreadPtr<swctest::NBCClutchRecorder> clutch;
    msgitest::OnThreadPtr<swctest::NBCDeclutchRecorder> declutch;
    msgitest::OnThreadPtr<swctest::FFXFeedRecorder> ffxFeed;
    msgitest::OnThreadPtr<swctest::FFXRangeRecorder> ffxRange;
};

// A request repeated while one of its kind waits is dropped with its position hint: the first
// one's hint is handled. A burst of updates (a new combination's parameters) queues one event.
TEST_F(SwcSewingWorker, AnUpdateRequestIsQueuedOnlyWhileNoneOfItsKindIsPending)
{
    processor->hasCombination = true;
    processor->position = {0, 0, 0};
    // All four requests are made in one block on the framework thread. The thread is busy until
    // the block returns, so no event is handled in between and the pools can be counted while the
    // requests still wait.
    on([&] {
        worker->doUpdateCurrentStitch(5, false);
        worker->doUpdateCurrentStitch(6, false);
        EXPECT_EQ(SWC::evSwcUpdateCurrentStitch::getPool().getUsedCount(), 1u);
        // The immediate update is an event type of its own with its own pool, so the waiting
        // ordinary update does not hold it back: 5 and 7 are both handled, while 6 and 8 are
        // dropped.
        worker->doUpdateCurrentStitch(7, true);
        worker->doUpdateCurrentStitch(8, true);
        EXPECT_EQ(SWC::evSwcUpdateCurrentStitchImmediately::getPool().getUsedCount(), 1u);
    });
    EXPECT_EQ(processor->boundaryHints, (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ(SWC::evSwcUpdateCurrentStitch::getPool().getUsedCount(), 0u);
    EXPECT_EQ(SWC::evSwcUpdateCurrentStitchImmediately::getPool().getUsedCount(), 0u);
    on([&] {
        // The block before has been handled by now, so the pending mark must be clear again. A
        // mark left standing would suppress this request and every later one.
        worker->doUpdateCurrentStitch(9, false);
        EXPECT_EQ(SWC::evSwcUpdateCurrentStitch::getPool().getUsedCount(), 1u) << "queued again once handled";
    });
}

// The rows run on one worker and build on each other, so their order matters. The second row is
// silent because the first already forced the declutching, and the fourth sends "on" again only
// because the third withdrew the force.
TEST_F(SwcSewingWorker, ForcedDeclutchingActsOnlyOnAChangeAndKeepsThePatternsDemand)
{
    attachClutch();
    struct Case {
        const char* name;
        bool demanded;
        bool forced;
        WorkerLines want;
    };
    const Case cases[] = {
        {"forced", false, true, {"NBC declutch on"}},
        {"forced again", false, true, {}},
        {"released while the pattern demands it", true, false, {}},
        {"forced while demanded", true, true, {"NBC declutch on"}},
        {"released without demand", false, false, {"NBC declutch off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the request, since the demand decides what a release does: with it the clutch
        // stays declutched and nothing is sent, without it "off" goes out.
        processor->needleBarClutchRequired = c.demanded;
        on([&] {
            worker->setDeclutchForced(c.forced);
            // The distributor's flag follows the request in each row, also in the rows where no
            // message is sent. A silent row therefore does not mean that the request was ignored.
            EXPECT_EQ(distributor->isDeclutchForced(), c.forced);
        });
        EXPECT_EQ(take("NBC declutch"), c.want);
    }
}

// Both halves make the same call, so only the attached clutch can account for the difference. The
// half without a clutch comes first, because a move flag already set would spoil its check.
TEST_F(SwcSewingWorker, TheClutchStateMarksTheNextFeedWindowAsAMoveOnlyWithAClutch)
{
    on([&] {
        worker->setNeedleBarClutchState(true);
        EXPECT_FALSE(distributor->isMoveFlagSet()) << "no clutch axis";
    });
    attachClutch();
    on([&] {
        worker->setNeedleBarClutchState(true);
        EXPECT_TRUE(distributor->isMoveFlagSet());
    });
}

TEST_F(SwcSewingWorker, TheFeedXRangeIsCentredWhenThePatternIsTurnedMovesSidewaysOrIsBalanced)
{
    ffxFeed = makeOn<swctest::FFXFeedRecorder>(thread, &wire);
    ffxRange = makeOn<swctest::FFXRangeRecorder>(thread, &wire);
    on([] {
        FFXI::CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedSender().send(
            PARI::CNullableValue<std::int32_t>(0), -200, 200, -2.0f, 2.0f, 0, 0.0f);
    });
    struct Case {
        const char* name;
        float combinationAngle, patternAngle, balanceX;
        bool sideways;
        const char* want;
    };
    // The two angles are added and full turns are taken off. 180 + 180 = 360 leaves 0 and counts
    // as straight, while 350 + 20 = 370 leaves 10 and counts as turned.
    const Case cases[] = {
        {"straight", 0, 0, 0, false, "FFX range -0.5 0.75 1"},
        {"turned by 90", 90, 0, 0, false, "FFX range -2 2 2"},
        {"turned round to 360", 180, 180, 0, false, "FFX range -0.5 0.75 1"},
        {"turned round to 370", 350, 20, 0, false, "FFX range -2 2 2"},
        {"sideways", 0, 0, 0, true, "FFX range -2 2 2"},
        {"balanced", 0, 0, 1, false, "FFX range -2 2 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round sets all three links and the sideways flag, zeros included, so no row
        // inherits an angle or a balance from the row before it.
        processor->setControlLink(swctest::coreParameter(338, new PARI::CVariant(c.combinationAngle)));
        processor->setControlLink(swctest::coreParameter(334, new PARI::CVariant(c.patternAngle)));
        processor->setControlLink(swctest::coreParameter(12, new PARI::CVariant(c.balanceX)));
        processor->sidewayMotionRequired = c.sideways;
        // The same values go in every round, so a different range can only come from the links or
        // the flag. The bounds -0.5 and 0.75 come out unchanged in the straight rows and are
        // replaced in the centred ones.
        const float values[12] = {1, -1, 1, 0, 0, 0, 1, -0.5f, 0.75f, 3, -2, 2};
        on([&] { worker->setMaxDifferenceCoords(values, true); });
        // The comparison is with a list of exactly one line, so a range that is sent twice, or not
        // at all, fails as well as a wrong one.
        EXPECT_EQ(take("FFX range"), WorkerLines{c.want});
    }
}

// The upper feed's range is the feed Y range widened by the upper-feed balance b on each side (a
// bound of 0 counts as positive), each bound kept within the upper feed's own limits.
TEST_F(SwcSewingWorker, TheUpperFeedRangeIsTheFeedRangeWidenedByItsBalanceWithinItsLimits)
{
    configure({{"BalanceYResolution", "1.000000e-002"}}); // b = SEW_BALANCE_UPPER_Y
    auto feed = makeOn<swctest::UFYFeedRecorder>(thread, &wire);
    auto range = makeOn<WorkerUFYRangeRecorder>(thread, &wire);
    on([] {
        // The limits -5 and 5 announced here are the ones that the last row of the table runs
        // into.
        UFYI::CMsgUFYWorkFeedStateChanged::CMsgUFYWorkFeedStateChangedSender().send(
            PARI::CNullableValue<std::int32_t>(0), PARI::CNullableValue<double>(0.0), -100, 100, -5.0f, 5.0f, 0, 0.0f);
    });
    struct Case {
        const char* name;
        float balance, lower, upper;
        const char* want;
    };
    // With a balance of 0.5 the range -2 to 2 becomes -2.5 to 2.5, and a lower bound of 0 moves up
    // to 0.5. In the last row -4.8 - 0.5 = -5.3 and 4.8 + 0.5 = 5.3 are cut to -5 and 5. The
    // stroke of 3 is never widened.
    const Case cases[] = {
        {"no balance", 0.0f, -2.0f, 2.0f, "UFY range -2 2 3"},
        {"balanced", 0.5f, -2.0f, 2.0f, "UFY range -2.5 2.5 3"},
        {"a lower bound of 0", 0.5f, 0.0f, 2.0f, "UFY range 0.5 2.5 3"},
        {"kept within the limits", 0.5f, -4.8f, 4.8f, "UFY range -5 5 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor->setControlLink(swctest::coreParameter(408, new PARI::CVariant(c.balance)));
        // Only the last two entries vary, the feed Y bounds; the 3 before them is the stroke that
        // ends each expected line.
        const float values[12] = {1, -1, 1, 0, 0, 0, 1, -0.5f, 0.5f, 3, c.lower, c.upper};
        on([&] { worker->setMaxDifferenceCoords(values, true); });
        EXPECT_EQ(take("UFY range"), WorkerLines{c.want});
    }
    range.reset();
    feed.reset();
}

// The arguments are changed in place. The first pair of each type is made negative and the second
// positive, then each pair is sorted: 2 and -5 become -2 and -5, hence -5, -2; -7 and 1 become 7
// and 1, hence 1, 7.
TEST_F(SwcSewingWorker, NormalisedLimitsHaveTheirSignsAndAscendingPairs)
{
    float a = 2, b = -5, c = -1, d = 3;
    std::int32_t i = 4, j = -6, k = -7, l = 1;
    worker->normalizeLimits(a, b, c, d, i, j, k, l);
    EXPECT_EQ((std::vector<float>{a, b, c, d}), (std::vector<float>{-5, -2, 1, 3}));
    EXPECT_EQ((std::vector<std::int32_t>{i, j, k, l}), (std::vector<std::int32_t>{-6, -4, 1, 7}));
}

// The processor's calls of the hand-over names, in order; the rest of what the controller asks is
// left out.
WorkerLines handOverCalls(swctest::ScriptedSewingProcessor& processor)
{
    static const std::set<std::string> names = {"notifyBehaviour",
                                                "signal",
                                                "updateState",
                                                "updateValue",
                                                "notifyCommand",
                                                "releaseDedicatedTieUpStitches",
                                                "reprocessCommand",
                                                "processDualLayeredCommand",
                                                "processNextCommand",
                                                "restartSegment",
                                                "setBackSteppingHistorySize"};
    WorkerLines kept;
    // takeCalls() empties the processor's record, so each use of this function covers only the
    // calls since the one before.
    for (const std::string& call : processor.takeCalls()) {
        // The name ends at the first space. A call without arguments has none, and substr() then
        // takes the whole string, so both forms are looked up alike.
        if (names.count(call.substr(0, call.find(' '))) != 0) {
            kept.push_back(call);
        }
    }
    return kept;
}

TEST_F(SwcSewingWorker, EachHandOverReachesTheProcessorUnderItsNameAndNothingElse)
{
    const PARI::ParameterConstPtr tieUp = swctest::coreParameter(394, new PARI::CVariant(std::int32_t{2}));
    struct Case {
        const char* name;
        std::function<void()> act;
        WorkerLines want;
    };
    const Case cases[] = {
        {"notifyProcessor", [&] { worker->notifyProcessor(); }, {"notifyBehaviour"}},
        {"doSignalProcessor", [&] { worker->doSignalProcessor(); }, {"signal"}},
        {"updateProcessorState", [&] { worker->updateProcessorState(); }, {"updateState"}},
        {"updateProcessorValue", [&] { worker->updateProcessorValue(true); }, {"updateValue 1"}},
        {"setTieUpStrategy", [&] { worker->setTieUpStrategy(tieUp); }, {"notifyCommand"}},
        // No restart is pending, so the processor prepares; the history has the configured 100.
        {"handleRestartSegment",
         [&] { worker->handleRestartSegment(3); },
         {"restartSegment 3 1", "setBackSteppingHistorySize 100"}},
        {"processNextCommand", [&] { worker->processNextCommand(); }, {"processNextCommand", "updateValue 0"}},
        {"resetTieUpStitches", [&] { worker->resetTieUpStitches(); }, {"updateValue 0"}},
        {"reprocessCurrentCommand", [&] { worker->reprocessCurrentCommand(); }, {"reprocessCommand"}},
        // The scripted processor has no tie-up correction: nothing to adopt, nothing handed over.
        {"adoptProcessorCoords", [&] { EXPECT_FALSE(worker->adoptProcessorCoords()); }, {}},
    };
    // The start of the controller has already left calls and one empty tie-up strategy behind.
    // Without clearing both, the first row would see foreign calls and the count after the loop
    // would be 2.
    processor->takeCalls();
    processor->tieUpTypes.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        on(c.act);
        EXPECT_EQ(handOverCalls(*processor), c.want);
    }
    ASSERT_EQ(processor->tieUpTypes.size(), 1u);
    // The same pointer is expected: the processor receives the very parameter that was passed in,
    // not a copy of it. No other row of the table hands over a strategy.
    EXPECT_EQ(processor->tieUpTypes[0].get(), tieUp.get());
}

TEST_F(SwcSewingWorker, TheStartHandsTheProcessorAnEmptyTieUpStrategyOnce)
{
    // The fixture started the controller, and with it the distributor.
    ASSERT_EQ(processor->tieUpTypes.size(), 1u);
    EXPECT_TRUE(processor->tieUpTypes[0].isNull());
}

TEST_F(SwcSewingWorker, AReplayCarriesTheStoredNeedlePositionToAThousandthAndLeavesTheCurrentCommand)
{
    on([&] {
        distributor->setCurrentCommand(USP::CUspDualLayeredCommand::create(10, 0.5, 0.5, 2.5, 0.3));
        // The stored position 1.23456 is rounded to three decimals and appears in the replay as
        // 1.235, in the nominal needle position only.
        distributor->setStoredNeedlePositionX(1.23456f);
        worker->reprocessCurrentCommand();
    });
    ASSERT_EQ(processor->handedCommands.size(), 1u);
    const USPI::DualLayeredCommandPtr replay = processor->handedCommands[0];
    ASSERT_FALSE(replay.isNull());
    EXPECT_DOUBLE_EQ(replay->getNominalNeedleX(), 1.235);
    EXPECT_DOUBLE_EQ(replay->getNeedleX(), 0.5) << "only the copy of the needle position is replaced";
    EXPECT_DOUBLE_EQ(replay->getFabricFeedY(), 2.5);
    on([&] {
        const USPI::DualLayeredCommandPtr current = distributor->getCurrentCommand();
        // The replay must be a separate object. If the stored position were written into the
        // current command itself, its nominal needle position would no longer read 0.5 here.
        EXPECT_NE(current.get(), replay.get());
        EXPECT_DOUBLE_EQ(current->getNominalNeedleX(), 0.5);
        // KVD_TIE_UP_STITCHES = 0 waits for the next resetTieUpStitches.
        ASSERT_FALSE(distributor->getSetAsideParameter().isNull());
        EXPECT_EQ(distributor->getSetAsideParameter()->getId(), 394);
    });
}

TEST_F(SwcSewingWorker, SecuringOnDemandMovesTheNeedleToTheReplayOnlyOnceTheNeedleWindowIsDone)
{
    auto npx = makeOn<swctest::NPXMoveRecorder>(thread, &wire);
    struct Case {
        const char* name;
        bool needleWindowDone;
        bool running;
        double firstNeedle;
        bool sameCommandTwice;
        std::size_t npxMoves;
    };
    // The second row puts the distributor past its needle window and nothing takes that back, so
    // the row that needs the state before it has to run first.
    const Case cases[] = {
        {"before the needle window", false, true, 0.5, true, 0},
        {"after the needle window", true, false, 1.235, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        on([&] {
            // The window is entered before the command and the stored position are set, so that
            // the fetch and the restart it causes come before the state which the replay is to
            // use.
            if (c.needleWindowDone) {
                distributor->notifyEnterRelativeCoordsWindow();
            }
            distributor->setCurrentCommand(USP::CUspDualLayeredCommand::create(10, 0.5, 0.5, 2.5, 0.3));
            distributor->setStoredNeedlePositionX(1.23456f);
        });
        // The needle window's fetch finds no command in the scripted processor and restarts the
        // combination, whose reset of the securing stitches hands commands over of its own: only
        // the hand-overs of the replay below count.
        processor->handedCommands.clear();
        // A needle move sent while the window was entered would otherwise be counted among the
        // moves of the replay.
        wire.takeAll();
        on([&] { worker->processDualLayeredCommand(c.running, 7); });
        ASSERT_EQ(processor->handedCommands.size(), 2u);
        const USPI::DualLayeredCommandPtr first = processor->handedCommands[0];
        const USPI::DualLayeredCommandPtr second = processor->handedCommands[1];
        ASSERT_FALSE(first.isNull());
        ASSERT_FALSE(second.isNull());
        EXPECT_DOUBLE_EQ(first->getNominalNeedleX(), 1.235);
        EXPECT_DOUBLE_EQ(first->getNeedleX(), c.firstNeedle);
        EXPECT_EQ(first->getBreakAtEnd(), c.running ? 1 : 0) << "the flag travels as the break-at-end value";
        // Before the needle window one and the same replay is handed over twice. After it the
        // first hand-over also has its needle moved to 1.235, and the second is another object
        // that still has the nominal 0.5.
        EXPECT_EQ(first.get() == second.get(), c.sameCommandTwice);
        if (!c.sameCommandTwice) {
            EXPECT_DOUBLE_EQ(second->getNominalNeedleX(), 0.5) << "the current command unchanged";
            EXPECT_EQ(second->getBreakAtEnd(), 0);
        }
        // The set-point itself is clamped to the axis's value bounds, which this fixture leaves at 0.
        EXPECT_EQ(take("NPX move").size(), c.npxMoves);
    }
    npx.reset();
}

TEST_F(SwcSewingWorker, ReleasingTieUpStitchesHandsTheProcessorACopyOfTheCurrentCommand)
{
    on([&] { distributor->setCurrentCommand(USP::CUspDualLayeredCommand::create(10, -1.0, -1.0, 2.0, 0.0)); });
    processor->takeCalls();
    on([&] { worker->releaseDedicatedTieUpStitches(1); });
    EXPECT_EQ(handOverCalls(*processor), WorkerLines{"releaseDedicatedTieUpStitches 1"});
    ASSERT_EQ(processor->handedCommands.size(), 1u);
    // The addresses differ, so the processor can change what it was handed without touching the
    // distributor's current command. The needle position checked next shows that the content was
    // carried over.
    on([&] { EXPECT_NE(processor->handedCommands[0].get(), distributor->getCurrentCommand().get()); });
    EXPECT_DOUBLE_EQ(processor->handedCommands[0]->getNeedleX(), -1.0);
}

// A release withdrawn before the distributor took it releases nothing: the latest request wins.
TEST_F(SwcSewingWorker, TheLatestTieUpReleaseRequestWins)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> requests;
        WorkerLines handed;
    };
    // Each row is a burst that ends in exactly one hand-over, however many requests it holds. A
    // withdrawal is not silent: for 1, 0 the processor still receives the 0.
    const Case cases[] = {
        {"released", {1}, {"releaseDedicatedTieUpStitches 1"}},
        {"withdrawn", {1, 0}, {"releaseDedicatedTieUpStitches 0"}},
        {"withdrawn and released again", {1, 0, 1}, {"releaseDedicatedTieUpStitches 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        processor->takeCalls();
        // All requests of a row are made in one block, so the distributor cannot take the first
        // before the last has been made.
        on([&] {
            for (const std::int32_t request : c.requests) {
                worker->releaseDedicatedTieUpStitches(request);
            }
        });
        EXPECT_EQ(handOverCalls(*processor), c.handed);
    }
}

// A fixture of its own, because SwcSewingWorker starts the controller in SetUp, while this test
// has to spoil the distributor before the worker is started.
class SwcSewingWorkerStart : public swctest::SwcCoreTest {};

TEST_F(SwcSewingWorkerStart, TheClockGeneratorStartsEvenWhenTheDistributorIsRefusedAndTheAnswerIsFalse)
{
    ASSERT_TRUE(build(false));
    // The capture has to exist before the start is tried, since the text checked at the end is
    // written during that call.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    on([&] {
        auto* worker = dynamic_cast<SWC::CSwcSewingWorkerDualLayerCoords*>(controller->getItsCSwcSewingWorker());
        // A failed ASSERT leaves only this lambda, not the test, so the check of the captured text
        // still runs afterwards.
        ASSERT_NE(worker, nullptr);
        SWC::CSwcCoordDistributor* distributor = worker->getItsCSwcCoordDistributor();
        // A distributor that has reached its end: the framework refuses to start it.
        distributor->setDeleteOnTerminate(false);
        distributor->setReachedTerminate();
        // The worker reports the refusal of its distributor through the return value, yet it does
        // not stop there: the clock generator is running all the same.
        EXPECT_FALSE(worker->doStartBehavior());
        EXPECT_TRUE(worker->getItsCSwcClockGenerator()->isBehaviorStarted());
    });
    EXPECT_NE(capture.text().find(" CSwcCoordDistributor::startBehavior() failed !!!"), std::string::npos)
        << capture.text();
}

} // namespace
