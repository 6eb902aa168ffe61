#pragma once
// The fixture of the stepper handler tests: the framework over the manual tick, an IO-point
// registry with a fake stepper under the name the handler looks up (its motions end when the
// test says so), one working thread for the axis, the ramp-strategy classes, and the console
// traces captured. A test's handler and receivers are made and destroyed on the axis thread; the
// subclass lets them go in its TearDown before this one's.
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "io/UHD/tests/UhdTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace axistest {

class StepperAxisFixture : public cmditest::Framework {
protected:
    explicit StepperAxisFixture(const char* stepperName) : m_stepperName(stepperName) {}

    void SetUp() override
    {
        cmditest::Framework::SetUp();
        ramptest::registerStrategyClasses();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(m_stepperName, &stepper);
        axis = makeThread();
    }
    void TearDown() override
    {
        stepper.joinReporter();
        cmditest::Framework::TearDown();
        IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(m_stepperName);
        IOPI::IIOPointMGR::deleteInstance();
    }

    // Runs the function on the axis thread and waits until what it started has run out.
    void onAxis(std::function<void()> function)
    {
        ASSERT_TRUE(runOn(axis, std::move(function)));
        ASSERT_TRUE(drain(axis, 8));
    }
    // Ends the running motion of a handler that lets its stepper settle (a blocking wait on
    // machine time) before it reports: one tick ends the settling.
    void finishSettled()
    {
        ASSERT_TRUE(stepper.finish());
        ASSERT_TRUE(ticks.waitForSleepers(1, kvdtest::kWaitBound)) << "the handler settles the stepper";
        tick(1);
        ASSERT_TRUE(drain(axis, 8));
    }
    // Ends the running motion of a handler that reports at once.
    void finishAtOnce()
    {
        ASSERT_TRUE(stepper.finish());
        ASSERT_TRUE(drain(axis, 8));
    }
    // Ends a calibration run, which settles 10 ms on its own timer and goes on to its move.
    void finishCalibrationRun()
    {
        ASSERT_TRUE(stepper.finish());
        ASSERT_TRUE(drain(axis, 8));
        tick(2);
        ASSERT_TRUE(drain(axis, 8));
    }
    // The steps of the last motion planned, 0 before one.
    std::int32_t lastPlan() const { return stepper.plans().empty() ? 0 : stepper.plans().back().steps; }
    bool traced(const std::string& text) const
    {
        for (const std::string& line : capture.lines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    uhdtest::FakeStepper stepper;
    FwThread* axis = nullptr;

private:
    const char* m_stepperName;
};

} // namespace axistest
