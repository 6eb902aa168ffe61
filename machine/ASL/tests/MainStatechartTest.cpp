// The stitch regulator's main statechart as its manager drives it, against a scripted foot on the
// manual tick: polling for the foot (every poll-timer transition: a running timer started again
// would stop the program), the foot's initialisation and availability reports, the sewing orders,
// the firmware update in and outside the update sub-mode with the mended refusal and remove-foot
// answers, termination, and the message-box messages it exchanges with the UI.
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CDownload.h"
#include "machine/ASL/CUpdateTable.h"
#include "machine/ASL/CZrlVersionElement.h"
#include "machine/ASL/tests/RegulatorSubsystemSupport.h"
#include "machine/ASLI/CMsgASLSetStitchLength.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zrltest::RegulatorSubsystem;
using State = ASL::CASL::State;
using Frames = std::vector<std::string>;

constexpr std::int32_t kSewing = 0;
constexpr std::int32_t kService = 2;
constexpr std::int32_t kProductionTest = 4;

class MainStatechart : public RegulatorSubsystem {
protected:
    // A prepared mode change, then the entry of the new mode.
    void changeMode(std::int32_t runMode, std::int32_t subMode)
    {
        step([&] { manager.doPrepareModeChange(steps.token()); });
        enterMode(runMode, subMode);
    }
    // The update table names a newer application for the scripted foot's bootloader and hardware.
    void offerNewerApplication()
    {
        on([&] {
            casl->getDownload().getUpdateTable().addVersion(new ASL::CZrlVersionElement("00.30", "00.27", "00.34"));
        });
    }
    void withdrawNewerApplication()
    {
        on([&] { casl->getDownload().getUpdateTable().clearVersions(); });
    }
    // The stitch length that the sewing controller's regulator axis sends before a run.
    void setStitchLength(std::uint32_t micrometres)
    {
        ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthSender lengths;
        onDrive([&] { lengths.send(micrometres); });
    }
    // The versions the initialisation reads before it asks the update table.
    void scriptVersions() { foot.script({"E0033", "B0027", "H0030"}); }
};

TEST_F(MainStatechart, TheMessageBoxMessagesAreMadeByNameFromTheirScriptForm)
{
    UICI::CMsgUICMessageBoxShow::registerClass();
    UICI::CMsgUICMessageBoxResult::registerClass();
    cmditest::expectMessageForms({
        {"CMsgUICMessageBoxShow", "<BoxType>3</BoxType><Text>MsgZrlFootUpdateFailed</Text>",
         "CMsgUICMessageBoxShow BoxType=3 Text=\"MsgZrlFootUpdateFailed\""},
        {"CMsgUICMessageBoxResult", "<BoxId>4711</BoxId><Result>1</Result>",
         "CMsgUICMessageBoxResult BoxId=4711 Result=1"},
        {"CMsgUICMessageBoxResult", "<BoxId>4711</BoxId>", nullptr},
    });
}

TEST_F(MainStatechart, WithoutAFootThePortIsPolledEverySecondAndTheFootReportedMissingOnce)
{
    EXPECT_EQ(state(), State::waitStart);
    sew(1);
    EXPECT_TRUE(sewResults().empty()) << "before the calibration a start order gets no answer";
    EXPECT_TRUE(foot.takeFrames().empty());

    calibrate();
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);
    EXPECT_EQ(foot.takeFrames(), Frames{"J"});
    advance(400);
    EXPECT_EQ(foot.takeFrames(), (Frames{"J", "J"})) << "asked three times, then the time-out";
    EXPECT_EQ(installedNotices(), std::vector<bool>{false}) << "the first report publishes even the initial false";

    advance(1000);
    EXPECT_EQ(foot.takeFrames(), (Frames{"J", "J", "J"}));
    EXPECT_EQ(installedNotices(), std::vector<bool>{false}) << "no change, no notice";
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);

    // Without a foot a start is refused at once, and every request shows the check-foot box.
    const std::int32_t order = sew(2);
    EXPECT_EQ(sewResults(), std::vector<std::int32_t>{order});
    enterMode(kSewing, 6);
    changeMode(kService, 47);
    EXPECT_EQ(boxes(), (std::vector<std::string>(3, "1 MsgCheckZrlFoot")));
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_TRUE(traced("Display Message CheckFoot"));
}

TEST_F(MainStatechart, AnAttachedFootIsInitialisedPublishedAndPolledEvery200ms)
{
    foot.script({"a"});
    scriptInitialisation();
    scriptServiceInformation();
    calibrate();
    EXPECT_EQ(state(), State::gettingInfo) << "the service information pauses";
    EXPECT_EQ(pollPeriod(), 0u);
    const std::int32_t early = sew(1);
    EXPECT_EQ(sewResults(), std::vector<std::int32_t>{early}) << "refused while the foot is initialised";
    advance(100);
    EXPECT_EQ(state(), State::idle);
    EXPECT_EQ(pollPeriod(), 200u);
    EXPECT_EQ(foot.takeFrames(),
              (Frames{"J", "E", "B", "H", "J", "K", "K", "K", "Y", "Y", "Y", "B", "E", "H", "C", "N", "D"}));
    EXPECT_EQ(installedNotices(), std::vector<bool>{true});
    const auto ranges = sentOf<ASLI::CMsgASLRange>();
    ASSERT_EQ(ranges.size(), 2u) << "a first report of a present foot sends the range twice";
    EXPECT_EQ(ranges.back()->getStitchLengthMin(), 1000u);
    EXPECT_EQ(ranges.back()->getStitchLengthMax(), 4000u);
    EXPECT_FLOAT_EQ(ranges.back()->getStitchLengthResolution(), kResolutionY);

    // Each answer 'a' returns to idle, which polls again.
    for (int poll = 0; poll < 2; ++poll) {
        foot.script({"a"});
        advance(200);
        EXPECT_EQ(foot.takeFrames(), Frames{"J"});
        EXPECT_EQ(state(), State::idle);
        EXPECT_EQ(pollPeriod(), 200u);
    }

    // The foot removed: the poll goes unanswered, the initialisation fails, the foot is missing.
    advance(200);
    EXPECT_EQ(state(), State::checkingAvailability);
    EXPECT_EQ(pollPeriod(), 0u);
    advance(700);
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);
    EXPECT_EQ(installedNotices(), (std::vector<bool>{true, false}));
    EXPECT_EQ(foot.takeFrames(), (Frames{"J", "J", "J", "E", "E", "E"}));

    // Attached again: found at the next poll.
    foot.script({"a"});
    scriptInitialisation();
    scriptServiceInformation();
    EXPECT_TRUE(advanceUntil(State::idle, 1200));
    EXPECT_EQ(installedNotices(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(sentOf<ASLI::CMsgASLRange>().size(), 3u);
}

TEST_F(MainStatechart, AModeRequestThatFailsStartsTheInitialisationWithoutThePollTimer)
{
    // Three wrong answers: the mode request fails; the initialisation starts and the timer stops.
    foot.script({"x", "x", "x"});
    calibrate();
    EXPECT_EQ(foot.takeFrames(), (Frames{"J", "J", "J", "E"}));
    EXPECT_EQ(state(), State::gettingInfo);
    EXPECT_EQ(pollPeriod(), 0u);
    // The foot stays silent: the initialisation fails and polling starts again.
    advance(400);
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);
    EXPECT_EQ(installedNotices(), std::vector<bool>{false});

    // The run mode "ProductionTest" stops the timer and changes nothing else.
    enterMode(kSewing, 6);
    EXPECT_TRUE(read([](ASL::CASL& c) { return c.isZrlSewingMode(); }));
    changeMode(kProductionTest, 0);
    EXPECT_EQ(pollPeriod(), 0u);
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_TRUE(read([](ASL::CASL& c) { return c.isZrlSewingMode(); }));
    EXPECT_EQ(read([](ASL::CASL& c) { return c.getRunMode(); }), kSewing);
    foot.takeFrames();
    advance(2000);
    EXPECT_TRUE(foot.takeFrames().empty());
}

TEST_F(MainStatechart, SewingOrdersAreAnsweredOnceAndTheRunLocksTheModeOnlyWhileItRuns)
{
    attachAtCalibration();
    setStitchLength(2500);
    // An order while a mode answer is pending waits for it; a stop ends the wait unlocked.
    advance(200);
    ASSERT_EQ(state(), State::checkingAvailability);
    const std::int32_t first = sew(2);
    EXPECT_EQ(state(), State::zrlSewingRequested);
    EXPECT_TRUE(traced("enableZrlSwitchOff"));
    const std::int32_t stop = sew(0);
    EXPECT_EQ(state(), State::checkingAvailability);
    EXPECT_EQ(sewResults(), std::vector<std::int32_t>{stop}) << "the answer carries the latest order's number";
    EXPECT_NE(first, stop);

    // Waiting again; the late answer 'a' starts the run and locks the mode.
    const std::int32_t start = sew(1);
    foot.answer("a");
    settle();
    EXPECT_EQ(state(), State::sewingRunning);
    EXPECT_EQ(locks(), std::vector<bool>{true});
    EXPECT_EQ(pollPeriod(), 0u);

    // The run's end answers the start, unlocks and polls again.
    on([&] { casl->onCommandFailed(); });
    settle();
    EXPECT_EQ(state(), State::idle);
    EXPECT_EQ(pollPeriod(), 200u);
    EXPECT_EQ(sewResults(), (std::vector<std::int32_t>{stop, start}));
    EXPECT_EQ(locks(), (std::vector<bool>{true, false}));

    // A command outside the protocol is dropped without an answer.
    sew(4);
    sew(-1);
    EXPECT_EQ(sewResults().size(), 2u);
    EXPECT_EQ(state(), State::idle);
    EXPECT_EQ(countLines("CMsgASLSew with the Command"), 2u);
}

TEST_F(MainStatechart, AnOrderRefusedWhileTheFootIsAskedSendsNoUnlock)
{
    attachAtCalibration();
    advance(200);
    ASSERT_EQ(state(), State::checkingAvailability);
    const std::int32_t order = sew(1);
    // The foot answers from its bootloader: the order is refused and the foot initialised again.
    foot.answer("p");
    settle();
    EXPECT_EQ(state(), State::gettingInfo);
    EXPECT_EQ(sewResults(), std::vector<std::int32_t>{order});
    EXPECT_TRUE(locks().empty()) << "Lock false only after a run that sent true";
    EXPECT_TRUE(traced("sewing was started, but ZRL-foot is in Bootloadermode."));
}

TEST_F(MainStatechart, AFootNeedingAnUpdateOutsideARegulatorModeWaitsThenFailsAndAsksToBeRemoved)
{
    offerNewerApplication();
    foot.script({"a"});
    scriptVersions();
    calibrate();
    // Directly allowed: the update mode waits, polling every second, for a regulator mode.
    EXPECT_EQ(state(), State::state_188);
    EXPECT_EQ(pollPeriod(), 1000u);
    EXPECT_EQ(installedNotices(), std::vector<bool>{true});
    foot.takeFrames();
    foot.script({"a"});
    advance(1000);
    EXPECT_EQ(foot.takeFrames(), Frames{"J"});
    EXPECT_EQ(state(), State::state_188) << "a mode answer outside the service context changes nothing";

    // The foot stops answering: the update fails, directly updating is off, polling goes on.
    advance(1400);
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);
    EXPECT_FALSE(read([](ASL::CASL& c) { return c.isDirectUpdateAllowed(); }));
    EXPECT_TRUE(traced("CASL UpdatMode idle"));

    // Seen again, it still needs the update: the remove-foot box; checkAction polls no more.
    foot.takeFrames();
    foot.script({"a"});
    scriptVersions();
    advance(1000);
    EXPECT_EQ(state(), State::checkAction);
    EXPECT_EQ(pollPeriod(), 0u);
    ASSERT_EQ(boxes(), std::vector<std::string>{"1 MsgRemoveFoot"});
    const std::int32_t boxId = read([](ASL::CASL& c) { return c.getMessageBoxId(); });
    EXPECT_EQ(boxId, static_cast<std::int32_t>(sentOf<UICI::CMsgUICMessageBoxShow>().back()->getSerialNumber()));

    // An answer to another box is not taken; the answers 0 and 1 both start polling again.
    boxAnswer(boxId + 1, 0);
    EXPECT_EQ(state(), State::checkAction);
    boxAnswer(boxId, 0);
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);
    foot.script({"a"});
    scriptVersions();
    advance(1000);
    ASSERT_EQ(state(), State::checkAction);
    boxAnswer(read([](ASL::CASL& c) { return c.getMessageBoxId(); }), 1);
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);
}

TEST_F(MainStatechart, AnUpdateInARegulatorModeRunsInTheUpdateSubModeAndReturnsUnlocked)
{
    offerNewerApplication();
    foot.script({"a"});
    scriptVersions();
    calibrate();
    ASSERT_EQ(state(), State::state_188);
    enterMode(kSewing, 6);
    step([&] { manager.doStart(); });
    // The start asks for the update sub-mode and stops polling.
    EXPECT_EQ(state(), State::state_187);
    EXPECT_EQ(pollPeriod(), 0u);
    const auto requests = sentOf<MACI::CMsgMACChangeSystemMode>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->getRunMode(), kSewing);
    EXPECT_EQ(requests[0]->getSubMode(), 101);

    // A mode announced before the sub-mode is in force is not the update's.
    onDrive([&] { modeChanges.send(kSewing, 6); });
    EXPECT_EQ(state(), State::state_187);
    EXPECT_TRUE(read([](ASL::CASL& c) { return c.isAwaitingModeChange(); }));

    // In the update sub-mode the run mode is locked and the foot initialised again; this time the
    // table wants nothing, so the update counts as done: unlock and back to the previous mode.
    withdrawNewerApplication();
    foot.takeFrames();
    foot.script({"E0033", "B0027", "H0030", "a"});
    for (int i = 0; i < 3; ++i) {
        foot.script({zrltest::footResolution('K', kResolutionX)});
    }
    for (int i = 0; i < 3; ++i) {
        foot.script({zrltest::footResolution('Y', kResolutionY)});
    }
    changeMode(kSewing, 101);
    onDrive([&] { modeChanges.send(kSewing, 101); });
    EXPECT_EQ(locks(), std::vector<bool>{true});
    EXPECT_EQ(state(), State::startMode);
    EXPECT_EQ(sentOf<MACI::CMsgMACUnlockAndChangeToPreviousSystemMode>().size(), 1u);
    EXPECT_EQ(pollPeriod(), 0u);

    // Back in the previous mode the foot is initialised again and polled.
    scriptInitialisation();
    scriptServiceInformation();
    changeMode(kSewing, 6);
    onDrive([&] { modeChanges.send(kSewing, 6); });
    advance(100);
    EXPECT_EQ(state(), State::idle);
    EXPECT_EQ(pollPeriod(), 200u);
    EXPECT_FALSE(read([](ASL::CASL& c) { return c.isSystemModeLocked(); }));
}

TEST_F(MainStatechart, AFootFoundNeedingAnUpdateAfterTheRegulatorModeStartedAsksForTheSubModeAtOnce)
{
    // The regulator mode starts before the calibration: the start itself is dropped in waitStart.
    enterMode(kSewing, 6);
    step([&] { manager.doStart(); });
    ASSERT_EQ(state(), State::waitStart);
    offerNewerApplication();
    foot.script({"a"});
    scriptVersions();
    calibrate();
    // The update mode goes on from its first state without waiting for a poll.
    EXPECT_EQ(state(), State::state_187);
    EXPECT_EQ(pollPeriod(), 0u);
    const auto requests = sentOf<MACI::CMsgMACChangeSystemMode>();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->getRunMode(), kSewing);
    EXPECT_EQ(requests[0]->getSubMode(), 101);
    EXPECT_TRUE(read([](ASL::CASL& c) { return c.isAwaitingModeChange(); }));
    EXPECT_TRUE(traced("UpdatMode"));
    // Later polls and starts change nothing.
    foot.takeFrames();
    advance(2000);
    EXPECT_TRUE(foot.takeFrames().empty());
    step([&] { manager.doStart(); });
    EXPECT_EQ(state(), State::state_187);
    EXPECT_EQ(sentOf<MACI::CMsgMACChangeSystemMode>().size(), 1u);
}

TEST_F(MainStatechart, ARefusedUpdateSubModeEndsTheUpdateAsFailed)
{
    offerNewerApplication();
    foot.script({"a"});
    scriptVersions();
    calibrate();
    // In the service context a mode answer of the foot asks for the update sub-mode.
    changeMode(kService, 47);
    EXPECT_EQ(state(), State::state_188);
    foot.script({"a"});
    advance(1000);
    ASSERT_EQ(state(), State::state_187);
    EXPECT_EQ(sentOf<MACI::CMsgMACChangeSystemMode>().back()->getSubMode(), 101);
    // Another refusal is not the update's.
    onDrive([&] { refusals.send(kService, 3); });
    EXPECT_EQ(state(), State::state_187);
    // The refusal of the sub-mode 101 comes while it is not in force.
    onDrive([&] { refusals.send(kService, 101); });
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);
    EXPECT_FALSE(read([](ASL::CASL& c) { return c.isDirectUpdateAllowed(); }));
    EXPECT_FALSE(read([](ASL::CASL& c) { return c.isAwaitingModeChange(); }));
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(sentOf<MACI::CMsgMACUnlockAndChangeToPreviousSystemMode>().empty()) << "the mode never changed";
}

TEST_F(MainStatechart, AFailedDownloadInTheUpdateSubModeUnlocksAndReturns)
{
    offerNewerApplication();
    foot.script({"a"});
    scriptVersions();
    calibrate();
    changeMode(kService, 6);
    step([&] { manager.doStart(); });
    ASSERT_EQ(state(), State::state_187);
    scriptVersions();
    changeMode(kService, 101);
    onDrive([&] { modeChanges.send(kService, 101); });
    EXPECT_EQ(state(), State::downloadingUpdateZRLSoftware);
    EXPECT_EQ(locks(), std::vector<bool>{true});

    // The foot stops answering the download: failed, unlocked, back, and polling after the change.
    advance(3000);
    EXPECT_EQ(state(), State::startMode2);
    EXPECT_EQ(sentOf<MACI::CMsgMACUnlockAndChangeToPreviousSystemMode>().size(), 1u);
    EXPECT_FALSE(read([](ASL::CASL& c) { return c.isSystemModeLocked(); }));
    EXPECT_FALSE(read([](ASL::CASL& c) { return c.isDirectUpdateAllowed(); }));
    EXPECT_EQ(pollPeriod(), 0u);
    changeMode(kService, 6);
    onDrive([&] { modeChanges.send(kService, 6); });
    EXPECT_EQ(state(), State::applicationIsNotStarted);
    EXPECT_EQ(pollPeriod(), 1000u);
}

TEST_F(MainStatechart, TheSensorTestRunsInItsSubModeUntilAPreparedChangeStopsIt)
{
    attachAtCalibration();
    enterMode(kService, 47);
    EXPECT_EQ(state(), State::testRunning);
    EXPECT_EQ(pollPeriod(), 0u);
    EXPECT_TRUE(read([](ASL::CASL& c) { return c.isServiceContext(); }));
    // A prepared change stops the test; its end returns to polling.
    step([&] { manager.doPrepareModeChange(steps.token()); });
    EXPECT_TRUE(traced("stopTestZrlSensor"));
    EXPECT_TRUE(advanceUntil(State::idle, 1000));
    EXPECT_EQ(pollPeriod(), 200u);
    EXPECT_TRUE(boxes().empty());
}

class PreparedTermination : public MainStatechart, public ::testing::WithParamInterface<std::int32_t> {};

// Outside the sub-mode "StitchRegulatorZRLSewing" the step closes the port and is confirmed
// without the parts; in it every part prepares its termination too.
TEST_P(PreparedTermination, ClosesThePortAndConfirmsTheStep)
{
    const std::int32_t subMode = GetParam();
    calibrate();
    advance(400);
    enterMode(kSewing, subMode);
    const int closes = foot.closes;
    const int done = steps.done;
    step([&] { manager.doPrepareTerminate(steps.token()); });
    EXPECT_EQ(state(), State::terminationPrepared);
    EXPECT_EQ(foot.closes, closes + 1);
    EXPECT_EQ(steps.done, done + 1);
    EXPECT_EQ(steps.failed, 0);
    EXPECT_EQ(read([](ASL::CASL& c) { return c.getRunner1().getState(); }),
              subMode == 6 ? ASL::CCommandRunner::State::terminationPrepared : ASL::CCommandRunner::State::idle);
    EXPECT_FALSE(read([](ASL::CASL& c) { return c.isZrlSewingMode(); }));
    // Nothing polls any more.
    foot.takeFrames();
    advance(2000);
    EXPECT_TRUE(foot.takeFrames().empty());
}

INSTANTIATE_TEST_SUITE_P(SubModes, PreparedTermination, ::testing::Values(0, 5, 6));

} // namespace
