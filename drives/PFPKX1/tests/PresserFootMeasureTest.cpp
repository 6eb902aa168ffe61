// The presser-foot measurement on fake points: the counter referenced on the first active
// overlift edge and the lost-step window around it, the height from the counter or, without one,
// from the stepper position, the reference dropped on request, the clearance condition from the
// overlift and the main shaft's window, the measurement record, and overlift edges reported from
// another thread while the pressure thread is busy (at most 50 waiting).
#include "drives/PFPKX1/CPresserFootMeasure.h"
#include "drives/PFPKX1/PfpTrace.h"
#include "drives/UMS/tests/DriveTestSupport.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "messaging/MSGI/CMsgValue.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using PFPKX1::CPresserFootMeasure;

// A digital input whose value the test sets; a change reports to the interrupt callback on the
// calling thread, as the emulator does.
class MeasureTestInput : public IOPI::IDigitalInput {
public:
    // The upper end of the range is given by the test: 1 makes a switch, 255 a counter that runs
    // from 0 to 255.
    explicit MeasureTestInput(std::uint32_t rangeMax) : m_rangeMax(rangeMax) {}
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return m_rangeMax; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        value = m_value.load();
        return true;
    }
    // A null callback ends the reporting; set then only stores the value.
    bool setInterruptCB(IOPI::IInterruptCB* callback) override
    {
        m_callback.store(callback);
        return true;
    }
    void set(std::int32_t value)
    {
        // Stored before the callback runs, so a reader called from it sees the new value. There is
        // no comparison with the old one: setting 1 twice reports twice, which the tests use to
        // produce several active edges in a row.
        m_value.store(value);
        if (IOPI::IInterruptCB* callback = m_callback.load()) {
            callback->onInterrupt();
        }
    }
    // Changes the value without a report, as needed for the counter, which is read when an
    // overlift edge comes in.
    void preset(std::int32_t value) { m_value.store(value); }

private:
    std::uint32_t m_rangeMax;
    // Atomic because one test sets the inputs from a separate sensor thread, and the reader may be
    // on yet another.
    std::atomic<std::int32_t> m_value{0};
    std::atomic<IOPI::IInterruptCB*> m_callback{nullptr};
};

// Keeps the clearance states sent, "fulfilled" or "violated".
class ClearanceStates : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver {
public:
    void onMsgCCVConditionItemStateChanged(CCVI::CMsgCCVConditionItemStateChanged* message) override
    {
        // Other condition items travel in the same message and must not end up in the list.
        if (message->getItem() == CCVI::ePresserFootNeedleBarClearance) {
            states.push_back(message->getFulFilled() ? "fulfilled" : "violated");
        }
    }
    // Has no lock: it is filled on the pressure thread and read by the test once that thread has
    // been drained.
    std::vector<std::string> states;
};

// Fixture around one measure that lives on the pressure thread. The fake points are members, so
// they outlive both the measure and the point manager that refers to them.
class PresserFootMeasure : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(CPresserFootMeasure::CPresserFootPosition::kOverliftPoint,
                                                          &overlift);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(CPresserFootMeasure::kMachinePositionPoint, &shaft);
        // Whether the counter is registered must be settled before the measure is built, so a
        // derived fixture changes withCounter before it calls this SetUp.
        if (withCounter) {
            IOPI::IIOPointMGR::getInstance()->registerIOPoint(CPresserFootMeasure::CPresserFootPosition::kCounterPoint,
                                                              &counter);
        }
        pressure = makeThread();
        onPressure([this] {
            // The receiver exists before the measure, so a state sent during initialisation would
            // be recorded too and would upset the exact lists expected below.
            clearance = std::make_unique<ClearanceStates>();
            measure = std::make_unique<CPresserFootMeasure>(pressure);
            measure->doInitialize(SYMI::CConfirmationTokenPtr());
        });
    }
    void TearDown() override
    {
        onPressure([this] {
            // The measure goes first, on its own thread, while the points and the framework it
            // uses are still there.
            measure.reset();
            clearance.reset();
        });
        cmditest::Framework::TearDown();
        for (const char* name :
             {CPresserFootMeasure::CPresserFootPosition::kOverliftPoint, CPresserFootMeasure::kMachinePositionPoint,
              CPresserFootMeasure::CPresserFootPosition::kCounterPoint}) {
            IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(name);
        }
        IOPI::IIOPointMGR::deleteInstance();
    }
    // Runs the function on the pressure thread and then drains that thread, so follow-up messages
    // are handled before the test looks. The ASSERTs demand a void return type, which is why
    // results leave through captured references.
    void onPressure(std::function<void()> function)
    {
        ASSERT_TRUE(runOn(pressure, std::move(function)));
        ASSERT_TRUE(drain(pressure, 4));
    }
    // An overlift edge at the counter value.
    void edge(std::int32_t count, bool in)
    {
        // The counter must stand at its value before the edge is reported, because the edge is
        // judged by the count found then. The report comes on the test's thread, and the drain
        // waits until the pressure thread has dealt with it.
        counter.preset(count);
        overlift.set(in ? 1 : 0);
        ASSERT_TRUE(drain(pressure, 4));
    }
    double height(std::int32_t count)
    {
        counter.preset(count);
        // -1 remains when no height is delivered, which tells that case from a measured 0.
        double mm = -1;
        onPressure([&] { measure->getMeasuredPositionMm(mm); });
        return mm;
    }
    CPresserFootMeasure::CPresserFootPosition& position() { return *measure->getPosition(); }
    void value(const char* name, double number)
    {
        onPressure([&] { MSGI::CMsgValue::CMsgValueSender().send(std::string(name), number); });
    }
    void announce(std::uint16_t id, float number)
    {
        onPressure([&] {
            PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(0.0F))));
            parameter->setTempValue(number);
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        });
    }
    void window(bool inWindow)
    {
        onPressure([&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender().send("PFP_Clearance", inWindow, 1,
                                                                                          50000);
        });
    }

    bool withCounter = true;
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    MeasureTestInput overlift{1};
    MeasureTestInput counter{255};
    drivetest::ShaftPosition shaft;
    FwThread* pressure = nullptr;
    std::unique_ptr<ClearanceStates> clearance;
    std::unique_ptr<CPresserFootMeasure> measure;
};

TEST_F(PresserFootMeasure, ReferencesOnTheFirstActiveEdgeAndWatchesForLostSteps)
{
    edge(40, false);
    EXPECT_FALSE(position().isReferenced()) << "an edge with the sensor inactive never references";
    EXPECT_DOUBLE_EQ(height(40), -1) << "no height before the reference";

    edge(100, true);
    ASSERT_TRUE(position().isReferenced());
    // The reference shifts the counter so that 100 stands at 128, an offset of 28; the window
    // reaches 10 to either side, 118 to 138.
    EXPECT_EQ(position().getLowerBound(), 118);
    EXPECT_EQ(position().getUpperBound(), 138);
    struct Case {
        std::int32_t count;
        bool lost;
    };
    // Shifted by 28 the counts become 118, 138, 139 and 117: both bounds still belong to the
    // window, one step beyond either is reported.
    for (const Case c : {Case{90, false}, Case{110, false}, Case{111, true}, Case{89, true}}) {
        SCOPED_TRACE(c.count);
        // Empties the capture, so a message from the row before cannot count for this one.
        capture.take();
        edge(c.count, true);
        EXPECT_EQ(capture.text().find("Lost Steps! Deviation: ") != std::string::npos, c.lost) << capture.text();
        edge(c.count, false);
    }
    EXPECT_EQ(position().getLowerBound(), 118) << "the measurement goes on with the old reference";
}

TEST_F(PresserFootMeasure, TurnsTheCounterIntoAHeightAroundTheCalibrationPosition)
{
    edge(100, true);
    // 90 is shifted to 118, ten below 128, and each count down is worth 0.14 mm up: 10.5 + 1.4 =
    // 11.9.
    EXPECT_NEAR(height(90), 11.9, 1e-9);
    EXPECT_NEAR(height(100), 10.5, 1e-9);
    // 250 + 28 passes the counter's end: it wraps to 22, 106 below the reference's 128.
    EXPECT_NEAR(height(250), 10.5 + 106 * 0.14, 1e-9);
    // 227 + 28 is exactly 255, 127 above the reference, so the height is 10.5 - 17.78 = -7.28.
    // Wrapping one count too early would put it far on the other side.
    EXPECT_NEAR(height(227), 10.5 - 127 * 0.14, 1e-9) << "255 is not past the end";

    announce(CPresserFootMeasure::CPresserFootPosition::kCalibrationPositionParameter, 9.0F);
    // The announced 9.0 becomes a calibration position of 12.0, 3 mm higher. With the factor -0.2
    // the count 90 then gives 12.0 + 10 * 0.2 = 14.0.
    EXPECT_DOUBLE_EQ(position().getCalibrationPosition(), 12.0);
    value("v_PFPMeasureFactor", -0.2);
    EXPECT_NEAR(height(90), 14.0, 1e-9);
}

TEST_F(PresserFootMeasure, ACalibrationResetMakesTheNextActiveEdgeReferenceAgain)
{
    edge(100, true);
    edge(100, false);
    value("v_PFPCalibrationReset", 0);
    // Still measured against the reference at 100: 200 + 28 = 228 lies far outside the window, yet
    // the bounds stay as they are.
    edge(200, true);
    EXPECT_EQ(position().getLowerBound(), 118) << "0 changes nothing";
    edge(200, false);
    value("v_PFPCalibrationReset", 1);
    EXPECT_FALSE(position().isReferenced());
    edge(200, false);
    EXPECT_FALSE(position().isReferenced());
    // The earlier active edge at 200 was outside the old window, so its output has to go before
    // the check for lost steps.
    capture.take();
    edge(200, true);
    EXPECT_TRUE(position().isReferenced());
    EXPECT_EQ(capture.text().find("Lost Steps!"), std::string::npos) << "referenced anew at 200";
    EXPECT_NEAR(height(200), 10.5, 1e-9);
}

TEST_F(PresserFootMeasure, ReportsTheClearanceFromTheOverliftAndTheWindow)
{
    edge(100, true);
    edge(100, true);
    // Violated means overlift active while the shaft is outside the window; before any window
    // message it counts as outside. The second identical edge sends nothing, as only a change of
    // the result is reported.
    EXPECT_EQ(clearance->states, std::vector<std::string>{"violated"}) << "once";
    window(true);
    window(true);
    EXPECT_EQ(clearance->states, (std::vector<std::string>{"violated", "fulfilled"}));
    window(false);
    EXPECT_EQ(clearance->states.back(), "violated");
    // The window is still left at this point, so an inactive overlift alone is enough to fulfil
    // the condition.
    edge(100, false);
    EXPECT_EQ(clearance->states.back(), "fulfilled");
}

TEST_F(PresserFootMeasure, BuildsTheRecordOfAMeasurement)
{
    edge(100, true);
    counter.preset(90);
    shaft.position = 36; // a quarter turn of 144
    PCSI::IPCSFabricThickness::CInput record;
    // The last two arguments are the stepper's position and whether it moves; they come back as
    // the record's position and hold flag. Distance and angle are read from the points: count 90
    // gives 11.9 mm, and 36 of 144 gives 90 degrees.
    onPressure([&] { measure->update(record, 3.25, true); });
    EXPECT_FLOAT_EQ(record.getDistance(), 11.9F);
    EXPECT_FLOAT_EQ(record.getAngle(), 90.0F);
    EXPECT_EQ(record.getSpeed(), 0) << "no speed point";
    EXPECT_FLOAT_EQ(record.getPosition(), 3.25F);
    EXPECT_TRUE(record.isHold()) << "the stepper moves";
    EXPECT_FALSE(record.isForceDown());
    EXPECT_NE(record.getTimeStamp(), 0);
}

class PresserFootMeasureWithoutCounter : public PresserFootMeasure {
protected:
    void SetUp() override
    {
        withCounter = false;
        PresserFootMeasure::SetUp();
    }
};

TEST_F(PresserFootMeasureWithoutCounter, TakesTheStepperPositionForTheHeight)
{
    edge(0, true);
    ASSERT_TRUE(position().isReferenced());
    // An active edge references even without a counter, but the height still needs an announced
    // stepper position.
    EXPECT_DOUBLE_EQ(height(0), -1) << "no stepper position yet";
    struct Case {
        float stepper;
        double height;
    };
    // A position below zero is held to 0, while 4.5 is taken over as it is. The same height is
    // also published as the foot position parameter.
    for (const Case c : {Case{-0.3F, 0.0}, Case{4.5F, 4.5}}) {
        SCOPED_TRACE(c.stepper);
        announce(CPresserFootMeasure::CPresserFootPosition::kStepperPositionParameter, c.stepper);
        EXPECT_NEAR(height(0), c.height, 1e-6);
        const PARI::ParameterConstPtr published = PARI::CMsgPARParameterChanged::getParameter(
            CPresserFootMeasure::CPresserFootPosition::kFootPositionParameter);
        ASSERT_FALSE(published.isNull());
        EXPECT_NEAR(published->getValue(PARI::CParameter::eTemporaryLayer, true)->getFloat(), c.height, 1e-6);
    }
}

// Edges reported from another thread while the pressure thread is busy: the first 51 wait as
// events, later ones are dropped; all that waited are handled once the thread is free.
TEST_F(PresserFootMeasure, KeepsAtMostFiftyOneWaitingEdgesFromAnotherThread)
{
    // Handled edges are counted by their trace lines, so the info level has to be on before the
    // first edge.
    PFPKX1::g_trace.setLevel(TCSI::kTraceInfo);
    std::mutex mutex;
    std::condition_variable changed;
    bool blocked = false;
    bool release = false;
    // The posted function works on this test's local variables by reference, so the test may not
    // end before the function has been released and drained.
    post(pressure, [&] {
        std::unique_lock lock(mutex);
        blocked = true;
        changed.notify_all();
        // Waiting gives the mutex free, so the test can set release; the predicate guards against
        // waking up without it.
        changed.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(mutex);
        // Without this wait the sensor could start while the thread is still free, and edges
        // handled at once would not count against the limit.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return blocked; }));
    }
    std::thread sensor([this] {
        for (int i = 0; i < 70; ++i) {
            counter.preset(100);
            overlift.set(i % 2 == 0 ? 1 : 0);
        }
    });
    // All 70 edges are reported before the thread is let go, so exactly 51 can wait and 19 are
    // dropped.
    sensor.join();
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    ASSERT_TRUE(drain(pressure, 8));
    std::size_t handled = 0;
    for (const std::string& line : capture.lines()) {
        handled += line.find("Overlift Event on Position 100") != std::string::npos ? 1 : 0;
    }
    // Comes before the expectations, so the trace level is back to normal for later tests whatever
    // the result.
    PFPKX1::g_trace.resetLevel();
    EXPECT_EQ(handled, 51U);
    // The input was left at 0 by the last edge, i = 69. The reference therefore shows that an edge
    // is judged by the value it was reported with, not by the one found when it is handled.
    EXPECT_TRUE(position().isReferenced());
}

} // namespace
