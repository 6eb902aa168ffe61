// The stitch regulator's bus client on a working thread with a message bus of the test's own:
// the change requests of the shot-mode and securing-stitch settings only in the stitch-regulator
// mode (the shot mode confirmed by a changed notice, the securing stitches not), the announcement
// of the shot mode and its withdrawal once, the service command of the bus only in the
// sensor-test mode, and leaveMode without a mode doing nothing at all.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CASL.h"
#include "machine/ASL/CASLMsgBusClient.h"
#include "machine/ASL/CMode.h"
#include "messaging/MSBI/tests/TestMsgBus.h"
#include "machine/ASL/tests/RegulatorTestSupport.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Notices = std::vector<std::string>;

// The main statechart as far as the bus client sees it: counts the starts of the sensor test.
class CountingMainStatechart : public ASL::CASL {
public:
    // The framework's reactive is a virtual base: the most derived class binds it to the thread.
    CountingMainStatechart(ASL::CMode* modeTracker, FwThread* thread) : FwReactive(thread), CASL(modeTracker, thread) {}
    // Takes the place of the chart's own dispatch: the start event of the sensor test is consumed
    // and counted, any other event is answered as not consumed.
    std::int32_t dispatchToRoot(std::int32_t eventId) override
    {
        if (eventId != ASL::evASLStartZRLTest::kId) {
            return kNotConsumed;
        }
        ++starts;
        return kConsumed;
    }
    // Written by the dispatch and read by the fixture's starts() on the same working thread, so a
    // plain int is enough.
    int starts = 0;
};

// The changed notices of parameter 102: "true", "false" or "none" (no value at all).
class ShotModeNotices : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    ShotModeNotices()
    {
        setSynchronous(true);
        registerParameter(ASL::CASLMsgBusClient::kShotModeId, true);
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        const PARI::ParameterConstPtr parameter = message->getParameter();
        // The value is looked for before it is read, because the withdrawal of the setting arrives
        // as a parameter without a value. Such a notice is kept as "none", so a test can tell it
        // from "false".
        if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
            notices.push_back("none");
            return;
        }
        notices.push_back(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool() ? "true" : "false");
    }
    Notices notices;
};

// The settings as the sewing statechart and the sensor-data command hold them.
struct Settings {
    // The shot mode is held in two places, the sewing statechart and the sensor-data command.
    // Comparing both shows whether a change reached the two of them.
    bool sewShotMode;
    bool sensorShotMode;
    // The stitches still to be sewn, not the configured number: 4 after a request with true, 0
    // after one with false.
    std::uint32_t securingStitches;
    bool operator==(const Settings& other) const
    {
        return sewShotMode == other.sewShotMode && sensorShotMode == other.sensorShotMode &&
               securingStitches == other.securingStitches;
    }
};

// GoogleTest prints a failed comparison through this operator, for example as "sew 1 sensor 1
// securing 4"; without it the struct would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const Settings& s)
{
    return out << "sew " << s.sewShotMode << " sensor " << s.sensorShotMode << " securing " << s.securingStitches;
}

// Builds the bus client and its partners on one working thread and uses them from there. A test
// goes through on(), step() or a helper built on them and never touches these objects directly
// from its own thread.
class AslBusClientTest : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        // The trace level is shared by the whole process, so the old one is kept and put back in
        // TearDown; otherwise later tests would run with this one.
        m_level = ASL::g_trace.getLevel();
        ASL::g_trace.setLevel(TCSI::kTraceInfo);
        SYM::CSystemMGR::createInstance();
        // The test's bus is made known as thread owner and as bus manager before the client is
        // built. TearDown undoes the two in reverse order.
        THM::CThreadMGR::instance()->registerThreadOwner(&bus);
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(&bus);
        thread = makeThread();
        // The system manager takes the registration on the framework's main thread, with the
        // thread manager: let it, before the tear-down can end the thread manager.
        ASSERT_TRUE(drain(mainThread()));
        // A fatal assertion inside the function would leave that function only, not SetUp. The
        // result is therefore carried out in a flag and asserted here.
        bool ready = false;
        on([&] {
            sensor = std::make_unique<ASL::CGetSensorData>();
            sew = std::make_unique<ASL::CSewWithZrl>(nullptr, nullptr, thread);
            testZrlSensor = std::make_unique<ASL::CTestZrlSensor>(nullptr, nullptr, thread);
            // The parts are bound before the configuration is read, because each nested part takes
            // its own values from it and a stored part with nothing bound makes the read fail.
            zrltest::bindRegulatorParts(configuration, resolutionX, resolutionY, *sensor, *sew, *testZrlSensor);
            ready = cmditest::readScriptForm(configuration, zrltest::regulatorFactoryConfiguration());
            modeTracker = std::make_unique<ASL::CMode>(thread);
            // The main statechart gets the mode tracker as a plain pointer, so the tracker is made
            // before it and destroyed after it.
            main = std::make_unique<CountingMainStatechart>(modeTracker.get(), thread);
            notices = std::make_unique<ShotModeNotices>();
            requests = std::make_unique<PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender>();
            client = std::make_unique<ASL::CASLMsgBusClient>(&configuration, thread);
            // The client receives its partners as plain pointers before its behaviour starts. They
            // stay the fixture's own and have to outlive the client.
            client->setMainStatechart(main.get());
            client->setSensorData(sensor.get());
            client->setSewWithZrl(sew.get());
            // The chain stops at the first failure: nothing is started on a configuration that was
            // not read, and the client is not started when the main statechart refuses. The empty
            // token means that nobody waits for a confirmation.
            ready = ready && main->startBehavior() && client->startBehavior(SYMI::CConfirmationTokenPtr());
        });
        ASSERT_TRUE(ready);
    }
    void TearDown() override
    {
        // Destroyed on the thread that built them, users before the objects they point to: the
        // client goes first, the main statechart before its mode tracker.
        on([&] {
            client.reset();
            requests.reset();
            notices.reset();
            main.reset();
            modeTracker.reset();
            sew.reset();
            testZrlSensor.reset();
            sensor.reset();
        });
        // The bus is a member of this fixture, so the singleton and the thread manager have to let
        // go of it before the fixture ends.
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(&bus);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&bus);
        ASL::g_trace.setLevel(m_level);
        Framework::TearDown();
    }

    // Callers pass functions that write to their local variables by reference and read these right
    // after the call, so the function must have run by the time this returns.
    void on(const std::function<void()>& function) { ASSERT_TRUE(runOn(thread, function)); }
    // Runs the operation, then lets the thread handle what it queued.
    void step(const std::function<void()>& function)
    {
        on(function);
        ASSERT_TRUE(drain(thread));
    }
    void request(std::uint16_t id, bool value)
    {
        // The sender lives on the working thread, so the request goes out from there; the drain in
        // step() lets it be handled before the test looks at the result.
        step([&] { requests->send(id, value); });
    }
    Notices takeNotices()
    {
        Notices copy;
        // Copies and empties the list in one run on the thread, so each call answers only the
        // notices since the call before.
        on([&] { copy = std::exchange(notices->notices, {}); });
        return copy;
    }
    Settings settings()
    {
        Settings now{};
        // All three values are read in one run on the working thread, so no event handled there
        // can change one of them between two reads.
        on([&] { now = {sew->isShotMode(), sensor->isShotModeEnabled(), sew->getRemainingSecuringStitches()}; });
        return now;
    }
    int starts()
    {
        int count = 0;
        on([&] { count = main->starts; });
        return count;
    }
    std::size_t countLines(const std::string& text) const
    {
        // Counts lines, not occurrences: a line that holds the text twice counts once. An expected
        // count of 1 therefore catches a missing trace as well as a repeated one.
        const std::vector<std::string> lines = traces.lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    // Declared first, so the capture starts before the other members are built and ends after they
    // are destroyed.
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
    msbtest::TestMsgBus bus;
    FwThread* thread = nullptr;
    ASL::CAslConfigurations configuration;
    ASL::CGetResolutionX resolutionX{nullptr, nullptr};
    ASL::CGetResolutionY resolutionY{nullptr, nullptr};
    // From here on the objects are held by pointer, because they are built and destroyed on the
    // working thread, which exists only once SetUp has made it. The members above are built
    // together with the fixture.
    std::unique_ptr<ASL::CTestZrlSensor> testZrlSensor;
    std::unique_ptr<ASL::CGetSensorData> sensor;
    std::unique_ptr<ASL::CSewWithZrl> sew;
    std::unique_ptr<ASL::CMode> modeTracker;
    std::unique_ptr<CountingMainStatechart> main;
    std::unique_ptr<ShotModeNotices> notices;
    std::unique_ptr<PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender> requests;
    std::unique_ptr<ASL::CASLMsgBusClient> client;

private:
    std::int32_t m_level = 0;
};

TEST_F(AslBusClientTest, OnlyTheStitchRegulatorModeTakesTheSettingsAndOnlyTheShotModeIsConfirmed)
{
    const Settings initial{false, false, 0};
    // Outside the mode neither request reaches the client.
    request(ASL::CASLMsgBusClient::kShotModeId, true);
    // Both requests ask for true, the opposite of the initial state, so one that got through would
    // show in the settings.
    request(ASL::CASLMsgBusClient::kSecuringStitchesId, true);
    EXPECT_EQ(settings(), initial);
    EXPECT_TRUE(takeNotices().empty());

    step([&] { client->enterStitchRegulatorMode(SYMI::CConfirmationTokenPtr()); });
    request(ASL::CASLMsgBusClient::kShotModeId, true);
    // One request changes both holders of the shot mode, while the securing stitches stay at 0.
    EXPECT_EQ(settings(), (Settings{true, true, 0}));
    EXPECT_EQ(takeNotices(), Notices{"true"}) << "the change took effect";
    EXPECT_EQ(countLines("onMsgPARChangeParameter ZRL_SHOTMODE_IS_ENABLED = true"), 1u);

    request(ASL::CASLMsgBusClient::kSecuringStitchesId, true);
    // The request carries only true or false; the 4 comes from the factory configuration that
    // SetUp has read.
    EXPECT_EQ(settings(), (Settings{true, true, 4})) << "the configured number of securing stitches";
    EXPECT_EQ(countLines("onMsgPARParameterChanged ZRL_INSERT_SECURING_STITCHES = true"), 1u);
    request(ASL::CASLMsgBusClient::kSecuringStitchesId, false);
    EXPECT_EQ(settings(), (Settings{true, true, 0}));
    EXPECT_TRUE(takeNotices().empty()) << "no notice for the securing stitches";

    // A request without any value changes nothing.
    step([&] { requests->send(PARI::ParameterConstPtr(new PARI::CParameter(ASL::CASLMsgBusClient::kShotModeId))); });
    EXPECT_EQ(settings(), (Settings{true, true, 0}));
    EXPECT_TRUE(takeNotices().empty());

    // Left, the requests no longer arrive.
    step([&] { client->leaveMode(SYMI::CConfirmationTokenPtr()); });
    // Asks for false while the shot mode is on: had the request still been taken, both flags would
    // have changed.
    request(ASL::CASLMsgBusClient::kShotModeId, false);
    EXPECT_EQ(settings(), (Settings{true, true, 0}));
    EXPECT_TRUE(takeNotices().empty());
}

TEST_F(AslBusClientTest, TheAnnouncedShotModeIsWithdrawnOnceAndLeavingWithoutAModeDoesNothing)
{
    // No mode has been entered yet, so there is neither a subscription to end nor an announced
    // setting to withdraw.
    step([&] { client->leaveMode(SYMI::CConfirmationTokenPtr()); });
    EXPECT_TRUE(takeNotices().empty());
    EXPECT_EQ(bus.unsubscriptions.load(), 0) << "not even an unsubscription";
    EXPECT_EQ(PARI::CMsgPARChangeParameter::getReceiverCount(ASL::CASLMsgBusClient::kShotModeId), 0u);

    // Only the sewing statechart is set by hand here. That the sensor-data command has the shot
    // mode too afterwards shows that publishing copies it there besides sending the notice.
    step([&] {
        client->enterStitchRegulatorMode(SYMI::CConfirmationTokenPtr());
        sew->setShotMode(true);
        client->publishShotMode();
    });
    EXPECT_EQ(takeNotices(), Notices{"true"});
    EXPECT_EQ(settings(), (Settings{true, true, 0})) << "set into both";
    EXPECT_EQ(PARI::CMsgPARChangeParameter::getReceiverCount(ASL::CASLMsgBusClient::kShotModeId), 1u);

    // Leaving ends the subscription, so the receiver count falls from 1 to 0, and sends one notice
    // without a value, so that listeners no longer take the last "true" for valid.
    step([&] { client->leaveMode(SYMI::CConfirmationTokenPtr()); });
    EXPECT_EQ(takeNotices(), Notices{"none"}) << "the setting is not available outside the mode";
    EXPECT_EQ(PARI::CMsgPARChangeParameter::getReceiverCount(ASL::CASLMsgBusClient::kShotModeId), 0u);
    // The second leave finds no mode in force and must not send the withdrawal again.
    step([&] { client->leaveMode(SYMI::CConfirmationTokenPtr()); });
    EXPECT_TRUE(takeNotices().empty());
}

TEST_F(AslBusClientTest, OnlyTheSensorTestModeTakesTheServiceCommandOfTheBus)
{
    // Sends one service command over the bus and lets the working thread handle it, so a count
    // read afterwards includes it.
    const auto command = [&](std::int32_t which) {
        bus.sendMsg(new MSBI::CMsgSrcCommand(which));
        ASSERT_TRUE(drain(thread));
    };
    command(MSBI::CMsgSrcCommand::eStart);
    step([&] { client->enterStitchRegulatorMode(SYMI::CConfirmationTokenPtr()); });
    command(MSBI::CMsgSrcCommand::eStart);
    step([&] { client->leaveMode(SYMI::CConfirmationTokenPtr()); });
    // Covers two commands at once: the one sent before any mode and the one sent in the
    // stitch-regulator mode.
    EXPECT_EQ(starts(), 0);

    step([&] { client->enterTestSensorMode(SYMI::CConfirmationTokenPtr()); });
    // Each of the three commands is sent once and each starts the sensor test, so the count goes
    // from 0 to 3.
    for (const std::int32_t which :
         {MSBI::CMsgSrcCommand::eStart, MSBI::CMsgSrcCommand::eStep, MSBI::CMsgSrcCommand::eStop}) {
        command(which);
    }
    EXPECT_EQ(starts(), 3) << "whatever the command says";
    request(ASL::CASLMsgBusClient::kShotModeId, true);
    EXPECT_EQ(settings(), (Settings{false, false, 0})) << "no settings in the sensor-test mode";

    step([&] { client->leaveMode(SYMI::CConfirmationTokenPtr()); });
    // After leaving, the command no longer reaches the statechart and the count stays at 3.
    command(MSBI::CMsgSrcCommand::eStart);
    EXPECT_EQ(starts(), 3);
}

} // namespace
