#pragma once
// Support for the tests of the main motor's drive: a motor-and-encoder double (the drive's
// outputs record what is written to them, the measured speed and the shaft position are set by
// the test) registered in an IO-point registry of its own, and a drive built on a working thread
// with the factory's calibration, run on the manual tick.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMS/CDrive.h"
#include "drives/UMS/DriveTrace.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace drivetest {

// An output that keeps every value written to it, in order.
template <class Kind>
class RecordingOutput : public Kind {
public:
    explicit RecordingOutput(std::uint32_t rangeMax = 1, std::uint32_t rangeMin = 0)
        : m_rangeMax(rangeMax), m_rangeMin(rangeMin)
    {
    }
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return m_rangeMax; }
    void setRangeMax(std::uint32_t rangeMax) { m_rangeMax = rangeMax; }
    std::uint32_t getRangeMin() override { return m_rangeMin; }
    void setValue(std::uint32_t value) override
    {
        std::lock_guard lock(m_mutex);
        m_values.push_back(value);
    }
    std::vector<std::uint32_t> values() const
    {
        std::lock_guard lock(m_mutex);
        return m_values;
    }
    // The values written since the last take.
    std::vector<std::uint32_t> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_values, {});
    }
    // The last value written; -1 before the first.
    std::int64_t last() const
    {
        std::lock_guard lock(m_mutex);
        return m_values.empty() ? -1 : static_cast<std::int64_t>(m_values.back());
    }

private:
    std::uint32_t m_rangeMax;
    std::uint32_t m_rangeMin;
    mutable std::mutex m_mutex;
    std::vector<std::uint32_t> m_values;
};

using Output = RecordingOutput<IOPI::IDigitalOutput>;
using DacOutput = RecordingOutput<IOPI::IAnalogOutput>;

// The measured speed in rpm, as the test sets it.
class SpeedInput : public IOPI::IDigitalInput {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 5000; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        value = rpm.load();
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return false; }

    std::atomic<std::int32_t> rpm{0};
};

// The shaft position in increments, as the test sets it.
class ShaftPosition : public IOPI::IMachinePosition {
public:
    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    bool getPosition(std::int32_t& value) override
    {
        value = position.load();
        return true;
    }
    bool isPositionValid(bool& valid) override
    {
        valid = true;
        return true;
    }
    void enablePositionInterrupt(std::int32_t) override {}
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    void queryPosition(IOPI::IInterruptCB*) override {}
    void setInterruptThread(FwThread*) override {}
    void disablePositionInterrupt(std::int32_t) override {}

    std::atomic<std::int32_t> position{0};
};

// The speed calibration, by default the factory's: factor 525, divisor 10, offset 55000, 3070 at
// 55 rpm. Replaces the one the drive has.
inline void addFactoryCalibration(UMS::CDrive& drive, std::int32_t factor = 525, std::int32_t divisor = 10,
                                  std::int32_t offset = 55000, std::int32_t value55 = 3070)
{
    PARI::CRwParamSet& set = drive.getCalibrationSet().getParameterSet();
    const std::pair<std::uint16_t, std::int32_t> values[] = {
        {UMS::CDrive::kCalibrationFactorId, factor},
        {UMS::CDrive::kCalibrationDivisorId, divisor},
        {UMS::CDrive::kCalibrationOffsetId, offset},
        {UMS::CDrive::kCalibration55RpmId, value55},
    };
    for (const auto& [id, value] : values) {
        set.takeParameter(id);
        set.addParameter(PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
    }
}

// The drive's configuration in its XMLENV form; hammer and brake observer as given.
inline std::string driveConfiguration(const std::string& maxSpeed = "<MaxSpeed>1100 </MaxSpeed>",
                                      const std::string& hammer = "<InUse>0 </InUse><TimeoutMs>50 </TimeoutMs>"
                                                                  "<TimeoutHammerMs>3000 </TimeoutHammerMs>",
                                      const std::string& brakeObserver = "<MaxBrakeTimeMs>30000 </MaxBrakeTimeMs>"
                                                                         "<ObservingTimeS>1000 </ObservingTimeS>"
                                                                         "<Log>0 </Log>",
                                      bool useBrakeAtDirChange = false)
{
    return "<root><UMS_CDrive><SpeedRateMs>5000 </SpeedRateMs><BrakeRateMs>10 </BrakeRateMs>"
           "<BrakeTolerance>10 </BrakeTolerance><SpeedCorrectionFactor>4 </SpeedCorrectionFactor>"
           "<WaitReduceCorrectionMs>60000 </WaitReduceCorrectionMs><LowSpeedMax>100 </LowSpeedMax>"
           "<RpmPerBit>1630 </RpmPerBit><LowSpeedLowCurrent>0 </LowSpeedLowCurrent>" +
           maxSpeed + "<UseBrakeAtDirChange>" + (useBrakeAtDirChange ? "1" : "0") +
           " </UseBrakeAtDirChange><UseSpeedConfig>1 </UseSpeedConfig><SpeedFactor>525 </SpeedFactor>"
           "<SpeedDivisor>10 </SpeedDivisor><SpeedOffset>55000 </SpeedOffset><SpeedDac55rpm>3070 </SpeedDac55rpm>"
           "<HammerObserver v=\"UMS_CHammerObserver\">" +
           hammer + "</HammerObserver><BrakeObserver v=\"UMS_CBrakeObserver\">" + brakeObserver +
           "</BrakeObserver></UMS_CDrive></root>";
}

// Records whether the step it confirms failed.
using StepRecorder = kvdtest::StepRecorder;

// A drive on a working thread over the motor-and-encoder double, its traces at level Info and
// captured. Derived fixtures change the configuration or the points before makeDrive.
class DriveFixture : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        thread = makeThread();
        g_levels = {UMS::g_driveTrace.getLevel(), UMS::g_brakeObserverTrace.getLevel(),
                    UMS::g_blockingControlTrace.getLevel()};
        UMS::g_driveTrace.setLevel(TCSI::kTraceInfo);
        UMS::g_brakeObserverTrace.setLevel(TCSI::kTraceInfo);
        UMS::g_blockingControlTrace.setLevel(TCSI::kTraceInfo);
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(thread, [this] { drive.reset(); }));
        IOPI::IIOPointMGR::deleteInstance();
        UMS::g_driveTrace.setLevel(g_levels[0]);
        UMS::g_brakeObserverTrace.setLevel(g_levels[1]);
        UMS::g_blockingControlTrace.setLevel(g_levels[2]);
        Framework::TearDown();
    }

    void registerPoints()
    {
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        points->registerIOPoint("aoMainMotor", &dac);
        points->registerIOPoint("diSpeed2", &speed);
        points->registerIOPoint("doMainMotorBrake", &brake);
        points->registerIOPoint("doMainMotorDirection", &direction);
        points->registerIOPoint("doLowSpeedHighCurrent", &lowSpeed);
        points->registerIOPoint("IO_MachinePosition", &shaft);
    }

    // Builds, configures, initialises and starts the drive on its thread; the configuration
    // must read. The token of the initialisation reports to `step`.
    void makeDrive(const std::string& configuration = driveConfiguration(), bool withPoints = true)
    {
        if (withPoints) {
            registerPoints();
        }
        ASSERT_TRUE(runOn(thread, [&] {
            drive = std::make_unique<UMS::CDrive>(thread);
            drive->resolveRelations();
            configured = cmditest::readScriptForm(*drive, configuration);
            addFactoryCalibration(*drive);
            drive->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
            started = drive->startBehavior();
        }));
        ASSERT_TRUE(configured);
        ASSERT_TRUE(started);
    }

    // Runs the function on the drive's thread and waits for it.
    void onDrive(const std::function<void()>& function) { ASSERT_TRUE(runOn(thread, function)); }
    void setSpeed(std::int32_t rpm, std::uint32_t step = 0)
    {
        onDrive([&] { drive->onSetSpeed(rpm, step); });
    }
    std::string state()
    {
        std::string name;
        EXPECT_TRUE(runOn(thread, [&] { name = drive->getStateName(); }));
        return name;
    }
    // Advances machine time by count ticks of 10 ms, handling what each tick queued for the drive.
    void advance(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            tick(1);
            ASSERT_TRUE(drain(thread, 2));
        }
    }
    // Whether the captured traces hold a line with the text, and how many.
    std::size_t countLines(const std::string& text) const
    {
        const std::vector<std::string> lines = traces.lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    FwThread* thread = nullptr;
    DacOutput dac{65535};
    SpeedInput speed;
    Output brake;
    Output direction;
    Output lowSpeed;
    ShaftPosition shaft;
    StepRecorder step;
    std::unique_ptr<UMS::CDrive> drive;
    bool configured = false;
    bool started = false;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};

private:
    std::array<std::int32_t, 3> g_levels{};
};

} // namespace drivetest
