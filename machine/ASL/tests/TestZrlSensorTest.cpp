// The sensor test against a scripted foot with the real second command runner on the manual tick
// and a message bus of the test's own: the LED switched on and checked, the readings turned into
// positions and directions (the angle table, the reset at 10000 and none below), the notices sent
// only for changed values and only while reporting is enabled, the stop that waits for a pending
// request, the LED's five attempts and a failing reading.
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "machine/ASL/CGetLed.h"
#include "machine/ASL/CGetXYData.h"
#include "machine/ASL/CSetLed.h"
#include "machine/ASL/CTestZrlSensor.h"
#include "machine/ASL/tests/FootProcedureTestSupport.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<std::string>;
using Notices = std::vector<std::string>;
using Reports = std::vector<std::string>;

// The bus: counts the service responses "running" that it is given.
class ResponseBus : public msbtest::TestMsgBus {
public:
    // The test bodies read this count directly, without going through on(), so it is atomic rather
    // than guarded by a lock.
    std::atomic<int> responses{0};

protected:
    void observe(const MSBI::IMsg& message) override
    {
        // The id is compared first, and only then does && let the downcast happen, so a message of
        // another type is never read as a CMsgSrcResponse.
        if (message.getId() == MSBI::CMsgSrcResponse::kId &&
            static_cast<const MSBI::CMsgSrcResponse&>(message).getResponse() == MSBI::CMsgSrcResponse::eTestRunning) {
            ++responses;
        }
    }
};

// The position and direction notices, "x 10", "y -10", "dir 135".
class PositionNotices : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    PositionNotices()
    {
        setSynchronous(true);
        for (const std::uint16_t id : {ASL::CTestZrlSensor::kXPositionId, ASL::CTestZrlSensor::kYPositionId,
                                       ASL::CTestZrlSensor::kDirectionId}) {
            // Only these three ids are registered, which is why the switch in the handler may
            // treat its default branch as the direction.
            registerParameter(id, true);
        }
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const PARI::ParameterConstPtr parameter = message->getParameter();
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
        // The handler adds to the list while a test body may be emptying it through take(), so
        // both hold the mutex.
        std::lock_guard lock(m_mutex);
        switch (parameter->getId()) {
        case ASL::CTestZrlSensor::kXPositionId:
            m_notices.push_back("x " + std::to_string(value->getLong()));
            break;
        case ASL::CTestZrlSensor::kYPositionId:
            m_notices.push_back("y " + std::to_string(value->getLong()));
            break;
        default: {
            char text[32];
            // %g keeps six significant digits, so a direction that misses 135 only by the
            // shortened pi still reads "dir 135" and can be compared as text.
            std::snprintf(text, sizeof text, "dir %g", static_cast<double>(value->getFloat()));
            m_notices.push_back(text);
        }
        }
    }
    // Hands over the notices collected since the previous call and leaves the list empty, so each
    // expectation sees only what its own step announced. Call it once before a step to drop what
    // the start produced.
    Notices take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_notices, {});
    }

private:
    std::mutex m_mutex;
    Notices m_notices;
};

// The foot's answer to "Z": the letter, then x and y as 16-bit two's complement values with the
// high byte first. For x = -10 the shift gives 0xFF and the low byte is 0xF6; for y = 10 the bytes
// are 0x00 and 0x0A.
std::string xyReply(int x, int y)
{
    return "Z" + zrltest::bytes({(x >> 8) & 0xFF, x & 0xFF, (y >> 8) & 0xFF, y & 0xFF});
}

// The lower-case letter switches the LED and carries the wanted state; the upper-case letter is
// the answer to the query "L" and carries the state found. A switch therefore takes two exchanges:
// the set frame with its acknowledgement, then the query.
const std::string kLedOnFrame = zrltest::bytes({'l', 1});
const std::string kLedOffFrame = zrltest::bytes({'l', 0});
const std::string kLedIsOn = zrltest::bytes({'L', 1});
const std::string kLedIsOff = zrltest::bytes({'L', 0});

// Builds a complete sensor test on the scripted foot and leaves it executed and waiting for
// startTest(). The tested object is driven and read through on(), while frames, notices and bus
// counts are looked at from the test body after drain() has let the thread finish its work.
class TestZrlSensorTest : public zrltest::FootProcedure {
protected:
    void SetUp() override
    {
        FootProcedure::SetUp();
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&bus);
        // From here on the fixture's own bus is the message bus manager, so that its counter sees
        // the service responses. TearDown has to take it out again before the member is destroyed.
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        // The system manager takes the registration on the framework's main thread, with the
        // thread manager: let it, before the tear-down can end the thread manager.
        ASSERT_TRUE(drain(mainThread()));
        led = &make<ASL::CGetLed>();
        xy = &make<ASL::CGetXYData>();
        ledSwitch = &make<ASL::CSetLed>();
        test = &make<ASL::CTestZrlSensor>(thread);
        bool started = false;
        on([&] {
            notices = std::make_unique<PositionNotices>();
            // With a resolution of 1 a count equals one unit of position, so a reading of 10 adds
            // exactly 10.0. Tests that need scaling overwrite the value before they call start().
            versions->setSensorResolutionX(1.0f);
            versions->setSensorResolutionY(1.0f);
            test->setVersions(versions.get());
            test->setCommandRunner(runner.get());
            test->setLedRequest(led);
            test->setXyDataRequest(xy);
            test->setLedSwitch(ledSwitch);
            test->setReportingEnabled(true);
            started = test->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        // The result is carried out of the lambda because an ASSERT inside it would only leave the
        // lambda and let SetUp go on.
        ASSERT_TRUE(started);
        configure(100, 0.0);
        execute(*test);
        // Drops the traces of the set-up, so that line counts and entry sequences in the tests
        // begin with the run itself.
        traces.take();
    }
    void TearDown() override
    {
        // The tear-down undoes the set-up in reverse: the receiver goes first and on the thread
        // that created it, then the bus leaves the singleton and the thread manager, and only then
        // does the base class take down the rest.
        on([&] { notices.reset(); });
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&bus);
        FootProcedure::TearDown();
    }

    // The configuration part as the stitch-regulator configuration holds it.
    void configure(std::uint32_t pauseMs, double angle)
    {
        char text[256];
        std::snprintf(text, sizeof text,
                      "<root><ASL_CTestZrlSensor ID=\"1\"><ZRL_GETXYDATA_TIME>%u </ZRL_GETXYDATA_TIME>"
                      "<ZRL_ANGLE>%e </ZRL_ANGLE></ASL_CTestZrlSensor></root>",
                      pauseMs, angle);
        on([&] { ASSERT_TRUE(cmditest::readScriptForm(*test, text)); });
        // Shows that the text was really taken over; a part that was not read would otherwise
        // leave an old pause and make later tests fail far from the cause.
        ASSERT_EQ(test->getXyDataTime(), pauseMs);
    }
    // Starts a measurement run: the LED on at the first attempt, then the first reading (taken as
    // no movement).
    void start()
    {
        // The first pair is deliberately not zero: if it were evaluated, the sums would start at 5
        // and -5, and the notices "x 0" and "y 0" could not appear.
        foot.script({zrltest::ack(), kLedIsOn, xyReply(5, 5)});
        on([&] { test->startTest(); });
        ASSERT_TRUE(drain(thread, 40));
        ASSERT_EQ(foot.takeFrames(), (Frames{kLedOnFrame, "L", "Z"}));
        ASSERT_EQ(state(), ASL::CTestZrlSensor::State::waiting);
    }
    // The next reading after the pause; std::nullopt: the foot does not answer it.
    void reading(std::optional<std::string> reply)
    {
        foot.script({reply});
        Frames frames;
        // Advances one tick at a time and stops at the first frame, so the helper does not depend
        // on the exact tick at which the pause ends. If no question comes within 20 ticks, the
        // comparison below fails.
        for (int t = 0; t < 20 && frames.empty(); ++t) {
            advance(1);
            frames = foot.takeFrames();
        }
        ASSERT_EQ(frames, Frames{"Z"}) << "asked again after the pause";
        ASSERT_TRUE(drain(thread, 40));
    }
    void reading(int x, int y) { reading(xyReply(x, y)); }
    // Stops the test: the LED off and found off.
    void stop(zrltest::StepRecorder& steps)
    {
        on([&] { test->stopTest(steps.token()); });
        ASSERT_TRUE(drain(thread, 40));
    }
    ASL::CTestZrlSensor::State state()
    {
        ASL::CTestZrlSensor::State current{};
        on([&] { current = test->getState(); });
        return current;
    }
    // Fetches all three values in a single call on the thread, so they belong to the same reading.
    void sums(double& x, double& y, double& beta)
    {
        on([&] {
            x = test->getXSum();
            y = test->getYSum();
            beta = test->getBeta();
        });
    }

    ResponseBus bus;
    // Plain pointers to objects created by make(); the fixture itself deletes none of them. Only
    // the notice receiver below is owned here.
    ASL::CGetLed* led = nullptr;
    ASL::CGetXYData* xy = nullptr;
    ASL::CSetLed* ledSwitch = nullptr;
    ASL::CTestZrlSensor* test = nullptr;
    std::unique_ptr<PositionNotices> notices;
};

TEST_F(TestZrlSensorTest, ReadingsBecomePositionsAndDirectionsAnnouncedOnlyWhenTheyChange)
{
    start();
    EXPECT_EQ(notices->take(), (Notices{"x 0", "y 0", "dir 0"})) << "the first result starts from nothing";
    EXPECT_EQ(bus.responses, 3) << "on entering the run and twice for the first result";
    struct Step {
        int x, y;
        double xSum, ySum, beta;
        Notices notices;
    };
    // The rows build on each other, starting from 0, 0 and direction 0. Row three has dX = -10
    // and, as y counts negatively, dY = +10, which gives 180 - 45 = 135 and brings both sums back
    // to 0. Row four moves nothing, so only the direction changes, from 135 to 0.
    const Step steps[] = {
        {10, 0, 10.0, 0.0, 0.0, {"x 10"}},
        {0, 10, 10.0, -10.0, 0.0, {"y -10"}}, // dX = 0: beta 0 whatever dY is
        {-10, -10, 0.0, 0.0, 135.0, {"x 0", "y 0", "dir 135"}},
        {0, 0, 0.0, 0.0, 0.0, {"dir 0"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
        reading(s.x, s.y);
        double x = 0.0;
        double y = 0.0;
        double beta = 0.0;
        sums(x, y, beta);
        EXPECT_DOUBLE_EQ(x, s.xSum);
        EXPECT_DOUBLE_EQ(y, s.ySum);
        EXPECT_NEAR(beta, s.beta, 1e-6) << "pi is taken as 3.1415926535";
        EXPECT_EQ(notices->take(), s.notices);
    }
    // Only the third reading has an x increment of -10 and a direction of 135, so each line must
    // be found exactly once.
    EXPECT_EQ(countLines("Info/Default> xIncrements= -10"), 1u);
    EXPECT_EQ(countLines("Info/Default> beta= 135"), 1u);
    // Still the three from the start: the four later results sent no further response.
    EXPECT_EQ(bus.responses, 3);
}

TEST_F(TestZrlSensorTest, TheMountingAngleRotatesEachReading)
{
    // Turned by 90 degrees, a movement of 10 in x becomes one of -10 in y. The shortened pi makes
    // the angle slightly smaller than 90 degrees, so about 4.5e-10 remains in x.
    configure(100, 90.0);
    start();
    notices->take();
    reading(10, 0);
    double x = 0.0;
    double y = 0.0;
    double beta = 0.0;
    sums(x, y, beta);
    EXPECT_NEAR(x, 0.0, 1e-6);
    // The same error of the angle enters y only with its square, far below the precision of a
    // double, so y can be compared exactly while x and beta need a tolerance.
    EXPECT_DOUBLE_EQ(y, -10.0);
    EXPECT_NEAR(beta, 270.0, 1e-6) << "a tiny positive dX below a negative dY";
    // No "x" notice is expected, since the tiny remainder leaves the announced whole number at 0.
    EXPECT_EQ(notices->take(), (Notices{"y -10", "dir 270"}));
}

TEST_F(TestZrlSensorTest, ASumReaching10000ResetsBothButThereIsNoLowerBound)
{
    // One count is now 1000 units, so the limit is reached in two readings: 9 gives 9000, and 1
    // more gives exactly 10000, which already counts as reached.
    on([&] { versions->setSensorResolutionX(1000.0f); });
    start();
    reading(9, 0);
    reading(1, 0);
    double x = 0.0;
    double y = 0.0;
    double beta = 0.0;
    sums(x, y, beta);
    EXPECT_DOUBLE_EQ(x, 0.0) << "9000 + 1000 reaches the limit";
    reading(-20, 0);
    sums(x, y, beta);
    EXPECT_DOUBLE_EQ(x, -20000.0) << "no reset below";
    // The notices were not taken before, so the list holds the whole run and only its last entry
    // is looked at. The last movement was dX = -20 with dY = 0, hence 180.
    EXPECT_EQ(notices->take().back(), "dir 180");
}

TEST_F(TestZrlSensorTest, APositionBeyond32BitsIsAnnouncedAtTheLimit)
{
    // The resolution comes from the foot.
    on([&] { versions->setSensorResolutionX(1.0e30f); });
    start();
    notices->take();
    // The movement has to be negative: a large positive sum would reach 10000 and be reset to 0,
    // while -1e31 stays and must be cut to -2147483648 for the notice.
    reading(-10, 0);
    EXPECT_EQ(notices->take(), (Notices{"x " + std::to_string(std::numeric_limits<std::int32_t>::min()), "dir 180"}));
}

TEST_F(TestZrlSensorTest, WithoutReportingTheTestRunsButAnnouncesNothing)
{
    // Switched off before the start, so even the first result, which otherwise gives three notices
    // and two responses, stays silent. The sums are kept all the same, as the check at the end
    // shows.
    on([&] { test->setReportingEnabled(false); });
    start();
    reading(10, 0);
    EXPECT_TRUE(notices->take().empty());
    EXPECT_EQ(bus.responses, 1) << "only the one on entering the run";
    double x = 0.0;
    double y = 0.0;
    double beta = 0.0;
    sums(x, y, beta);
    EXPECT_DOUBLE_EQ(x, 10.0);
}

TEST_F(TestZrlSensorTest, AStopSwitchesTheLedOffAndReportsDoneWhereverItComes)
{
    struct Case {
        const char* name;
        bool pendingLed;     // the LED switch of the start has not answered yet
        bool pendingReading; // a reading is on its way
    };
    // The cases share one test object and run in this order; each must end in idle and be prepared
    // again at the end of the loop.
    const Case cases[] = {{"in the pause", false, false},
                          {"while the LED switch is pending", true, false},
                          {"while a reading is pending", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zrltest::StepRecorder steps;
        // start() cannot be used here, because it insists on a run that has already got as far as
        // the pause.
        if (c.pendingLed) {
            foot.script({std::nullopt});
            on([&] { test->startTest(); });
            ASSERT_TRUE(drain(thread, 40));
            stop(steps);
            EXPECT_EQ(state(), ASL::CTestZrlSensor::State::settingLedStopping);
            EXPECT_EQ(foot.takeFrames(), Frames{kLedOnFrame}) << "waits for the pending switch";
            // Scripted before the pending switch is answered, because that answer immediately
            // brings the frame which switches the LED off. The LED is not queried for "on" in
            // between.
            foot.script({zrltest::ack(), kLedIsOff});
            foot.answer(zrltest::ack());
            ASSERT_TRUE(drain(thread, 40));
            EXPECT_EQ(foot.takeFrames(), (Frames{kLedOffFrame, "L"}));
        } else {
            start();
            if (c.pendingReading) {
                reading(std::nullopt);
                stop(steps);
                EXPECT_EQ(state(), ASL::CTestZrlSensor::State::waitForCmdExecution);
                foot.script({zrltest::ack(), kLedIsOff});
                // If this late reading were evaluated, the sum of x would be 3 instead of 0.
                foot.answer(xyReply(3, 3));
                ASSERT_TRUE(drain(thread, 40));
                EXPECT_EQ(foot.takeFrames(), (Frames{kLedOffFrame, "L"}));
                double x = 0.0;
                double y = 0.0;
                double beta = 0.0;
                sums(x, y, beta);
                EXPECT_DOUBLE_EQ(x, 0.0) << "the last reading is not evaluated";
            } else {
                foot.script({zrltest::ack(), kLedIsOff});
                stop(steps);
                EXPECT_EQ(foot.takeFrames(), (Frames{kLedOffFrame, "L"}));
            }
        }
        EXPECT_EQ(reports(), Reports{"done"});
        EXPECT_EQ(executor->executed, 1);
        EXPECT_EQ(state(), ASL::CTestZrlSensor::State::idle);
        EXPECT_EQ(steps.done, 1);
        // As many ticks as reading() grants for the next question, so a pause timer left running
        // would show up as a "Z".
        wait(20);
        EXPECT_TRUE(foot.takeFrames().empty()) << "no reading after the stop";
        // The main statechart runs the test again for the next stop.
        on([&] { procedureRequester.log.clear(); });
        // The counter and the log go back to zero so that each case can expect exactly one
        // execution and one report; execute() then makes the test ready for the next start.
        executor->executed = 0;
        execute(*test);
    }
}

// The states a whole run passes, by their entry traces: the LED found off once on the way on and
// found on once on the way off, two readings, a stop in the pause. Each composite state is entered
// once for its stay, its leaves as often as the run comes back to them.
TEST_F(TestZrlSensorTest, ARunEntersEachStateInTurnAndTheLedAttemptsStayInsideTheirSwitching)
{
    // The first query finds the LED off, so the set frame and the query are sent a second time
    // before the first "Z" goes out.
    foot.script({zrltest::ack(), kLedIsOff, zrltest::ack(), kLedIsOn, xyReply(5, 5)});
    on([&] { test->startTest(); });
    ASSERT_TRUE(drain(thread, 40));
    ASSERT_EQ(foot.takeFrames(), (Frames{kLedOnFrame, "L", kLedOnFrame, "L", "Z"}));
    reading(1, 1);
    // The mirror image for switching off: the LED is found on once, which costs a second pair of
    // frames.
    foot.script({zrltest::ack(), kLedIsOn, zrltest::ack(), kLedIsOff});
    zrltest::StepRecorder steps;
    stop(steps);
    EXPECT_EQ(foot.takeFrames(), (Frames{kLedOffFrame, "L", kLedOffFrame, "L"}));
    const std::vector<std::string> names = {"> testZrlSensorIdle", "> switchingLedOn", "> settingLed",
                                            "> checkingLedOn",     "> testRunning",    "> getXYData",
                                            "> gettingXYData",     "> waiting",        "> switchingLedOff",
                                            "> resettingLed",      "> checkingLedOff", "> sendCommandDone"};
    // The idle state appears only at the end because SetUp dropped the traces before the start.
    // The first reading and the one after the pause each bring getXYData, gettingXYData and
    // waiting, while testRunning is entered once.
    EXPECT_EQ(tracedSteps(names),
              (std::vector<std::string>{"> switchingLedOn", "> settingLed", "> checkingLedOn", "> settingLed",
                                        "> checkingLedOn", "> testRunning", "> getXYData", "> gettingXYData",
                                        "> waiting", "> getXYData", "> gettingXYData", "> waiting", "> switchingLedOff",
                                        "> resettingLed", "> checkingLedOff", "> resettingLed", "> checkingLedOff",
                                        "> sendCommandDone", "> testZrlSensorIdle"}));
    EXPECT_EQ(reports(), Reports{"done"});
    EXPECT_EQ(state(), ASL::CTestZrlSensor::State::idle);
}

TEST_F(TestZrlSensorTest, AStopBeforeAnyStartReportsDoneAtOnce)
{
    // Nothing is scripted: the test has to report done without a single frame to the foot.
    zrltest::StepRecorder steps;
    stop(steps);
    EXPECT_TRUE(foot.takeFrames().empty());
    EXPECT_EQ(reports(), Reports{"done"});
    EXPECT_EQ(executor->executed, 1);
    EXPECT_EQ(steps.done, 1);
}

TEST_F(TestZrlSensorTest, AnLedThatStaysOffAfterFiveAttemptsOrAFailingReadingEndsTheTestAsFailed)
{
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> replies;
        std::uint32_t ticks;
        Frames frames;
        const char* trace;
    };
    // Each attempt uses two replies and two frames, so five attempts make ten of each; a sixth
    // attempt would show up as extra frames.
    std::vector<std::optional<std::string>> ledStaysOff;
    Frames fiveAttempts;
    for (int i = 0; i < 5; ++i) {
        ledStaysOff.insert(ledStaysOff.end(), {zrltest::ack(), kLedIsOff});
        fiveAttempts.insert(fiveAttempts.end(), {kLedOnFrame, "L"});
    }
    // The LED case fails without any time passing, hence 0 ticks. The reading is asked three times
    // without an answer, so its case needs ticks for the time-outs to run off.
    const Case cases[] = {
        {"the LED stays off", ledStaysOff, 0, fiveAttempts, "Error/Default> cannot switch ZRL-Foot-LED on"},
        {"the reading times out",
         {zrltest::ack(), kLedIsOn, std::nullopt, std::nullopt, std::nullopt},
         40,
         {kLedOnFrame, "L", "Z", "Z", "Z"},
         "Error/Default> ZRL-Command execution:  Uart Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& reply : c.replies) {
            foot.script({reply});
        }
        on([&] { test->startTest(); });
        ASSERT_TRUE(drain(thread, 40));
        wait(c.ticks);
        EXPECT_EQ(foot.takeFrames(), c.frames);
        EXPECT_EQ(reports(), Reports{"failed"});
        EXPECT_EQ(executor->executed, 1);
        // After a failure the test does not return to idle by itself; execute() at the end of the
        // loop prepares it for the next case.
        EXPECT_EQ(state(), ASL::CTestZrlSensor::State::sendingCommandFailed);
        EXPECT_EQ(countLines(c.trace), 1u);
        EXPECT_EQ(countLines("Error/Default> ZRL-Command execution command CTestZrlSensor failed."), 1u);
        // Both cases write the same closing error line, so without this the second case would
        // count it twice.
        traces.take();
        on([&] { procedureRequester.log.clear(); });
        executor->executed = 0;
        execute(*test);
    }
}

} // namespace
