// Regulated sewing against a scripted foot, the real command runner and measurement commands, and
// a main-shaft drive double, on the manual tick: the run from its start to its one report in shot
// and continuous mode, start and securing stitches, the needle-stop position, the switch-off time,
// main-shaft errors, failing measurement commands, early stop-measurement answers, and the
// results that cannot come from the drive.
#include "machine/ASL/CCommandRunner.h"
#include "machine/ASL/CStartMeasurement.h"
#include "machine/ASL/CStopMeasurement.h"
#include "machine/ASL/CZrlVersions.h"
#include "machine/ASL/tests/RegulatorTestSupport.h"
#include "machine/ASL/tests/ZrlLinkTestSupport.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Orders = std::vector<std::string>;
using Reports = std::vector<std::string>;

// The answer to frame 1, built like a sensor telegram without movement; telegram() sends the same
// form with its own dx and dy.
const std::string kStartReply = zrltest::bytes({'s', 0, 0});
const std::string kStopReply(1, 0x06);
// The order texts as the drive double logs them. The tests compare whole strings, so each text
// must match the double's format exactly.
const std::string kContinuousStart = "'' r0 s100";
const std::string kOneShot = "'ASL_OneShot' r1 s400";
const std::string kStopDown = "'USC_NeedleStopBottom' r1 s100";
const std::string kStopUp = "'USC_NeedleStopTop' r1 s100";
// Differs from kStopUp only in r0, which lets the switch-off test tell the timer's stop from a
// requested stop with the needle up.
const std::string kSwitchOff = "'USC_NeedleStopTop' r0 s100";
// The last order of a run that got as far as measuring. A run stopped during its start stitches
// ends without it.
const std::string kBigWindow = "'USCT_BigWindow' r0 s100 hard";

// The change requests of ZRL_INSERT_SECURING_STITCHES that the run sends.
class SecuringRequests : public partest::ChangeRequests {
public:
    // Only requests for this one parameter are collected, so a list such as {false} means that
    // exactly one such request was sent.
    SecuringRequests() : partest::ChangeRequests({ASL::CSewWithZrl::kInsertSecuringStitchesId})
    {
        setSynchronous(true);
    }
    // The requested (DEFAULT) values since the last call.
    std::vector<bool> takeValues()
    {
        std::vector<bool> values;
        for (const PARI::ParameterConstPtr& parameter : takeRequests()) {
            values.push_back(parameter->getValue(PARI::CParameter::eDefaultLayer, true)->getBool());
        }
        return values;
    }
};

// The run has two partners, and the tests play both. The foot answers through script() or
// telegram(), and the drive answers an order only when a test calls reach() or result(). Between
// these calls the run stands still in a state that can be checked. The report to the requester
// comes after the last drive answer, so a test that expects one has to finish the drive's part
// too.
class SewWithZrlTest : public zrltest::FootLink {
protected:
    void SetUp() override
    {
        FootLink::SetUp();
        resolutionX = &make<ASL::CGetResolutionX>();
        resolutionY = &make<ASL::CGetResolutionY>();
        sensor = &make<ASL::CGetSensorData>();
        startMeasurement = &make<ASL::CStartMeasurement>();
        stopMeasurement = &make<ASL::CStopMeasurement>(thread);
        sew = &make<ASL::CSewWithZrl>(thread);
        testZrlSensor = &make<ASL::CTestZrlSensor>(thread);
        bool ready = false;
        // The parts are created and connected inside on() and destroyed there in TearDown(), since
        // the commands keep plain pointers to them.
        on([&] {
            runner = std::make_unique<ASL::CCommandRunner>(thread);
            versions = std::make_unique<ASL::CZrlVersions>();
            drive = std::make_unique<zrltest::DriveDouble>();
            securing = std::make_unique<SecuringRequests>();
            zrltest::bindRegulatorParts(configuration, *resolutionX, *resolutionY, *sensor, *sew, *testZrlSensor);
            // From here on ready gathers the outcome of each step. If the configuration cannot be
            // read, the && below starts nothing and the ASSERT stops the test.
            ready = cmditest::readScriptForm(configuration, zrltest::regulatorFactoryConfiguration());
            // Setting the resolutions directly saves the tests from asking the foot for them, so
            // the first frame of a run is the start of the measurement.
            versions->setSensorResolutionX(0.1f);
            versions->setSensorResolutionY(0.1f);
            sensor->setVersions(versions.get());
            sensor->setShotMode(false);
            // A run needs a stitch length. Without one it fails before any order, as the test with
            // the unset sensor command shows.
            sensor->setStitchLength(2500);
            sew->setCommandRunner(runner.get());
            sew->setSensorData(sensor);
            sew->setStartMeasurement(startMeasurement);
            sew->setStopMeasurement(stopMeasurement);
            ready = ready && runner->startBehavior(SYMI::CConfirmationTokenPtr()) &&
                    stopMeasurement->startBehavior(SYMI::CConfirmationTokenPtr()) &&
                    sew->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        ASSERT_TRUE(ready);
    }
    void TearDown() override
    {
        // The drive double and the request collector go before the runner and the store, and all
        // of them before FootLink::TearDown().
        on([&] {
            securing.reset();
            drive.reset();
            runner.reset();
            versions.reset();
        });
        FootLink::TearDown();
    }

    void settle() { ASSERT_TRUE(drain(thread, 40)); }
    // The top-level runner's part: the run starts for the logging requester.
    void start(bool shotMode)
    {
        on([&] {
            // The sewing command and the sensor command each keep their own mode, so both are set
            // before the run begins.
            sew->setShotMode(shotMode);
            sensor->setShotMode(shotMode);
            sew->execute(&requester, executor.get());
        });
        settle();
    }
    // A continuous run up to sewingActive: the foot answers the start of the measurement.
    void startSewing()
    {
        foot.script({kStartReply});
        start(false);
        ASSERT_EQ(state(), ASL::CSewWithZrl::State::sewingActive);
        EXPECT_EQ(drive->takeOrders(), Orders{kContinuousStart});
    }
    // The drive's answer to the last order.
    void reach()
    {
        on([&] { drive->reach(); });
        settle();
    }
    // Passes on a raw pair of state and reason, so that errors and unexpected combinations can be
    // delivered where reach() gives the normal answer.
    void result(std::int32_t state, std::int32_t reason)
    {
        on([&] { drive->result(state, reason); });
        settle();
    }
    // The foot sends this by itself, without a scripted reply. Whether the movement counts depends
    // on the needle phase last given to the sensor command.
    void telegram(int dx, int dy)
    {
        foot.answer(zrltest::bytes({'s', dx, dy}));
        settle();
    }
    ASL::CSewWithZrl::State state()
    {
        ASL::CSewWithZrl::State current{};
        on([&] { current = sew->getState(); });
        return current;
    }
    Reports reports()
    {
        Reports copy;
        on([&] { copy = requester.log; });
        return copy;
    }
    // Empties the collected requests, so a second call sees only newer ones.
    std::vector<bool> securingRequests()
    {
        std::vector<bool> copy;
        on([&] { copy = securing->takeValues(); });
        return copy;
    }
    // Stops a sewing run by a stop request and finishes it: the foot acknowledges the stop of
    // the measurement, the drive reaches each window asked for until the run reports.
    Orders stopAndFinish(const std::function<void(ASL::CSewWithZrl&)>& stop)
    {
        // Scripted before the stop because the run sends J as soon as it is told to stop.
        foot.script({kStopReply});
        on([&] { stop(*sew); });
        settle();
        // The limit keeps a run that never gets idle from hanging the test. The longest run here
        // needs seven windows: needle stop, four stitches, needle stop and big window. Twelve
        // leaves room for them.
        for (int i = 0; i < 12 && state() != ASL::CSewWithZrl::State::zrlSewingIdle; ++i) {
            reach();
        }
        // Holds all orders since the last takeOrders(), so earlier ones must be taken before the
        // stop if they are not wanted in the comparison.
        return drive->takeOrders();
    }

    ASL::CAslConfigurations configuration;
    ASL::CTestZrlSensor* testZrlSensor = nullptr;
    ASL::CGetResolutionX* resolutionX = nullptr;
    ASL::CGetResolutionY* resolutionY = nullptr;
    ASL::CGetSensorData* sensor = nullptr;
    ASL::CStartMeasurement* startMeasurement = nullptr;
    ASL::CStopMeasurement* stopMeasurement = nullptr;
    ASL::CSewWithZrl* sew = nullptr;
    std::unique_ptr<ASL::CCommandRunner> runner;
    std::unique_ptr<ASL::CZrlVersions> versions;
    std::unique_ptr<zrltest::DriveDouble> drive;
    std::unique_ptr<SecuringRequests> securing;
};

TEST_F(SewWithZrlTest, AContinuousRunMeasuresSewsStopsAndReportsOnce)
{
    startSewing();
    EXPECT_EQ(foot.takeFrames(), std::vector<std::string>{"1"});
    // Each telegram is acknowledged and the next one asked for; the fabric moves in phase 1.
    on([&] { sensor->onPositionReached(ASL::CGetSensorData::eNeedleUpFabric); });
    for (int i = 0; i < 3; ++i) {
        telegram(10, 0);
    }
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::sewingActive);
    ASSERT_FALSE(drive->takeSpeeds().empty()) << "the sensor-data command sets the speed";
    // Clears what the regulation ordered while sewing, so that the comparison at the end sees the
    // stop orders alone.
    drive->takeOrders();

    foot.script({kStopReply});
    on([&] { sew->stopSewing(); });
    settle();
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::stopping);
    EXPECT_EQ(foot.takeFrames(), std::vector<std::string>{"J"});
    std::uint8_t stopResult = 0;
    on([&] { stopResult = sew->getStopResult(); });
    // The foot has answered J, but the needle stop is still open. The result is therefore kept
    // until the shaft stands.
    EXPECT_EQ(stopResult, ASL::CSewWithZrl::eStopDone) << "the stop measurement answered before the shaft stood";
    EXPECT_EQ(countLines("stopping: CStopMeasurement Done"), 1u);

    // The early answer is not lost: the waiting state leaves at once, the circuit is released.
    reach();
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::disablingSecurityCircuit);
    EXPECT_EQ(securingRequests(), std::vector<bool>{false});
    // The measurement is over and the needle has stopped, yet the report waits until the drive has
    // also reached the big window.
    EXPECT_TRUE(reports().empty());
    reach();
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::zrlSewingIdle);
    EXPECT_EQ(drive->takeOrders(), (Orders{kStopDown, kBigWindow}));
    EXPECT_EQ(reports(), Reports{"done"});
    EXPECT_EQ(executor->executed, 1) << "the top-level runner takes its next command";
    EXPECT_EQ(countLines("stoppedSewingWithZrl CommandDone"), 1u);

    // A further position answer changes nothing; a new run starts as the first did.
    reach();
    EXPECT_EQ(reports(), Reports{"done"});
    startSewing();
}

TEST_F(SewWithZrlTest, ShotModeSewsItsStartStitchesOneByOneBeforeMeasuring)
{
    struct Case {
        const char* name;
        // Even without securing stitches the run sews one start stitch; with them the four take
        // its place.
        bool securingRequested;
        int oneShots;
    };
    const Case cases[] = {{"no securing stitches", false, 1}, {"four securing stitches", true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        on([&] { sew->setSecuringStitches(c.securingRequested); });
        foot.script({kStartReply});
        start(true);
        // Each stitch needs its own answer from the drive. The next order appears after reach(),
        // and frame 1 goes out after the last one.
        for (int i = 0; i < c.oneShots; ++i) {
            EXPECT_EQ(state(), ASL::CSewWithZrl::State::sewingStartStitches);
            EXPECT_EQ(drive->takeOrders(), Orders{kOneShot}) << "stitch " << i;
            EXPECT_TRUE(foot.takeFrames().empty()) << "no measurement before the start stitches";
            reach();
        }
        EXPECT_EQ(state(), ASL::CSewWithZrl::State::sewingActive);
        EXPECT_TRUE(drive->takeOrders().empty()) << "shot mode starts without the continuous start";
        EXPECT_EQ(foot.takeFrames(), std::vector<std::string>{"1"});
        EXPECT_EQ(securingRequests(), std::vector<bool>{false});
        // The four stitches were used up at the start, so the stop brings no further one-shots.
        EXPECT_EQ(stopAndFinish([](ASL::CSewWithZrl& s) { s.stopSewing(); }), (Orders{kStopDown, kBigWindow}));
        foot.takeFrames();
        securingRequests();
        on([&] { requester.log.clear(); });
    }
}

TEST_F(SewWithZrlTest, SecuringStitchesFollowARequestWhileSewingAndAStopRequestClearsThem)
{
    struct Case {
        const char* name;
        std::function<void(ASL::CSewWithZrl&)> stop;
        Orders orders;
    };
    const Case cases[] = {
        {"securing requested while sewing",
         [](ASL::CSewWithZrl& s) { s.setSecuringStitches(true); },
         {kStopDown, kOneShot, kOneShot, kOneShot, kOneShot, kStopDown, kBigWindow}},
        {"count loaded, then a stop request", [](ASL::CSewWithZrl& s) { s.stopSewing(); }, {kStopDown, kBigWindow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A count loaded before the run waits: the idle state drops the event.
        on([&] { sew->setSecuringStitches(true); });
        startSewing();
        EXPECT_EQ(stopAndFinish(c.stop), c.orders);
        EXPECT_EQ(reports(), Reports{"done"});
        // Starts at 1 so that the expected 0 has to come from the command.
        std::uint32_t remaining = 1;
        on([&] {
            remaining = sew->getRemainingSecuringStitches();
            requester.log.clear();
        });
        EXPECT_EQ(remaining, 0u);
        foot.takeFrames();
    }
}

// The states a run with securing stitches passes, by their entry traces: zrlSewing and
// zrlStoppingSewing are each entered once, the securing stitches are sewn within
// sewingSecuringStitches (one check a stitch and a last one that finds none left), and the stop
// measurement's early answer leads straight on to the security circuit.
TEST_F(SewWithZrlTest, ARunWithSecuringStitchesEntersEachStateInTurn)
{
    traces.take();
    startSewing();
    EXPECT_EQ(stopAndFinish([](ASL::CSewWithZrl& s) { s.setSecuringStitches(true); }),
              (Orders{kStopDown, kOneShot, kOneShot, kOneShot, kOneShot, kStopDown, kBigWindow}));
    EXPECT_EQ(reports(), Reports{"done"});
    const std::string check = "checkRemainingSecuringStitches";
    const std::vector<std::string> names = {"zrlSewing",
                                            "startingMeasurement",
                                            "sewingActive",
                                            "stopping",
                                            "State: zrlStoppingSewing",
                                            check,
                                            "sewingSecuringStitches",
                                            "positioningNeedle",
                                            "waitingForStopMeasurementExecution",
                                            "disablingSecurityCircuit",
                                            "stoppedSewingWithZrl CommandDone",
                                            "sewingStartStitch: zrlSewingIdle"};
    std::vector<std::string> entered;
    // The text after the first "> " must equal a name completely. The line "stopping:
    // CStopMeasurement Done" is thus not taken for an entry to "stopping".
    for (const std::string& line : traces.lines()) {
        const std::size_t text = line.find("> ");
        // The test for npos has to come first: npos + 2 wraps round to 1, and substr would quietly
        // return most of the line.
        if (text != std::string::npos && std::find(names.begin(), names.end(), line.substr(text + 2)) != names.end()) {
            entered.push_back(line.substr(text + 2));
        }
    }
    // Four stitches give five checks, the first before sewingSecuringStitches is entered and one
    // after each stitch. The fifth finds none left and leads to positioningNeedle.
    EXPECT_EQ(entered, (std::vector<std::string>{
                           "zrlSewing", "startingMeasurement", "sewingActive", "stopping", "State: zrlStoppingSewing",
                           check, "sewingSecuringStitches", check, check, check, check, "positioningNeedle",
                           "waitingForStopMeasurementExecution", "disablingSecurityCircuit",
                           "stoppedSewingWithZrl CommandDone", "sewingStartStitch: zrlSewingIdle"}));
}

TEST_F(SewWithZrlTest, TheNeedleStopsWhereTheSettingSaysUnlessThePresserFootWentUp)
{
    struct Case {
        const char* name;
        std::optional<bool> needleStopUp; // ZRL_NEEDLE_STOP_POSITION_IS_UP as last delivered
        bool presserFootUp;
        std::string stopOrder;
    };
    // The sewing command is the same in all cases and keeps the last setting, so the case without
    // a delivery has to stay first. The last case delivers "down" once more to show that the
    // raised presser foot outweighs it.
    const Case cases[] = {
        {"never delivered", std::nullopt, false, kStopDown},
        {"up", true, false, kStopUp},
        {"down", false, false, kStopDown},
        {"presser foot up, setting down", false, true, kStopUp},
    };
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender* announcer = nullptr;
    // The sender is created and deleted inside on(), like the other parts. A failed ASSERT in a
    // helper leaves only that helper, so the delete at the end is still reached.
    on([&] { announcer = new PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needleStopUp) {
            on([&] {
                announcer->send(PARI::ParameterConstPtr(
                    new PARI::CParameter(ASL::CSewWithZrl::kNeedleStopPositionIsUpId,
                                         PARI::VariantPtr(new PARI::CVariant(*c.needleStopUp)))));
            });
        }
        startSewing();
        const Orders orders = stopAndFinish([&](ASL::CSewWithZrl& s) {
            if (c.presserFootUp) {
                s.stopWithPresserFootUp();
            } else {
                s.stopSewing();
            }
        });
        EXPECT_EQ(orders, (Orders{c.stopOrder, kBigWindow}));
        foot.takeFrames();
        on([&] { requester.log.clear(); });
    }
    on([&] { delete announcer; });
}

TEST_F(SewWithZrlTest, RestingFabricStopsTheRunNeedleUpAfterTheSwitchOffTime)
{
    // The switch-off is off unless it is enabled here; the timer plays no part in tests that leave
    // it alone.
    on([&] { sensor->enableZrlSwitchOff(true); });
    startSewing();
    // Phase 0: the fabric counts as resting, every telegram passive; the timer is not restarted.
    on([&] { sensor->onPositionReached(ASL::CGetSensorData::eNeedleUp); });
    // The first telegram starts the time, and each round adds 10 ticks, or 100 ms. After 79 rounds
    // 7900 ms have passed and the run is still passive; the round after the loop completes 8000
    // ms.
    for (int i = 0; i < 79; ++i) {
        telegram(0, 0);
        ASSERT_EQ(state(), ASL::CSewWithZrl::State::sewingPassive) << "telegram " << i;
        advance(10);
    }
    EXPECT_TRUE(drive->takeOrders().empty());
    // The stop reply is scripted before the last 100 ms because the timer itself sends the run
    // into stopping, and J goes out at once.
    foot.script({kStopReply});
    telegram(0, 0);
    advance(10);
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::stopping) << "8000 ms after the fabric came to rest";
    EXPECT_EQ(drive->takeOrders(), Orders{kSwitchOff});
    EXPECT_EQ(countLines("switchOffTime"), 1u);

    // A moving telegram in between makes the sewing active again and the time starts anew.
    reach();
    // The first answer completes the needle stop and the second the big window; the report follows
    // the second.
    reach();
    EXPECT_EQ(reports(), Reports{"done"});
    EXPECT_EQ(drive->takeOrders(), Orders{kBigWindow});
    on([&] { requester.log.clear(); });
    startSewing();
    const auto rest = [&](int telegrams) {
        on([&] { sensor->onPositionReached(ASL::CGetSensorData::eNeedleUp); });
        for (int i = 0; i < telegrams; ++i) {
            telegram(0, 0);
            advance(10);
        }
    };
    // 50 telegrams are 5000 ms of rest, well short of the limit. The moving telegram after them
    // must end this count.
    rest(50);
    on([&] { sensor->onPositionReached(ASL::CGetSensorData::eNeedleUpFabric); });
    telegram(10, 10);
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::sewingActive);
    // Another 4000 ms makes 9000 ms in total. Had the time run on from the first rest, the run
    // would already be stopping.
    rest(40);
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::sewingPassive) << "9000 ms after the first rest, 4000 after the second";
    drive->takeSpeeds();
    const Orders orders = drive->takeOrders();
    for (const std::string& order : orders) {
        // A switch-off or needle stop carries a name between the quotes, so it cannot begin with
        // these four characters.
        EXPECT_EQ(order.substr(0, 4), "'' r") << "only speed requests: " << order;
    }
}

TEST_F(SewWithZrlTest, AMainShaftErrorEndsTheRunWithoutFurtherOrders)
{
    // Before continuous sewing: done at once.
    start(true);
    EXPECT_EQ(drive->takeOrders(), Orders{kOneShot});
    result(-1, UMSI::eUMSError_Blocking);
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::zrlSewingIdle);
    // A main-shaft error is reported as done, not as failed. What the drive reported can be read
    // from the trace and from isMainDriveBlocked().
    EXPECT_EQ(reports(), Reports{"done"});
    EXPECT_EQ(countLines("onMsgUMSResult: eUMSError_Blocking"), 1u);
    EXPECT_TRUE(foot.takeFrames().empty());
    on([&] { requester.log.clear(); });

    // While sewing: the measurement stops, no stop order goes to the drive.
    startSewing();
    foot.takeFrames();
    foot.script({kStopReply});
    result(-1, UMSI::eUMSError_Current);
    EXPECT_EQ(foot.takeFrames(), std::vector<std::string>{"J"});
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::disablingSecurityCircuit);
    EXPECT_EQ(drive->takeOrders(), Orders{kBigWindow}) << "no stop order after the error";
    // One answer is enough here: with no needle stop ordered, the big window is the only order
    // still open.
    reach();
    EXPECT_EQ(reports(), Reports{"done"});
}

TEST_F(SewWithZrlTest, ResultsAreTakenByStateAndReasonAndImpossibleOnesAreTracedAndIgnored)
{
    struct Case {
        std::int32_t state;
        std::int32_t reason;
        // A nullptr means that the trace is not checked in this case, not that none may be
        // written.
        const char* trace;
        bool blocks;
    };
    const Case cases[] = {
        {1, 0, nullptr, false},
        {-1, UMSI::eUMSError_None, nullptr, false},
        {-1, UMSI::eUMSError_Replaced, nullptr, false},
        {-1, UMSI::eUMSError_UpperShaftSafety, nullptr, false},
        {2, 0, "onMsgUMSResult: unexpected State 2 Reason 0 ignored", false},
        {-1, 7, "onMsgUMSResult: unexpected State -1 Reason 7 ignored", false},
        {-1, -1, "onMsgUMSResult: unexpected State -1 Reason -1 ignored", false},
        {-1, UMSI::eUMSError_Startdisabled, "onMsgUMSResult: eUMSError_Startdisabled", true},
        {-1, UMSI::eUMSError_Exception, "onMsgUMSResult: eUMSError_Exception", true},
    };
    // Four start stitches keep the run in sewingStartStitches even when a result completes one of
    // them. With a single stitch the run could move on to measuring and the state check would
    // fail.
    on([&] { sew->setSecuringStitches(true); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.reason));
        start(true);
        drive->takeOrders();
        result(c.state, c.reason);
        if (c.trace != nullptr) {
            EXPECT_EQ(countLines(c.trace), 1u);
        }
        bool blocked = false;
        on([&] { blocked = sew->isMainDriveBlocked(); });
        EXPECT_EQ(blocked, c.blocks);
        EXPECT_EQ(state(),
                  c.blocks ? ASL::CSewWithZrl::State::zrlSewingIdle : ASL::CSewWithZrl::State::sewingStartStitches);
        // A blocking error has already ended the run and sent the report. The other cases are
        // still sewing and need a stop and a drive answer to get there.
        if (!c.blocks) {
            on([&] { sew->stopSewing(); });
            settle();
            reach();
        }
        EXPECT_EQ(reports(), Reports{"done"});
        on([&] {
            requester.log.clear();
            // The stop clears the count, so it is loaded again for the next case.
            sew->setSecuringStitches(true);
        });
        foot.takeFrames();
        traces.take();
    }
}

TEST_F(SewWithZrlTest, TheReportFollowsTheStopMeasurementsAnswer)
{
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> stopReplies;
        // Wrong answers use up the three tries without machine time. Silence needs it, and 40
        // ticks, or 400 ms, are enough for all three waits to run out.
        std::uint32_t ticks;
        std::string report;
        const char* trace;
    };
    const Case cases[] = {
        {"acknowledged", {kStopReply}, 0, "done", "stoppedSewingWithZrl CommandDone"},
        {"answered wrongly", {"x", "x", "x"}, 0, "failed", "ZRL-Command execution command CSewWithZrl failed."},
        {"silent",
         {std::nullopt, std::nullopt, std::nullopt},
         40,
         "timeout",
         "ZRL-Command execution command CSewWithZrl failed: Command Timeout."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startSewing();
        for (const auto& reply : c.stopReplies) {
            foot.script({reply});
        }
        on([&] { sew->stopSewing(); });
        settle();
        advance(c.ticks);
        // By now the stop measurement has ended in each case, well or badly. Its result is kept
        // over the needle stop and the big window and decides the report at the end.
        reach(); // the needle stop
        // The security circuit is released whatever the foot answered; a failed stop measurement
        // does not cut the run short.
        EXPECT_EQ(state(), ASL::CSewWithZrl::State::disablingSecurityCircuit);
        reach();
        EXPECT_EQ(reports(), Reports{c.report});
        EXPECT_EQ(countLines(c.trace), 1u);
        on([&] { requester.log.clear(); });
        foot.takeFrames();
        drive->takeOrders();
        traces.take();
    }

    // A stop while the start stitches are sewn: no measurement to stop, done.
    start(true);
    on([&] { sew->stopSewing(); });
    settle();
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::startStitchStopping);
    reach();
    reach();
    EXPECT_EQ(reports(), Reports{"done"});
    EXPECT_EQ(countLines("stoppedSewingWithZrl in SewingStartStitch"), 1u);
    // Without a measurement the run sends no J and orders no big window, so the needle stop is the
    // last order.
    EXPECT_EQ(drive->takeOrders(), (Orders{kOneShot, kStopDown}));
}

TEST_F(SewWithZrlTest, AFailingMeasurementCancelsTheRunWhichStillEndsByTheStopAnswer)
{
    // The start of the measurement is answered wrongly three times: failed, the run is cancelled.
    foot.script({"xxx", "xxx", "xxx", kStopReply});
    start(false);
    // The stop has already been answered, but the run stays cancelled until the drive has reached
    // the needle stop.
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::zrlSewingCancelled);
    EXPECT_EQ(foot.takeFrames(), (std::vector<std::string>{"1", "1", "1", "J"}));
    EXPECT_EQ(countLines("ZRLSewingCancelled: CStopMeasurement Done"), 1u);
    EXPECT_EQ(drive->takeOrders(), (Orders{kContinuousStart, kStopDown}));
    reach();
    reach();
    // The report follows the stop measurement, which succeeded, so the run reports done although
    // its start failed.
    EXPECT_EQ(reports(), Reports{"done"});
    EXPECT_EQ(drive->takeOrders(), Orders{kBigWindow});
}

TEST_F(SewWithZrlTest, AnOrderBeforeAnyStitchLengthFailsWithoutMovingTheDrive)
{
    // This sensor command gets the versions but no stitch length. The fixture's own one has 2500
    // and would hide the failure.
    ASL::CGetSensorData* unset = &make<ASL::CGetSensorData>();
    on([&] {
        unset->setVersions(versions.get());
        sew->setSensorData(unset);
    });
    // Nothing is scripted for the foot: the run is refused before the measurement starts, and with
    // it before any order to the drive.
    start(false);
    EXPECT_EQ(reports(), Reports{"failed"});
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::zrlSewingIdle);
    EXPECT_TRUE(drive->takeOrders().empty());
    EXPECT_EQ(countLines("no stitch length set"), 1u);
}

TEST_F(SewWithZrlTest, AStartDuringARunIsDroppedAndTerminationEndsARunWithoutReport)
{
    startSewing();
    // A second execute() in the middle of a run must leave no mark: no new state, no order and, as
    // checked at the end, no report.
    on([&] { sew->execute(&requester, executor.get()); });
    settle();
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::sewingActive);
    EXPECT_TRUE(drive->takeOrders().empty());

    // Brings the run to sewingPassive, where the switch-off time is running, so that the
    // termination has a timer to stop.
    on([&] {
        sensor->enableZrlSwitchOff(true);
        sensor->onPositionReached(ASL::CGetSensorData::eNeedleUp);
    });
    telegram(0, 0);
    ASSERT_EQ(state(), ASL::CSewWithZrl::State::sewingPassive);
    on([&] { sew->prepareTerminate(SYMI::CConfirmationTokenPtr()); });
    settle();
    EXPECT_EQ(state(), ASL::CSewWithZrl::State::terminationPrepared);
    // 900 ticks are 9000 ms, more than the 8000 ms switch-off time; a timer still running would
    // leave its trace.
    advance(900);
    // After the termination neither a stop request nor a drive answer may bring the run to a
    // report.
    on([&] { sew->stopSewing(); });
    reach();
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(countLines("switchOffTime"), 0u) << "the timer stopped with the run";
}

} // namespace
