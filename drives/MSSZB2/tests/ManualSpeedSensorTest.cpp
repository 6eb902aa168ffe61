// The manual speed sensor on its thread with fake inputs and the manual tick: silent until the
// control activates it, the branch the connect contact decides, the pedal's start, change and stop
// with the speed from pedal and slider, the stop answers 0 and 8, the heel kick and the kickback
// key, the start/stop key with and without a foot control, the box that the key shows beside a
// foot control, deactivation, the needle-stop toggle, the configurations it refuses, and the states
// its trace reports entered on the way through both branches.
#include "drives/MSSZB2/tests/MssTestSupport.h"

#include "drives/MSSZB2/MssTrace.h"
#include "framework/testsupport/TraceCapture.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace msstest {
namespace {

using Words = std::vector<std::string>;

class ManualSpeedSensor : public SensorFixture {};

TEST_F(ManualSpeedSensor, SendsNothingUntilActivatedAndAbortsOnASecondActivation)
{
    ASSERT_TRUE(startSensor());
    wait(200);
    EXPECT_EQ(state(), Sensor::inactive);
    EXPECT_EQ(listener->takeRequests(), Words{});

    // Not plugged in: Stop, then the key waits for the control's stop answer.
    answerWithId(0, 4);
    EXPECT_EQ(listener->takeRequests(), Words{"Stop"});
    EXPECT_EQ(state(), Sensor::footControlDisconnected_waitStop);
    answer(0);
    EXPECT_EQ(state(), Sensor::stop);

    answer(4);
    EXPECT_EQ(listener->takeRequests(), Words{"Abort 0"});
    EXPECT_EQ(state(), Sensor::stop) << "an activation while active changes no state";
}

TEST_F(ManualSpeedSensor, TheConnectContactDecidesTheBranchOnActivation)
{
    // The activation counts as the control's last answer when its Id is not above the sensor's
    // last request (a new sensor has sent none: Id 0); a disconnected key then waits for a stop.
    struct Case {
        std::int32_t plugged;
        bool activationCountsAsAnswer;
        Sensor::EState want;
    };
    const Case cases[] = {
        // Plugged in: the null pass, which the pedal's first reading (at rest) completes.
        {1, true, Sensor::waitConnect},
        {1, false, Sensor::waitConnect},
        {0, true, Sensor::footControlDisconnected_waitStop},
        {0, false, Sensor::stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("plugged " + std::to_string(c.plugged) + (c.activationCountsAsAnswer ? ", Id 0" : ", Id 1000000"));
        stopSensor();
        connect.level = c.plugged;
        ASSERT_TRUE(startSensor());
        answerWithId(c.activationCountsAsAnswer ? 0 : 1000000, 4);
        EXPECT_EQ(listener->takeRequests(), Words{"Stop"});
        EXPECT_EQ(state(), c.want);
        if (c.want == Sensor::footControlDisconnected_waitStop) {
            answer(8);
            EXPECT_EQ(state(), Sensor::stop);
        }
    }
}

TEST_F(ManualSpeedSensor, PedalStartsChangesAndStopsAtTheSpeedOfPedalAndSlider)
{
    readyWithPedal();
    // Slider at the top: the pedal's share alone. 140 is 127 of 255, 49 %.
    pedalAt(140);
    EXPECT_EQ(listener->take(), (Words{"P141=49", "Start1 49"}));
    pedalAt(200);
    EXPECT_EQ(listener->take(), (Words{"P141=100", "Change 100"}));
    // A reading of the same class and value passes nothing on.
    pedalAt(210);
    EXPECT_EQ(listener->take(), Words{});
    // The slider at half halves the speed.
    slider.reading = 128;
    wait(20);
    EXPECT_EQ(listener->take(), (Words{"Change 50", "P156=50"}));
    pedalAt(0);
    EXPECT_EQ(listener->take(), (Words{"P141=0", "Stop"}));
    EXPECT_EQ(state(), Sensor::waitStopFC);
    // Pressed again before the control answers: the Stop set the speed to 0, so it is sent.
    pedalAt(200);
    EXPECT_EQ(listener->takeRequests(), Words{"Change 50"});
    EXPECT_EQ(state(), Sensor::moving_run);
}

TEST_F(ManualSpeedSensor, AfterAStopAnswerZeroThePedalMustComeBackWhileEightRestartsAtOnce)
{
    struct Case {
        std::int32_t stopAnswer;
        bool restartsWithoutRelease;
    };
    for (const Case& c : {Case{0, false}, Case{8, true}}) {
        SCOPED_TRACE("answer " + std::to_string(c.stopAnswer));
        stopSensor();
        readyWithPedal();
        pedalAt(200);
        answer(1);
        EXPECT_EQ(listener->takeRequests(), Words{"Start1 100"});
        // The control stops the run while the pedal stays down.
        answer(c.stopAnswer);
        pedalAt(140);
        if (c.restartsWithoutRelease) {
            EXPECT_EQ(listener->takeRequests(), Words{"Start1 49"});
            continue;
        }
        EXPECT_EQ(listener->takeRequests(), Words{});
        EXPECT_EQ(state(), Sensor::waitInactive);
        pedalAt(0);
        EXPECT_EQ(state(), Sensor::idle);
        pedalAt(140);
        EXPECT_EQ(listener->takeRequests(), Words{"Start1 49"});
    }
}

TEST_F(ManualSpeedSensor, AHeelKickAsksForAKickbackAfter150MsAndItsReleaseEndsIt)
{
    readyWithPedal();
    pedalAt(45);
    EXPECT_EQ(state(), Sensor::waitKickback);
    wait(140);
    EXPECT_EQ(listener->takeRequests(), Words{}) << "not before 150 ms";
    wait(20);
    EXPECT_EQ(listener->takeRequests(), Words{"Kickback 1"});
    EXPECT_EQ(state(), Sensor::runConnect_kickback);
    pedalAt(0);
    EXPECT_EQ(listener->takeRequests(), Words{"Kickback 0"});
    answer(0);
    EXPECT_EQ(state(), Sensor::idle);
}

TEST_F(ManualSpeedSensor, AHeelKickLeftForForwardDropsItsDelay)
{
    readyWithPedal();
    pedalAt(45);
    pedalAt(200);
    EXPECT_EQ(listener->takeRequests(), Words{"Start1 100"});
    // The run ends and a new heel kick starts the delay again: the first one's timer is gone.
    pedalAt(0);
    answer(8);
    listener->take();
    pedalAt(45);
    wait(200);
    EXPECT_EQ(listener->takeRequests(), Words{"Kickback 1"}) << "one kickback, 150 ms after the second kick";
}

TEST_F(ManualSpeedSensor, OneTapOfTheKickbackKeyIsAWholeKickback)
{
    for (std::int32_t plugged : {0, 1}) {
        SCOPED_TRACE(plugged);
        stopSensor();
        connect.level = plugged;
        slider.reading = 255;
        ASSERT_TRUE(startSensor(sensorForm(2000, 0)));
        circuitActive(true);
        answerWithId(1000000, 4); // no answer before: the disconnected key runs at once
        pedalAt(0);
        wait(20);
        listener->take();
        key(30);
        EXPECT_EQ(listener->takeRequests(), (Words{"Kickback 1", "Kickback 0"}));
        answer(0);
        EXPECT_EQ(state(), plugged != 0 ? Sensor::idle : Sensor::stop);
    }
}

TEST_F(ManualSpeedSensor, WithoutAFootControlTheKeyMustBeHeldBeforeItStartsAndStopsWithTheNextPress)
{
    slider.reading = 128;
    ASSERT_TRUE(startSensor());
    circuitActive(true);
    answerWithId(1000000, 4);
    ASSERT_EQ(state(), Sensor::stop);
    listener->take();

    key(32);
    wait(1000);
    key(33);
    wait(2000);
    EXPECT_EQ(listener->takeRequests(), Words{}) << "released before the hold time";
    key(32);
    wait(1990);
    EXPECT_EQ(listener->takeRequests(), Words{});
    wait(20);
    // The slider's share of the full pedal.
    EXPECT_EQ(listener->takeRequests(), Words{"Start2 50"});
    key(33);
    key(32);
    EXPECT_EQ(listener->takeRequests(), Words{"Stop"});
    answer(0);
    EXPECT_EQ(state(), Sensor::stop);
}

TEST_F(ManualSpeedSensor, BesideAFootControlTheKeyStartsOnlyWhenTheControlEnabledIt)
{
    // Activated with 4: the key only shows the box while it is held.
    readyWithPedal(4);
    key(32);
    EXPECT_EQ(listener->take(), Words{"box Footcontrol connected"});
    EXPECT_EQ(state(), Sensor::buttonPressedNoFunction);
    wait(3000);
    key(33);
    EXPECT_EQ(listener->take(), Words{"close"});
    EXPECT_EQ(state(), Sensor::idle);

    // Activated with 7: held for the hold time it starts at the slider's speed.
    answer(7);
    listener->take();
    key(32);
    wait(1000);
    key(33);
    key(32); // the hold starts again; the first timer must not run on
    wait(1990);
    EXPECT_EQ(listener->takeRequests(), Words{});
    wait(20);
    EXPECT_EQ(listener->takeRequests(), Words{"Start2 100"});
    EXPECT_EQ(state(), Sensor::moving_run);
}

TEST_F(ManualSpeedSensor, DeactivationClosesTheBoxStopsThePollersAndSendsNothing)
{
    readyWithPedal(4);
    key(32);
    listener->take();
    answer(5);
    EXPECT_EQ(listener->take(), Words{"close"});
    EXPECT_EQ(state(), Sensor::inactive);
    pedalAt(200);
    slider.reading = 10;
    connect.level = 0;
    wait(200);
    EXPECT_EQ(listener->take(), Words{}) << "no poller reads any more";
}

TEST_F(ManualSpeedSensor, UnpluggingInAnyConnectedStateSendsStop)
{
    const std::vector<std::int32_t> pedals = {-1, 45, 200};
    for (std::int32_t reading : pedals) {
        SCOPED_TRACE(reading);
        stopSensor();
        readyWithPedal();
        if (reading >= 0) {
            pedalAt(reading);
        }
        listener->take();
        connect.level = 0;
        wait(20);
        const Words requests = listener->takeRequests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back(), "Stop");
        EXPECT_TRUE(state() == Sensor::footControlDisconnected_waitStop || state() == Sensor::stop);
    }
}

TEST_F(ManualSpeedSensor, HoldingTheKickbackKeyTogglesTheNeedleStopOnce)
{
    ASSERT_TRUE(startSensor());
    key(30);
    wait(1990);
    key(31);
    wait(3000);
    EXPECT_EQ(listener->take(), Words{}) << "released at 1990 ms";
    key(30);
    wait(2000);
    wait(3000);
    key(31);
    EXPECT_EQ(listener->take(), Words{"toggle"});
}

TEST_F(ManualSpeedSensor, RefusesConfigurationsItCannotComputeWith)
{
    const std::string rising =
        "<Range0Inactive>5</Range0Inactive><Range1Undefined>40</Range1Undefined><Range2Backward>55</Range2Backward>"
        "<Range3Undefined>80</Range3Undefined>";
    struct Case {
        const char* what;
        std::string pedalForm;
        std::uint32_t pedalMax;
        const char* pedalPoint;
        bool accepted;
    };
    const Case cases[] = {
        {"the defaults", "", 255, kPedalPoint, true},
        {"an empty forward span",
         "<root><MSS_FootControlSensorObserver>" + rising +
             "<Range4ForwardMin>105</Range4ForwardMin><Range5ForwardPercentage>105</Range5ForwardPercentage>"
             "<FilterCount>5</FilterCount></MSS_FootControlSensorObserver></root>",
         255, kPedalPoint, false},
        {"falling thresholds",
         "<root><MSS_FootControlSensorObserver><Range0Inactive>50</Range0Inactive><Range1Undefined>40</Range1Undefined>"
         "<Range2Backward>55</Range2Backward><Range3Undefined>80</Range3Undefined><Range4ForwardMin>105</Range4ForwardMin>"
         "<Range5ForwardPercentage>175</Range5ForwardPercentage><FilterCount>5</FilterCount>"
         "</MSS_FootControlSensorObserver></root>",
         255, kPedalPoint, false},
        {"a pedal range of 0", "", 0, kPedalPoint, false},
        {"a pedal range whose speed overflows", "", 6554, kPedalPoint, false},
        {"a pedal that is no analog input", "", 255, kConnectPoint, false},
        {"a pedal that is not registered", "", 255, "aiNoSuchPedal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stopSensor();
        pedal.rangeMax = c.pedalMax;
        const std::string form = sensorForm();
        std::string named = form;
        named.replace(named.find(kPedalPoint), std::string(kPedalPoint).size(), c.pedalPoint);
        EXPECT_EQ(startSensor(named, c.pedalForm), c.accepted);
        if (!c.accepted) {
            onMss([this] { sensor.reset(); }); // never initialised: no poller runs
        }
    }
}

// The states that the sensor's Info trace reports entered ("enter <state>"), in order, outermost
// first, each time it enters them; a step that no state takes enters nothing.
class ManualSpeedSensorStates : public SensorFixture {
protected:
    void SetUp() override
    {
        SensorFixture::SetUp();
        MSSZB2::g_trace.setLevel(TCSI::kTraceInfo);
    }
    void TearDown() override
    {
        SensorFixture::TearDown();
        MSSZB2::g_trace.resetLevel();
    }
    // The states entered since the last call.
    Words entered()
    {
        Words states;
        std::istringstream lines(traces.take());
        const std::string mark = "MSSZB2/Info/Default> enter ";
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(mark, 0) == 0) {
                states.push_back(line.substr(mark.size()));
            }
        }
        return states;
    }

    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
};

TEST_F(ManualSpeedSensorStates, BesideAFootControl)
{
    connect.level = 1;
    slider.reading = 255;
    ASSERT_TRUE(startSensor());
    EXPECT_EQ(entered(), Words{"inactive"});
    circuitActive(true);
    answer(7);
    wait(40);
    // The connect contact's completion goes on to the foot control's null pass at once, which the
    // pedal at rest passes.
    EXPECT_EQ(entered(),
              (Words{"active", "start", "waitStopConnect", "footControlConnected", "waitNullpass", "waitConnect"}));
    wait(500);
    EXPECT_EQ(entered(), (Words{"runConnect", "runConnect_stop", "idle"}));

    pedalAt(200);
    EXPECT_EQ(entered(), (Words{"runConnect_moving", "moving_run"}));
    answer(1);
    EXPECT_EQ(entered(), Words{});
    key(32);
    EXPECT_EQ(entered(), Words{"moving_waitStop"});
    // The pedal is still down: the test of the pedal waits for it to come back.
    answer(8);
    EXPECT_EQ(entered(), (Words{"testInactive", "in", "waitInactive"}));
    key(33);
    EXPECT_EQ(entered(), Words{});
    pedalAt(0);
    EXPECT_EQ(entered(), (Words{"runConnect_stop", "idle"}));

    pedalAt(200);
    pedalAt(0);
    EXPECT_EQ(entered(), (Words{"runConnect_moving", "moving_run", "waitStopFC"}));
    // Stopped with the pedal at rest: straight back to the stop.
    answer(0);
    EXPECT_EQ(entered(), (Words{"testInactive", "in", "runConnect_stop", "idle"}));

    pedalAt(45);
    EXPECT_EQ(entered(), Words{"waitKickback"});
    wait(160);
    EXPECT_EQ(entered(), Words{"runConnect_kickback"});
    pedalAt(0);
    EXPECT_EQ(entered(), Words{"runConnect_kickback"}) << "the release leaves and enters it again";
    answer(0);
    EXPECT_EQ(entered(), (Words{"runConnect_stop", "idle"}));

    key(32);
    EXPECT_EQ(entered(), Words{"runConnect_buttonPressed"});
    key(33);
    EXPECT_EQ(entered(), (Words{"runConnect_stop", "idle"}));

    answer(5);
    EXPECT_EQ(entered(), Words{"inactive"});
}

TEST_F(ManualSpeedSensorStates, WithoutAFootControl)
{
    connect.level = 0;
    slider.reading = 255;
    ASSERT_TRUE(startSensor());
    EXPECT_EQ(entered(), Words{"inactive"});
    circuitActive(true);
    answerWithId(0, 4);
    EXPECT_EQ(entered(), (Words{"active", "start", "footControlDisconnected", "footControlDisconnected_waitStop"}));
    answer(0);
    EXPECT_EQ(entered(), (Words{"runDisconnect", "stop"}));

    key(32);
    EXPECT_EQ(entered(), Words{"buttonPressed"});
    wait(2010);
    EXPECT_EQ(entered(), (Words{"moving", "run"}));
    slider.reading = 128;
    wait(20);
    EXPECT_EQ(entered(), Words{"run"}) << "a change of speed leaves and enters run again";
    key(33);
    EXPECT_EQ(entered(), Words{});
    key(32);
    EXPECT_EQ(entered(), Words{"waitStop"});
    answer(8);
    EXPECT_EQ(entered(), Words{"stop"});

    key(30);
    EXPECT_EQ(entered(), (Words{"kickback", "kickback"}));
    answer(0);
    EXPECT_EQ(entered(), Words{"stop"});

    // Plugged in: the stop goes out again and the null pass begins.
    connect.level = 1;
    wait(20);
    EXPECT_EQ(entered(), (Words{"waitStopConnect", "footControlConnected", "waitNullpass", "waitConnect"}));
    connect.level = 0;
    wait(20);
    // The last answer was a stop: no wait for another.
    EXPECT_EQ(entered(), (Words{"footControlDisconnected", "runDisconnect", "stop"}));
}

std::string mssFactoryFile(const std::string& name)
{
    return kvdtest::factoryFileText("V/Config/Machine/MSS/" + name + "1.xml");
}

TEST_F(ManualSpeedSensor, TheFactoryConfigurationsReadWithEveryKeyAndRunThePedal)
{
    const std::string sensorText = mssFactoryFile(Sensor::kClassName);
    const std::string pedalText = mssFactoryFile(MSSZB2::CManualSpeedSensor::CFootControlSensorObserver::kClassName);
    ASSERT_FALSE(sensorText.empty());
    ASSERT_FALSE(pedalText.empty());
    connect.level = 1;
    slider.reading = 128;
    ASSERT_TRUE(startSensor(sensorText, pedalText));
    circuitActive(true);
    answer(7);
    wait(400);
    wait(600);
    listener->take();
    pedal.reading = 200;
    wait(200);
    EXPECT_EQ(listener->takeRequests(), Words{"Start1 50"});
}

} // namespace
} // namespace msstest
