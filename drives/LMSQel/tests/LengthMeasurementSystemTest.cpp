// The length measurement on fake points, driven by the drive's messages and the manual tick: the
// statechart following the drive (the counter moved while resting is dropped, one delta per read
// window and one when it goes to rest, a restart within the stop delay), the counter's wrap-around,
// the read window registered by "SEW_LENGTH_CONTROL_MODE", the sensitivities and
// "KVD_LMS_REQUIRED", and the configuration and outputs that fail the initialisation.
#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/LMSQel/CLengthMeasurementSystem.h"
#include "drives/LMSQel/CSensitivityAdjust.h"
#include "drives/LMSQel/LmsTrace.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/LMSI/CMsgLMSActivate.h"
#include "drives/LMSI/CMsgLMSValueChanged.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using LMSQel::CLengthMeasurementSystem;
using LMSQel::CSensitivityAdjust;

// The counter of the length sensor, set by the test.
class LmsTestCounter : public IOPI::IDigitalInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    // The range of 0 to 65535 makes this a counter of 65536 steps, which is the modulus the
    // wrap-around test works with: from 65530 to 4 is a step of 10.
    std::uint32_t getRangeMax() override { return 65535; }
    std::uint32_t getRangeMin() override { return 0; }
    // Reading never fails and has no side effect, so two reads without a new m_value in between
    // give the same count.
    bool read(std::int32_t& value) override
    {
        value = m_value.load();
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    // Atomic because the test body sets it on its own thread while the statechart is read on the
    // lms thread.
    std::atomic<std::int32_t> m_value{0};
};

// An output that keeps what was written; it can refuse to open and has a settable range.
template <class Interface>
class LmsTestOutput : public Interface {
public:
    explicit LmsTestOutput(std::uint32_t rangeMax) : m_rangeMax(rangeMax) {}
    bool close() override { return true; }
    bool open() override { return m_opens; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return m_rangeMax; }
    std::uint32_t getRangeMin() override { return 0; }
    // The list has no lock of its own. The tests look at it after start() or onLms() has returned,
    // when the lms thread has been drained.
    void setValue(std::uint32_t value) override { m_written.push_back(value); }
    std::uint32_t m_rangeMax;
    bool m_opens = true;
    std::vector<std::uint32_t> m_written;
};

// Keeps the deltas and the "KVD_LMS_REQUIRED" flags, on the thread that built it.
class LmsTestListener : public LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedReceiver,
                        public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Registering in the constructor ties the receiver to the thread that runs it, so the fixture
    // builds the listener through onLms.
    LmsTestListener() { registerParameter(CLengthMeasurementSystem::kLmsRequiredParameter, true); }
    void onMsgLMSValueChanged(LMSI::CMsgLMSValueChanged* message) override
    {
        std::lock_guard lock(m_mutex);
        m_deltas.push_back(message->getDelta());
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        // The value is fetched before the lock is taken, so the mutex covers just the list. An
        // empty value and 0.0 both count as "not required".
        const PARI::VariantConstPtr value = message->getParameter()->getValue(PARI::CParameter::eTemporaryLayer, true);
        std::lock_guard lock(m_mutex);
        m_required.push_back(!value.isNull() && value->getDouble() != 0.0);
    }
    std::vector<std::int32_t> takeDeltas()
    {
        std::lock_guard lock(m_mutex);
        // The exchange hands over the list and leaves an empty one, so each call gives what
        // arrived since the previous call and a test can check one phase at a time.
        return std::exchange(m_deltas, {});
    }
    std::vector<bool> takeRequired()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_required, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_deltas;
    std::vector<bool> m_required;
};

// Records whether the initialisation step failed.
using LmsStepRecorder = kvdtest::StepRecorder;

// Every key of the configuration in its script form, with the two the tests vary.
std::string lmsConfigurationForm(std::int32_t offset9mm, std::int32_t stopDelayMs)
{
    // Apart from the two parameters, the values equal the defaults that the last test checks, so a
    // test differs from a default configuration just by its offset and stop delay.
    return "<root><LMSQel_CLMSQelConfiguration><SignalAdjustDelay>100</SignalAdjustDelay>"
           "<FilterCircuitEnable>0</FilterCircuitEnable>"
           "<CalibrateStepperSinglePeriod>1500000</CalibrateStepperSinglePeriod>"
           "<CalibrateStepperMoveRepeater>8</CalibrateStepperMoveRepeater>"
           "<CalibratePreDetectMinCount>1</CalibratePreDetectMinCount>"
           "<CalibrateFineDetectMinCount>10</CalibrateFineDetectMinCount>"
           "<CalibrationCorrection>0</CalibrationCorrection>"
           "<Offset9mmCorrection>" +
           std::to_string(offset9mm) + "</Offset9mmCorrection><StopDelayMs>" + std::to_string(stopDelayMs) +
           "</StopDelayMs></LMSQel_CLMSQelConfiguration></root>";
}

// Two framework threads stand in for the real ones: lms owns the statechart, the sensitivities and
// the listener, and driver sends the drive's messages. Each helper drains lms before it returns,
// so a test can check the result of a step straight after it. The fakes are members registered by
// address and have to be unregistered before the fixture goes.
class LengthMeasurement : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // All four points are registered before start(), because the initialisation fails when it
        // can't find one it needs.
        points()->registerIOPoint(CLengthMeasurementSystem::kCounterPoint, &counter);
        points()->registerIOPoint(CSensitivityAdjust::kChannelAPoint, &channelA);
        points()->registerIOPoint(CSensitivityAdjust::kChannelBPoint, &channelB);
        points()->registerIOPoint(CSensitivityAdjust::kFilterPoint, &filter);
        lms = makeThread();
        driver = makeThread();
        // The listener has to exist before start(): the initialisation already sends one
        // "KVD_LMS_REQUIRED" flag, which the sensitivity test expects to see.
        onLms([this] { listener = std::make_unique<LmsTestListener>(); });
    }
    void TearDown() override
    {
        // Both go on the thread that built them. The statechart goes here, ahead of the
        // configuration and the sensitivities, because it was given plain pointers to those two.
        onLms([this] {
            statechart.reset();
            listener.reset();
        });
        // The sender was made on the driver thread and is released there too, while runOn can
        // still use that thread. It is null if the drive was never started, and the reset then
        // does nothing.
        ASSERT_TRUE(runOn(driver, [this] { startSender.reset(); }));
        cmditest::Framework::TearDown();
        for (const char* name : {CLengthMeasurementSystem::kCounterPoint, CSensitivityAdjust::kChannelAPoint,
                                 CSensitivityAdjust::kChannelBPoint, CSensitivityAdjust::kFilterPoint}) {
            points()->unregisterIOPoint(name);
        }
        // This comes last because the loop above still reaches the manager through points().
        IOPI::IIOPointMGR::deleteInstance();
    }
    static IOPI::IIOPointMGR* points() { return IOPI::IIOPointMGR::getInstance(); }
    void onLms(std::function<void()> function)
    {
        // The function captures locals of the caller by reference in many places, which works
        // because runOn has finished with it before this returns. The drain then lets messages
        // sent by the function be handled as well.
        ASSERT_TRUE(runOn(lms, std::move(function)));
        ASSERT_TRUE(drain(lms, 4));
    }
    // Makes and initialises the statechart with the configuration's offset and stop delay;
    // answers whether the initialisation step kept its token unfailed.
    bool start(std::int32_t offset9mm = 0, std::int32_t stopDelayMs = 0)
    {
        // It lives outside the lambda so that the result can be read once the lms thread has
        // finished the step.
        LmsStepRecorder step;
        onLms([&] {
            // This destroys the configuration of an earlier start(), to which an earlier
            // statechart still points. A test that starts more than once therefore resets the
            // statechart first.
            configuration = std::make_unique<LMSQel::CLMSQelConfiguration>();
            EXPECT_TRUE(cmditest::readScriptForm(*configuration, lmsConfigurationForm(offset9mm, stopDelayMs)));
            sensitivity = std::make_unique<CSensitivityAdjust>();
            statechart = std::make_unique<CLengthMeasurementSystem>(lms);
            statechart->setRelations(nullptr, configuration.get(), sensitivity.get());
            statechart->resolveRelations();
            sensitivity->resolveRelations();
            // One token serves both initialisations, so a failure in the sensitivities or in the
            // statechart marks the same step as failed.
            SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&step));
            sensitivity->initialize(token);
            statechart->doInitialize(token);
        });
        return !step.failed;
    }
    // The drive's messages, sent from the drive's thread.
    void driveStarts()
    {
        ASSERT_TRUE(runOn(driver, [this] {
            // Made on first use so that it is built on the driver thread, then kept for further
            // starts until TearDown.
            if (startSender == nullptr) {
                startSender =
                    std::make_unique<UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender>();
            }
            startSender->send();
        }));
        ASSERT_TRUE(drain(lms, 4));
    }
    void driveStops()
    {
        // A drive state of 0 is what the statechart takes as the drive having stopped. While
        // measuring, it moves on to waiting for the end of the stop delay.
        ASSERT_TRUE(runOn(driver, [] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(std::int32_t{0}); }));
        ASSERT_TRUE(drain(lms, 4));
    }
    void window(bool in)
    {
        // The flag tells entering the window (true) from leaving it (false). Both go out under the
        // same window name, so the receiver has to tell them apart itself.
        ASSERT_TRUE(runOn(driver, [in] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send(
                CLengthMeasurementSystem::kReadPositionWindow, in, 1, 0);
        }));
        ASSERT_TRUE(drain(lms, 4));
    }
    // Sets or empties "SEW_LENGTH_CONTROL_MODE".
    void lengthControlMode(bool set)
    {
        ASSERT_TRUE(runOn(driver, [set] {
            // A default-built variant carries no value and stands for the emptied parameter. It is
            // not the same as sending 0.
            PARI::VariantPtr value(set ? new PARI::CVariant(std::int32_t{1}) : new PARI::CVariant());
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(
                new PARI::CParameter(CLengthMeasurementSystem::kLengthControlModeParameter, value)));
        }));
        ASSERT_TRUE(drain(lms, 4));
    }
    void passTicks(std::uint32_t count)
    {
        // Time moves just by this call, so a stop delay can't run out by chance between two steps
        // of a test.
        tick(count);
        ASSERT_TRUE(drain(lms, 4));
    }
    std::vector<std::int32_t> deltas()
    {
        std::vector<std::int32_t> result;
        onLms([&] { result = listener->takeDeltas(); });
        return result;
    }
    std::vector<bool> required()
    {
        std::vector<bool> result;
        onLms([&] { result = listener->takeRequired(); });
        return result;
    }
    // The query runs on the lms thread, where the statechart changes its state. The call goes
    // through get() because unique_ptr has no ->* operator. start() must have made the statechart
    // before.
    bool inState(bool (CLengthMeasurementSystem::*query)() const)
    {
        bool result = false;
        onLms([&] { result = (statechart.get()->*query)(); });
        return result;
    }

    LmsTestCounter counter;
    // Both channels need the same range, otherwise the initialisation fails. The test of
    // mismatched points sets channel B to 255 for that.
    LmsTestOutput<IOPI::IAnalogOutput> channelA{1023};
    LmsTestOutput<IOPI::IAnalogOutput> channelB{1023};
    LmsTestOutput<IOPI::IDigitalOutput> filter{1};
    FwThread* lms = nullptr;
    FwThread* driver = nullptr;
    std::unique_ptr<LmsTestListener> listener;
    std::unique_ptr<LMSQel::CLMSQelConfiguration> configuration;
    std::unique_ptr<CSensitivityAdjust> sensitivity;
    // Declared after the configuration and the sensitivities it points to, so that it would also
    // be destroyed before them without the reset in TearDown.
    std::unique_ptr<CLengthMeasurementSystem> statechart;
    std::unique_ptr<UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender> startSender;
};

// The deltas 7, 0 and 5 add up to 12, which is the way from 130 at the drive's start to 142 at
// rest. The 30 counted before the start appear in none of them.
TEST_F(LengthMeasurement, DropsWhatMovedAtRestAndReportsEachWindowAndTheRestAtTheStop)
{
    counter.m_value = 100;
    ASSERT_TRUE(start());
    lengthControlMode(true);
    window(true); // resting: no read
    EXPECT_TRUE(deltas().empty());

    // Were these 30 counts kept, the first window would report 37 instead of 7.
    counter.m_value = 130; // moved while resting
    driveStarts();
    EXPECT_TRUE(inState(&CLengthMeasurementSystem::isMeasuring));
    counter.m_value = 137;
    window(true);
    window(false); // leaving the window reads nothing
    counter.m_value = 137;
    window(true); // no movement: 0 is still sent
    // The stop itself reads nothing: these 3 counts are missing from the deltas checked next and
    // arrive with the final one.
    counter.m_value = 140;
    driveStops();
    EXPECT_TRUE(inState(&CLengthMeasurementSystem::isWaitingForEnd));
    EXPECT_EQ(deltas(), (std::vector<std::int32_t>{7, 0}));
    counter.m_value = 142;
    passTicks(1); // a stop delay of 0 is one tick
    EXPECT_TRUE(inState(&CLengthMeasurementSystem::isIdle));
    // The read at the end of the delay covers 137 to 142, so the run-out after the stop message is
    // included.
    EXPECT_EQ(deltas(), (std::vector<std::int32_t>{5}));
    driveStops(); // at rest: nothing
    passTicks(3);
    EXPECT_TRUE(deltas().empty());
}

TEST_F(LengthMeasurement, ARestartWithinTheStopDelayKeepsMeasuring)
{
    ASSERT_TRUE(start(0, 100));
    lengthControlMode(true);
    driveStarts();
    // These 4 counts fall before the stop and must survive the restart.
    counter.m_value = 4;
    driveStops();
    passTicks(5);
    driveStarts(); // within the 100 ms: the timer stops, nothing is dropped or sent
    EXPECT_TRUE(inState(&CLengthMeasurementSystem::isMeasuring));
    // A stop timer left running could expire during these ticks, send a delta and put the
    // statechart to rest.
    passTicks(20);
    EXPECT_TRUE(inState(&CLengthMeasurementSystem::isMeasuring));
    counter.m_value = 9;
    window(true);
    // The 9 covers everything since the first start, 4 before the stop and 5 after the restart. If
    // the restart dropped the count as a start from rest does, it would be 5.
    EXPECT_EQ(deltas(), (std::vector<std::int32_t>{9}));
}

TEST_F(LengthMeasurement, WithoutLengthControlModeOnlyTheRestIsReported)
{
    ASSERT_TRUE(start());
    // With no receiver for the window, the window messages below reach nobody and can't cause a
    // read.
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CLengthMeasurementSystem::kReadPositionWindow), 0U);
    driveStarts();
    counter.m_value = 3;
    window(true);
    counter.m_value = 8;
    window(true);
    driveStops();
    passTicks(1);
    // One delta for the whole run from 0 to 8. The value 3 at the first window leaves no trace.
    EXPECT_EQ(deltas(), (std::vector<std::int32_t>{8}));

    // Set, then emptied again: the window comes and goes with the value.
    lengthControlMode(true);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CLengthMeasurementSystem::kReadPositionWindow), 1U);
    // Setting the value a second time must not register a second receiver, or each window would be
    // read twice.
    lengthControlMode(true);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CLengthMeasurementSystem::kReadPositionWindow), 1U);
    lengthControlMode(false);
    EXPECT_EQ(UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CLengthMeasurementSystem::kReadPositionWindow), 0U);
}

TEST_F(LengthMeasurement, ReadsGiveTheShortSignedStepAcrossTheCountersEnd)
{
    // The difference is taken modulo 65536 and brought into the range by adding or subtracting
    // 65536. From 4 to 65530 is 65526, less 65536 gives -10. From 32768 to 0 is -32768, which lies
    // just outside and becomes 32768, whereas a plain cast to 16 bits would leave it negative.
    struct Case {
        std::int32_t from, to, delta;
    };
    // Steps lie in -32767 ... 32768: half the counter either way, the even split counted forward.
    const Case cases[] = {{65530, 4, 10},    {4, 65530, -10},   {0, 32767, 32767}, {32767, 0, -32767},
                          {0, 32768, 32768}, {32768, 0, 32768}, {100, 100, 0}};
    ASSERT_TRUE(start());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        std::int32_t first = 0;
        std::int32_t second = 0;
        onLms([&] {
            counter.m_value = c.from;
            // The first read moves the reference to c.from, and its result is ignored because it
            // depends on where the previous case ended. The next read must then give 0.
            statechart->readPosition();
            first = statechart->readPosition(); // two reads without movement
            counter.m_value = c.to;
            second = statechart->readPosition();
        });
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, c.delta);
    }
}

TEST_F(LengthMeasurement, SensitivitiesFollowActivationAndAreHeldToTheOutputsRange)
{
    struct Case {
        std::int32_t offset;
        std::uint32_t inactive; // the calibrated value is 0
        bool traced;
    };
    // The inactive value is the calibrated 0 plus the offset, held to 0 ... 1023: 7 stays 7, -5
    // becomes 0 and 2000 becomes 1023. The trace is expected just for the two that had to be cut.
    const Case cases[] = {{7, 7, false}, {-5, 0, true}, {2000, 1023, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        LMSQel::g_trace.setLevel(TCSI::kTraceInfo);
        // Built anew for each case, so that a range message from one case can't satisfy the check
        // of the next.
        kvdtest::TraceCapture capture{kvdtest::TraceController::console};
        ASSERT_TRUE(start(c.offset));
        EXPECT_EQ(channelA.m_written.back(), c.inactive);
        EXPECT_EQ(channelB.m_written.back(), c.inactive);
        EXPECT_EQ(capture.text().find("sensitivitySignalA Range exceeded") != std::string::npos, c.traced);
        EXPECT_EQ(required(), (std::vector<bool>{false}));
        onLms([] { LMSI::CMsgLMSActivate::CMsgLMSActivateSender().send(true); });
        // Active, the channel gets the calibrated 0 without the offset. For the offset -5 both
        // values are 0, so there the flag below is what shows the change.
        EXPECT_EQ(channelA.m_written.back(), 0U);
        EXPECT_EQ(required(), (std::vector<bool>{true}));
        onLms([] { LMSI::CMsgLMSActivate::CMsgLMSActivateSender().send(false); });
        EXPECT_EQ(channelB.m_written.back(), c.inactive);
        EXPECT_EQ(required(), (std::vector<bool>{false}));
        // Exactly one write, the 0 from FilterCircuitEnable: switching the measurement on and off
        // must not touch the filter again.
        EXPECT_EQ(filter.m_written, (std::vector<std::uint32_t>{0}));
        // The old statechart has to go before the next start() replaces the configuration it
        // points to. The written values are cleared so that the next case compares its own writes.
        onLms([this] { statechart.reset(); });
        channelA.m_written.clear();
        channelB.m_written.clear();
        filter.m_written.clear();
        LMSQel::g_trace.resetLevel();
    }
}

TEST_F(LengthMeasurement, MissingOrMismatchedPointsFailTheInitialisation)
{
    struct Case {
        const char* what;
        const char* missing;  // unregistered point, or null
        std::uint32_t rangeB; // channel B's range
        bool filterOpens;
        const char* traced;
    };
    // Each case breaks one thing and leaves the rest in order, so the traced text can be put down
    // to that one fault.
    const Case cases[] = {
        {"counter", CLengthMeasurementSystem::kCounterPoint, 1023, true, "diLmsAbCounter"},
        {"channel A", CSensitivityAdjust::kChannelAPoint, 1023, true, "aoLmsChannelA is missing"},
        {"filter", CSensitivityAdjust::kFilterPoint, 1023, true, "doLmsFilter is missing"},
        {"ranges", nullptr, 255, true, "ranges differ"},
        {"filter fails", nullptr, 1023, false, "doLmsFilter cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture{kvdtest::TraceController::console};
        if (c.missing != nullptr) {
            points()->unregisterIOPoint(c.missing);
        }
        // The faults are set before start() because the points are looked up, opened and compared
        // during the initialisation.
        channelB.m_rangeMax = c.rangeB;
        filter.m_opens = c.filterOpens;
        EXPECT_FALSE(start());
        EXPECT_NE(capture.text().find(c.traced), std::string::npos) << capture.text();
        onLms([this] { statechart.reset(); });
        channelB.m_rangeMax = 1023;
        filter.m_opens = true;
        if (c.missing != nullptr) {
            // The names are compared as std::string, by content and not by address. Whatever is
            // neither the counter nor channel A is taken as the filter, so a new case with another
            // missing point needs its own branch. The casts give the three operands one common
            // type.
            IOPI::IIOPoint* point = c.missing == std::string(CLengthMeasurementSystem::kCounterPoint)
                                        ? static_cast<IOPI::IIOPoint*>(&counter)
                                    : c.missing == std::string(CSensitivityAdjust::kChannelAPoint)
                                        ? static_cast<IOPI::IIOPoint*>(&channelA)
                                        : static_cast<IOPI::IIOPoint*>(&filter);
            points()->registerIOPoint(c.missing, point);
        }
    }
    // With everything restored the same fixture starts, which shows that the failures came from
    // the faults and that a failed initialisation leaves nothing behind that blocks a later one.
    EXPECT_TRUE(start());
}

TEST_F(LengthMeasurement, ConfigurationKeepsItsDefaultsWithoutAStoredForm)
{
    onLms([] {
        // A local object that hides the fixture's member of the same name. Nothing is read into
        // it, so the getters show the built-in defaults.
        LMSQel::CLMSQelConfiguration configuration;
        EXPECT_EQ(configuration.getSignalAdjustDelay(), 100);
        EXPECT_FALSE(configuration.getFilterCircuitEnable());
        EXPECT_EQ(configuration.getCalibrateStepperSinglePeriod(), 1500000);
        EXPECT_EQ(configuration.getCalibrateStepperMoveRepeater(), 8);
        EXPECT_EQ(configuration.getCalibratePreDetectMinCount(), 1);
        EXPECT_EQ(configuration.getCalibrateFineDetectMinCount(), 10);
        EXPECT_EQ(configuration.getCalibrationCorrection(), 0);
        EXPECT_EQ(configuration.getOffset9mmCorrection(), 0);
        EXPECT_EQ(configuration.getStopDelayMs(), 0);
        // Nothing loaded: the calibrated sensitivities have no value, which the caller reports.
        EXPECT_FALSE(configuration.getSensitivityA().has_value());
        CSensitivityAdjust sensitivity;
        // The missing sensitivities are answered with false and not replaced by 0. The object has
        // no resolved relations here, so the refusal doesn't depend on the output points.
        EXPECT_FALSE(sensitivity.takeConfiguration(configuration));
    });
}

} // namespace
