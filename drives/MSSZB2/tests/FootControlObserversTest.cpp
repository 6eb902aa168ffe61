// The sensor's input observers: the pedal's classification into ranges with its forward value and
// published position, the slider's normalisation with the calibration corrections, and the safety
// gate of the pedal and the keys (a press waits for the circuit, a release always passes).
#include "drives/MSSZB2/CFootControlSensorObserver.h"
#include "drives/MSSZB2/CStartStopSensorObserver.h"
#include "drives/MSSZB2/CVFMObserver.h"
#include "drives/MSSZB2/tests/MssTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace msstest {
namespace {

using Pedal = MSSZB2::CManualSpeedSensor::CFootControlSensorObserver;
using Slider = MSSZB2::CManualSpeedSensor::CStartStopSensorObserver;
using Words = std::vector<std::string>;

// Takes readings from both sides of the range edges. The forward figures fit a straight rise from
// 105 to 175: (140 - 105) * 255 / 70 = 127, and 127 * 100 / 255 = 49 percent.
TEST(FootControlClassification, DefaultRangesOnAPedalOf0To255)
{
    struct Case {
        std::uint32_t raw;
        std::uint32_t value;
        std::int32_t range;
        std::optional<std::int32_t> percent;
    };
    // An empty percent means the reading carries no position. The two undefined zones differ: 5
    // and 39 keep their raw value, while 55 and 79 give 0. Readings from 80 to 105 already count
    // as forward, though still with value 0.
    const Case cases[] = {
        {0, 0, Pedal::eInactive, 0},      {4, 0, Pedal::eInactive, 0},      {5, 5, Pedal::eUndefined, {}},
        {39, 39, Pedal::eUndefined, {}}, // the raw reading is handed on
        {40, 0, Pedal::eKickback, -1},    {54, 0, Pedal::eKickback, -1},    {55, 0, Pedal::eUndefined, {}},
        {79, 0, Pedal::eUndefined, {}},   {80, 0, Pedal::eForward, 0},      {90, 0, Pedal::eForward, 0},
        {105, 0, Pedal::eForward, 0},     {140, 127, Pedal::eForward, 49},  {175, 255, Pedal::eForward, 100},
        {200, 255, Pedal::eForward, 100}, {255, 255, Pedal::eForward, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        const Pedal::Reading reading = Pedal::classify(Pedal::Thresholds{}, c.raw, 0, 255);
        EXPECT_EQ(reading.value, c.value);
        EXPECT_EQ(reading.range, c.range);
        EXPECT_EQ(reading.percent, c.percent);
    }
}

TEST(FootControlClassification, ThresholdsMustRiseWithAForwardSpan)
{
    Pedal::Thresholds good;
    EXPECT_TRUE(Pedal::isValid(good));
    Pedal::Thresholds empty;
    // Equal limits are refused as well as falling ones, since they leave the forward range without
    // a span.
    empty.forwardPercentage = empty.forwardMin;
    EXPECT_FALSE(Pedal::isValid(empty));
    Pedal::Thresholds falling;
    // A single step the wrong way is enough to fail.
    falling.backward = falling.lowerUndefined - 1;
    EXPECT_FALSE(Pedal::isValid(falling));
}

// With corrections of 20 and 35, 220 is the first reading to reach 255; 250 would come to 230 *
// 255 / 200 = 293 and shows the cap. With 100 and 155 both edges meet at 100, so 200 yields the
// undivided product 100 * 255, which the cap also brings to 255.
TEST(SliderNormalisation, MapsTheCalibratedSpanOntoTheRange)
{
    struct Case {
        std::uint32_t raw;
        std::int32_t minCorrection;
        std::int32_t maxCorrection;
        std::uint32_t want;
    };
    const Case cases[] = {
        {0, 0, 0, 0},       {128, 0, 0, 128},     {255, 0, 0, 255},   {10, 20, 35, 0},    // below the lower edge
        {20, 20, 35, 0},    {120, 20, 35, 127},   {220, 20, 35, 255}, {250, 20, 35, 255}, // held to RangeMax
        {100, 100, 155, 0}, {200, 100, 155, 255}, // an empty span is not divided by
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.raw) + " " + std::to_string(c.minCorrection) + "/" +
                     std::to_string(c.maxCorrection));
        // RangeMin is 0 in these cases, so the value returned below the lower edge shows as 0.
        EXPECT_EQ(Slider::normalise(c.raw, 0, 255, c.minCorrection, c.maxCorrection), c.want);
    }
}

// Gives the gate tests a common starting point, idle with the circuit inactive, and a way to look
// at the pedal observer's own state.
class SafetyGate : public SensorFixture {
protected:
    // Plugged in and through the null pass while the circuit is still inactive.
    void readyWithCircuitInactive()
    {
        connect.level = 1;
        // With the slider at 255, a fully pressed pedal shows as 100 in the requests expected
        // later.
        slider.reading = 255;
        ASSERT_TRUE(startSensor());
        answer(7);
        pedalAt(0);
        wait(500);
        ASSERT_EQ(state(), Sensor::idle);
        // Clears what start-up has collected, so that the tests compare only the requests they
        // cause themselves.
        listener->take();
    }
    Pedal::EState pedalState()
    {
        Pedal::EState result = Pedal::eNone;
        // The observer is not locked, so its state is read on the sensor's thread; checking runOn
        // keeps a call that never ran from passing unnoticed as eNone.
        EXPECT_TRUE(runOn(mss, [&] { result = sensor->getFootControlObserver()->getState(); }));
        return result;
    }
};

TEST_F(SafetyGate, APedalPressWaitsForTheActiveCircuitAndTheLastReadingCounts)
{
    readyWithCircuitInactive();
    // The two readings stand for different speeds, 49 and 100 percent of the pedal, so the request
    // sent later tells which of them was kept.
    pedalAt(140);
    pedalAt(200);
    EXPECT_EQ(listener->takeRequests(), Words{});
    EXPECT_EQ(pedalState(), Pedal::eWaitUSS);
    circuitActive(false);
    EXPECT_EQ(listener->takeRequests(), Words{}) << "an inactive circuit opens nothing";
    circuitActive(true);
    EXPECT_EQ(listener->takeRequests(), Words{"Start1 100"}) << "the reading stored last is passed on";
    EXPECT_EQ(pedalState(), Pedal::eIdle);

    // A release passes whatever the circuit says.
    circuitActive(false);
    pedalAt(0);
    EXPECT_EQ(listener->takeRequests(), Words{"Stop"});
}

TEST_F(SafetyGate, AReleaseEndsAHeldPress)
{
    readyWithCircuitInactive();
    pedalAt(200);
    pedalAt(0);
    EXPECT_EQ(pedalState(), Pedal::eIdle);
    // The circuit opens only after the release, so a press that was still remembered would show up
    // now as a start.
    circuitActive(true);
    EXPECT_EQ(listener->takeRequests(), Words{}) << "the press was given up";
    EXPECT_EQ(state(), Sensor::idle);
}

TEST_F(SafetyGate, AKeyPressWaitsForTheActiveCircuitAndItsReleaseAlwaysPasses)
{
    ASSERT_TRUE(startSensor(sensorForm(100)));
    answerWithId(1000000, 4);
    ASSERT_EQ(state(), Sensor::stop);
    listener->take();
    // Only the pointer is fetched here; calls through it are still made on the sensor's thread
    // with onMss.
    auto* keyObserver = [this] {
        MSSZB2::CManualSpeedSensor::CVFMObserver* observer = nullptr;
        EXPECT_TRUE(runOn(mss, [&] { observer = sensor->getStartStopKeyObserver(); }));
        return observer;
    }();
    // Calls the callback directly in place of the key-code handler. The observer ignores the
    // argument and passes on the code it was built with.
    onMss([keyObserver] { keyObserver->onStateEntered(32); });
    EXPECT_EQ(state(), Sensor::stop) << "held while the circuit is inactive";
    circuitActive(true);
    EXPECT_EQ(state(), Sensor::buttonPressed);
    circuitActive(false);
    onMss([keyObserver] { keyObserver->onStateExited(33); });
    EXPECT_EQ(state(), Sensor::stop);

    // Released while held: the press never reaches the sensor.
    onMss([keyObserver] { keyObserver->onStateEntered(32); });
    onMss([keyObserver] { keyObserver->onStateExited(33); });
    // The release has put the observer back in idle, which has no transition for an active
    // circuit, so no late press follows.
    circuitActive(true);
    // Lets time pass before the check, so that a start delayed by the key hold would be noticed
    // too.
    wait(200);
    EXPECT_EQ(state(), Sensor::stop);
    EXPECT_EQ(listener->takeRequests(), Words{});
}

} // namespace
} // namespace msstest
