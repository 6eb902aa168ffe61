#pragma once
// Support for the tests of the position controller and the minimum-time manager: the drive's
// components wired as the drive manager wires them (windows, drive, position controller,
// minimum-time manager) on a working thread, over an encoder double that the test turns and a
// measured speed it sets, with an orderer on a second thread that sends the orders and the other
// components' messages and records the answers. Everything runs on the manual tick; the drive's
// speed requests are read from its trace ("onSetSpeed: <speed> ramp: <step>").
#include "drives/UMS/CDrive.h"
#include "drives/UMS/CExceptionConsumer.h"
#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CMinTimeManager.h"
#include "drives/UMS/CPositionController.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMS/DriveTrace.h"
#include "drives/UMS/tests/DriveTestSupport.h"
#include "drives/UMS/tests/WindowTestSupport.h"
#include "drives/UMSI/CMsgUMSDisableStart.h"
#include "drives/UMSI/CMsgUMSDisableStartResult.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "drives/USSI/CMsgUSSSet.h"
#include "drives/USSI/CMsgUSSState.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"
#include "machine/CCVI/CMsgCCVLimit.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace positiontest {

using Lines = std::vector<std::string>;

// The answers the orderer hears, one line each: "result <Id> <State> <Left> <Reason>",
// "disable <State>", "drive <State>", "uss <Activate>".
class Orderer : public UMSI::CMsgUMSResult::CMsgUMSResultReceiver,
                public UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver,
                public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                public USSI::CMsgUSSSet::CMsgUSSSetReceiver,
                public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender,
                public USSI::CMsgUSSState::CMsgUSSStateSender,
                public CCVI::CMsgCCVLimit::CMsgCCVLimitSender,
                public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender,
                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    void onMsgUMSResult(UMSI::CMsgUMSResult* message) override
    {
        add("result " + std::to_string(message->getId()) + " " + std::to_string(message->getState()) + " " +
            std::to_string(static_cast<std::int32_t>(message->getLeft())) + " " + std::to_string(message->getReason()));
    }
    void onMsgUMSDisableStartResult(UMSI::CMsgUMSDisableStartResult* message) override
    {
        add("disable " + std::to_string(message->getState()));
    }
    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override
    {
        add("drive " + std::to_string(message->getState()));
    }
    void onMsgUSSSet(USSI::CMsgUSSSet* message) override
    {
        add(std::string("uss ") + (message->getActivate() ? "1" : "0"));
    }

    Lines take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    void add(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    std::mutex m_mutex;
    Lines m_lines;
};

// A component that answers the announcement of a start: confirms, denies or stays silent.
class StartListener : public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver {
public:
    enum class Answer { confirm, deny, silent };
    explicit StartListener(Answer answer) : m_answer(answer) {}
    ~StartListener() override { deactivate(); }
    void onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart*) override
    {
        if (m_answer == Answer::confirm) {
            confirm();
        } else if (m_answer == Answer::deny) {
            deny();
        }
    }

private:
    Answer m_answer;
};

// The speed-distance table of the tests: 20 rpm per increment left, from 20 at 0 to 300 at 14.
inline std::string controllerConfiguration(std::uint32_t exceptionSpeed = 100, std::uint32_t timeoutMs = 0)
{
    std::string table;
    for (int i = 0; i < 15; ++i) {
        table += "<e>" + std::to_string(20 + 20 * i) + " </e>";
    }
    return "<root><UMS_CPositionController><ExceptionSpeed>" + std::to_string(exceptionSpeed) +
           " </ExceptionSpeed><TimeoutMs>" + std::to_string(timeoutMs) +
           " </TimeoutMs><MinTimeAcc>20 </MinTimeAcc>"
           "<BlockingController v=\"UMS_CBlockingController\"><WaitTimeMs>1000 </WaitTimeMs>"
           "<WaitBlockingMs>5000 </WaitBlockingMs></BlockingController>"
           "<SpeedDistanceManager v=\"UMS_CSpeedDistanceManager\"><MaxSpeed>" +
           table + "</MaxSpeed></SpeedDistanceManager></UMS_CPositionController></root>";
}

// Windows on the 144-increment encoder: the system's own (UMS_ExceptionStop 132..12,
// USC_NeedleStopTop 140..4, PW_NeedleDown 68..76, ...) and "T_Mid" 60..69.
inline std::vector<std::string> testWindows()
{
    std::vector<std::string> windows = windowtest::systemWindows();
    windows.push_back("T_Mid:60:69");
    return windows;
}

class PositionFixture : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        points->registerIOPoint("IO_MachinePosition", &encoder);
        points->registerIOPoint("diSpeed2", &speed);
        points->registerIOPoint("diUmsAbDirection", &abDirection);
        points->registerIOPoint("aoMainMotor", &dac);
        points->registerIOPoint("doMainMotorBrake", &brake);
        points->registerIOPoint("doMainMotorDirection", &directionOut);
        points->registerIOPoint("doLowSpeedHighCurrent", &lowSpeed);
        drive = makeThread();
        other = makeThread();
        for (TCSI::CTraceObservable* channel : channels()) {
            m_levels.push_back(channel->getLevel());
            channel->setLevel(TCSI::kTraceInfo);
        }
        ASSERT_TRUE(runOn(other, [this] { orderer = std::make_unique<Orderer>(); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(runOn(other, [this] {
            listener.reset();
            if (orderer) {
                // The limit table lives as long as the process and keeps a party's bounds until
                // it withdraws them: a later test's orderer at the same address would find them.
                for (const char* name : {"Speed", "Acceleration"}) {
                    orderer->CMsgCCVLimitSender::send(name, 0.0, false, true);
                    orderer->CMsgCCVLimitSender::send(name, 0.0, false, false);
                }
            }
            orderer.reset();
        }));
        ASSERT_TRUE(runOn(drive, [this] {
            receivers.clear();
            controller.reset();
            motor.reset();
            minTime.reset();
            windows.reset();
        }));
        IOPI::IIOPointMGR::deleteInstance();
        std::size_t i = 0;
        for (TCSI::CTraceObservable* channel : channels()) {
            channel->setLevel(m_levels[i++]);
        }
        Framework::TearDown();
    }
    static std::vector<TCSI::CTraceObservable*> channels()
    {
        return {&UMS::g_driveTrace, &UMS::g_positionControlTrace, &UMS::g_minTimeTrace, &UMS::g_tempStopTrace};
    }

    // Builds, wires, configures, initialises and starts the components on the drive's thread, the
    // shaft standing at the position; the safety circuit reports itself active unless told not to.
    void makeDrive(std::int32_t position = 100, const std::string& configuration = controllerConfiguration(),
                   bool safetyActive = true)
    {
        encoder.place(position);
        if (safetyActive) {
            sendOther([&] { orderer->CMsgUSSStateSender::send(true); });
        }
        bool configured = false;
        ASSERT_TRUE(runOn(drive, [&] {
            windows = std::make_unique<UMS::CWindowEncoderManager>(drive);
            controller = std::make_unique<UMS::CPositionController>(drive);
            motor = std::make_unique<UMS::CDrive>(drive);
            minTime = std::make_unique<UMS::CMinTimeManager>(drive);
            controller->setManager(windows.get());
            controller->setDrive(motor.get());
            controller->setMinTimeManager(minTime.get());
            minTime->setPositionController(controller.get());
            windows->setMinTimeCB(minTime.get());
            windows->resolveRelations();
            motor->resolveRelations();
            configured =
                cmditest::readScriptForm(*windows, windowtest::windowConfiguration(144, testWindows())) &&
                cmditest::readScriptForm(*motor, drivetest::driveConfiguration()) &&
                cmditest::readScriptForm(*controller, configuration) &&
                cmditest::readScriptForm(*minTime, "<root><UMS_CMinTimeManager><MinSpeed>70 </MinSpeed>"
                                                   "<TimeoutMs>5000 </TimeoutMs></UMS_CMinTimeManager></root>");
            drivetest::addFactoryCalibration(*motor);
            SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&step));
            motor->initialize(token);
            windows->initialize(token);
            controller->initialize(token);
            started = motor->startBehavior() && controller->startBehavior() && minTime->startBehavior();
        }));
        ASSERT_TRUE(configured);
        ASSERT_TRUE(started);
        ASSERT_TRUE(drain(drive));
        settle();
    }

    // Runs on the other thread and waits.
    void sendOther(const std::function<void()>& function) { ASSERT_TRUE(runOn(other, function)); }
    void onDrive(const std::function<void()>& function) { ASSERT_TRUE(runOn(drive, function)); }
    // Lets the messages between the threads run out.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(drain(drive));
            ASSERT_TRUE(drain(other));
        }
    }
    // Advances machine time by count ticks of 10 ms, letting what each tick started run out.
    void advance(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            tick(1);
            settle();
        }
    }
    // Sends the order and returns its serial number (the Id of its results).
    std::int32_t order(const std::string& window, std::int32_t direction, std::uint32_t rotations, std::uint32_t rpm,
                       bool softStop = false)
    {
        std::uint32_t id = 0;
        EXPECT_TRUE(runOn(other, [&] {
            id = orderer->CMsgUMSMoveToWindowSender::send(window, softStop, direction, rotations, rpm);
        }));
        settle();
        return static_cast<std::int32_t>(id);
    }
    // An order, the start handshake and the minimum-time manager's wait of 0 ms: the move runs.
    std::int32_t start(const std::string& window, std::int32_t direction, std::uint32_t rotations, std::uint32_t rpm,
                       bool softStop = false)
    {
        const std::int32_t id = order(window, direction, rotations, rpm, softStop);
        advance(1);
        return id;
    }
    // Turns the shaft by the increments at the measured speed, reporting the crossings.
    void turn(std::int32_t steps, std::int32_t rpm)
    {
        speed.value = rpm;
        abDirection.value = steps < 0 ? 0 : 1;
        encoder.turn(steps);
        settle();
    }
    // Puts the shaft at the position without crossings, and lets the windows learn it.
    void placeShaft(std::int32_t position)
    {
        encoder.place(position);
        encoder.sync();
        settle();
    }
    // Turns forward until the shaft stands at the position.
    void turnTo(std::int32_t position, std::int32_t rpm)
    {
        std::int32_t now = 0;
        encoder.getPosition(now);
        turn((position - now + 144) % 144, rpm);
    }
    std::string state()
    {
        std::string name;
        EXPECT_TRUE(runOn(drive, [&] { name = controller->getStateName(); }));
        return name;
    }
    // The drive's speed requests since the last call: "<speed>/<ramp>".
    Lines speeds()
    {
        Lines found;
        const Lines lines = traces.lines();
        for (std::size_t i = m_seenTraces; i < lines.size(); ++i) {
            const std::size_t at = lines[i].find("onSetSpeed: ");
            if (at == std::string::npos) {
                continue;
            }
            std::string rest = lines[i].substr(at + 12);
            const std::size_t ramp = rest.find(" ramp: ");
            const std::size_t old = rest.find(" oldSpeed");
            found.push_back(rest.substr(0, ramp) + "/" + rest.substr(ramp + 7, old - ramp - 7));
        }
        m_seenTraces = lines.size();
        return found;
    }
    std::size_t countLines(const std::string& text) const
    {
        std::size_t count = 0;
        for (const std::string& line : traces.lines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    static std::string result(std::int32_t id, std::int32_t state, std::int32_t left, std::int32_t reason)
    {
        return "result " + std::to_string(id) + " " + std::to_string(state) + " " + std::to_string(left) + " " +
               std::to_string(reason);
    }
    // Only the results among the answers.
    Lines results()
    {
        Lines found;
        for (const std::string& line : orderer->take()) {
            if (line.rfind("result", 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
    // A receiver of the window on the drive's thread: the window becomes active.
    windowtest::Receiver& listen(const std::string& window)
    {
        windowtest::Receiver* made = nullptr;
        EXPECT_TRUE(runOn(drive, [&] {
            receivers.push_back(std::make_unique<windowtest::Receiver>());
            made = receivers.back().get();
            made->setManager(windows.get());
            made->registerWindow(window, true, false, nullptr);
        }));
        return *made;
    }
    // The window's minimum time (µs, without the windows' reserve of 2300 µs).
    void setMinTime(const std::string& window, std::uint32_t us, bool useBrake)
    {
        onDrive([&] { receivers.front()->setWindowMinTime(window, us, useBrake); });
    }

    FwThread* drive = nullptr;
    FwThread* other = nullptr;
    windowtest::Encoder encoder{144};
    windowtest::Input speed{0};
    windowtest::Input abDirection{1};
    drivetest::DacOutput dac{65535};
    drivetest::Output brake;
    drivetest::Output directionOut;
    drivetest::Output lowSpeed;
    drivetest::StepRecorder step;
    std::unique_ptr<UMS::CWindowEncoderManager> windows;
    std::unique_ptr<UMS::CPositionController> controller;
    std::unique_ptr<UMS::CDrive> motor;
    std::unique_ptr<UMS::CMinTimeManager> minTime;
    std::unique_ptr<Orderer> orderer;
    std::unique_ptr<StartListener> listener;
    std::vector<std::unique_ptr<windowtest::Receiver>> receivers;
    bool started = false;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};

private:
    std::vector<std::int32_t> m_levels;
    std::size_t m_seenTraces = 0;
};

} // namespace positiontest
