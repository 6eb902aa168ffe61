// Length control on the controller's thread with a scripted processor: the sensor callback's
// switching (waiting for the length-sensor foot in recording mode 5), its conversions with the
// tool resolution (and a resolution that is not above 0), and the updater's recording: the first
// two increments after entering a recordable segment are not written, and exactly one increment
// goes through after the segment is left.
#include "sewing_controller/SWC/core/CSwcLMSSensorCB.h"
#include "sewing_controller/SWC/core/CSwcLMSUpdater.h"
#include "drives/LMSI/CMsgLMSActivate.h"
#include "drives/LMSI/CMsgLMSValueChanged.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Drives the real sensor callback and updater by messages and direct requests on the controller's
// thread, then reads the results from the test's own thread. Sensor counts reach the controller
// only while the sensor is active, and switching the sensor also takes the updater between
// "inactiveLMS" and "idle". From "idle" the updater goes through "waitingOnFirstLMSValue" on
// entering a segment and "lastLMSValueConsumed" on leaving it, and the recorded lengths end up as
// writes in the scripted processor.
constexpr std::uint16_t kLengthId = 118;     // SEW_LMS_CURRENT_LENGTH
constexpr std::uint16_t kResolutionId = 209; // SEW_LMS_TOOL_RESOLUTION
constexpr std::uint16_t kRecommendationId = 217;

// The value goes into a VariantPtr, so each call needs its own CVariant from new; nullptr would
// stand for no value.
PARI::ParameterConstPtr lengthControlParameter(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

// Keeps the sensor switch's messages.
class LengthControlActivations : public LMSI::CMsgLMSActivate::CMsgLMSActivateReceiver {
public:
    void onMsgLMSActivate(LMSI::CMsgLMSActivate* message) override
    {
        // The receiver is created on the controller's thread while take() is called from the
        // test's thread, so both go through the mutex.
        std::lock_guard lock(m_mutex);
        m_flags.push_back(message->isActive());
    }
    std::vector<bool> take()
    {
        std::lock_guard lock(m_mutex);
        // Leaves the list empty, so each take() returns only the switches since the last one.
        return std::exchange(m_flags, {});
    }

private:
    std::mutex m_mutex;
    std::vector<bool> m_flags;
};

class LengthControl : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        // The tests search the trace text, so the channel is opened to Info. The level is shared
        // by the whole process, which is why TearDown resets it.
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        // The helper keeps the processor class-wide although it is a member of this fixture, so
        // TearDown resets that state before the member goes.
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
        thread = timerThread;
        ASSERT_TRUE(runOn(thread, [this] {
            // The updater has to exist before the sensor, whose switching changes the updater's
            // state. TearDown removes them in the opposite order.
            SWC::CSwcLMSUpdater::createInstance(thread);
            sensor = std::make_unique<SWC::CSwcLMSSensorCB>(&controller, thread);
            sensor->startBehavior();
            activations = std::make_unique<LengthControlActivations>();
        }));
        release();
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] {
            sensor.reset();
            activations.reset();
            SWC::CSwcLMSUpdater::deleteInstance();
        }));
        SWC::g_trace.resetLevel();
        SWC::swchelper::resetClassWideState();
        msgitest::ManualTickFramework::TearDown();
    }
    void on(const std::function<void()>& function)
    {
        ASSERT_TRUE(runOn(thread, function));
        drain();
        drain();
    }
    void publish(const PARI::ParameterConstPtr& parameter)
    {
        on([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); });
    }
    static SWC::CSwcLMSUpdater& updater() { return SWC::CSwcLMSUpdater::instance(); }
    // One increment of the length through the updater, at the sewing position.
    void increment(float millimetres, std::int32_t pattern, std::int32_t segment)
    {
        // The position is set before the update, because the length link exists only for certain
        // segments and the updater works on the one being sewn.
        processor.position = {pattern, segment, 0};
        on([&] { updater().updateLMSValue(lengthControlParameter(kLengthId, new PARI::CVariant(millimetres))); });
    }
    std::vector<float> writtenLengths()
    {
        std::vector<float> lengths;
        for (const auto& write : processor.writes) {
            lengths.push_back(write.parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat());
        }
        // Cleared so that the next call returns only newer writes; the order of the writes is
        // kept.
        processor.writes.clear();
        return lengths;
    }

    swctest::ScriptedSewingProcessor processor;
    swctest::RecordingSewingController controller;
    FwThread* thread = nullptr;
    std::unique_ptr<SWC::CSwcLMSSensorCB> sensor;
    std::unique_ptr<LengthControlActivations> activations;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
};

// With 333 micrometres a count, 3 counts are 999 micrometres or 0.999 mm, and 1 mm is 1000 / 333,
// cut down to 3 counts.
TEST_F(LengthControl, SensorCountsBecomeMillimetresWithTheToolResolution)
{
    // Without the parameter the resolution is 333 micrometres a count.
    EXPECT_FLOAT_EQ(sensor->convertLMSValueToMm(3), 0.999f);
    EXPECT_EQ(sensor->convertMmToLMSValue(1.0f), 3);
    struct Case {
        std::int32_t published;
        std::int32_t used;
    };
    // The rows build on each other: 0 and -20 are refused, so the 500 of the first row stays in
    // use and 1 mm remains 2 counts. Only 250 replaces it, which gives 4.
    const Case cases[] = {{500, 500}, {0, 500}, {-20, 500}, {250, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.published);
        publish(lengthControlParameter(kResolutionId, new PARI::CVariant(c.published)));
        EXPECT_EQ(sensor->convertMmToLMSValue(1.0f), 1000 / c.used);
        EXPECT_EQ(sensor->getResolution(), c.used);
    }
    EXPECT_NE(traces.text().find("SEW_LMS_TOOL_RESOLUTION 0 is not above 0: 500 is kept"), std::string::npos);
}

TEST_F(LengthControl, SensorWaitsForItsPresserFootAndCountsOnlyWhileActive)
{
    // Recording mode 5 with another foot recommended: the sensor waits for the foot.
    processor.setControlLink(lengthControlParameter(kRecommendationId, new PARI::CVariant(std::string("1C"))));
    on([&] { sensor->requestLMSSensorOn(); });
    EXPECT_STREQ(sensor->getActiveStateName(), "waitForLmsPresserFootNotification");
    on([&] { LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedSender().send(std::int32_t{3}); });
    EXPECT_EQ(controller.take(), std::vector<std::string>{}) << "a value while waiting is dropped";
    // Asking for the sensor sends no activation while the foot is awaited; the message follows
    // once the foot is signalled as possible.
    EXPECT_EQ(activations->take(), std::vector<bool>{});

    on([&] { sensor->signalLmsPresserFootIsPossible(); });
    EXPECT_STREQ(sensor->getActiveStateName(), "active");
    EXPECT_EQ(activations->take(), std::vector<bool>{true});
    // Nothing called activateLMS here: the sensor becoming active brought the updater out of
    // "inactiveLMS".
    EXPECT_STREQ(updater().getActiveStateName(), "idle");
    on([&] { LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedSender().send(std::int32_t{3}); });
    EXPECT_FLOAT_EQ(sensor->getLMSValue(), 0.999f);
    // The order counts: the wait flag is set before the controller is told of the value.
    EXPECT_EQ(controller.take(), (std::vector<std::string>{"setMyWaitForLMS 1", "valueFromLMSReceived"}));

    on([&] { sensor->requestLMSSensorOff(); });
    EXPECT_STREQ(sensor->getActiveStateName(), "inactive");
    EXPECT_EQ(activations->take(), std::vector<bool>{false});
    EXPECT_STREQ(updater().getActiveStateName(), "inactiveLMS");

    // With the sensor's foot recommended ("3A" while no name of it was published) the sensor goes
    // on at once.
    processor.setControlLink(lengthControlParameter(kRecommendationId, new PARI::CVariant(std::string("3A"))));
    on([&] { sensor->requestLMSSensorOn(); });
    EXPECT_STREQ(sensor->getActiveStateName(), "active");
    EXPECT_EQ(activations->take(), std::vector<bool>{true});
}

TEST_F(LengthControl, RecordingSkipsTwoIncrementsAfterEnteringAndTakesOneAfterLeaving)
{
    // The length link belongs to pattern 0, segment 2 and holds 10, the base of every sum below.
    processor.setControlLink(swctest::makeParameter(kLengthId, 10.0f, 0.0f, 500.0f), 0, 2, -1);
    on([&] { updater().activateLMS(); });
    increment(1.0f, 0, 2);
    EXPECT_EQ(writtenLengths(), std::vector<float>{}) << "outside a recordable segment nothing is recorded";

    on([&] { updater().enterRecordableSegment(); });
    EXPECT_STREQ(updater().getActiveStateName(), "waitingOnFirstLMSValue");
    increment(1.0f, 0, 2);
    increment(2.0f, 0, 2);
    EXPECT_EQ(writtenLengths(), std::vector<float>{}) << "the first two increments are not written";
    // Taking the calls here shows that the two skipped increments led to a single call on the
    // processor and no write.
    EXPECT_EQ(processor.takeCalls(), std::vector<std::string>{"leaveRecordedSegment 0 -1"});
    increment(3.0f, 0, 2);
    increment(4.0f, 0, 2);
    // Since the link stays at 10, the increments 3 and 4 give 13 and 14; with a link that took the
    // written value the second would be 17.
    EXPECT_EQ(writtenLengths(), (std::vector<float>{13.0f, 14.0f}))
        << "each increment is added to the segment's length (the scripted link keeps 10)";
    EXPECT_NE(traces.text().find("NOT Updated"), std::string::npos);

    on([&] { updater().exitRecordableSegment(); });
    EXPECT_STREQ(updater().getActiveStateName(), "lastLMSValueConsumed");
    // The last increment is written as 10 + 5 and itself ends the state, so the 6 that follows
    // already meets "idle".
    increment(5.0f, 0, 2);
    EXPECT_EQ(writtenLengths(), std::vector<float>{15.0f}) << "one increment after leaving";
    EXPECT_STREQ(updater().getActiveStateName(), "idle");
    increment(6.0f, 0, 2);
    EXPECT_EQ(writtenLengths(), std::vector<float>{}) << "then nothing until the next segment";

    // A refused write is traced; the position still follows the sewing.
    on([&] { updater().enterRecordableSegment(); });
    // Entering again starts the skipping anew, so three increments are needed: two are dropped and
    // only the third reaches the refused write.
    processor.acceptWrites = false;
    increment(1.0f, 0, 2);
    increment(1.0f, 0, 2);
    increment(1.0f, 0, 2);
    EXPECT_NE(traces.text().find("failed  ControlLink returned false"), std::string::npos);
    // Recording is still on here; deactivating works without leaving the segment first.
    on([&] { updater().deactivateLMS(); });
    EXPECT_STREQ(updater().getActiveStateName(), "inactiveLMS");
}

} // namespace
