#pragma once
// Support for the tests of the stepper commands: the framework of the script-command tests (a
// manual 10 ms tick, the thread manager, working threads), an IO-point registry with a fake
// stepper, a fake trigger and fake owners, and receivers that record the main-shaft window
// messages. Objects bound to a framework thread are made and destroyed on it (runOn).
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IInterruptCB.h"
#include "io/IOPI/points/IStepper.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "io/UHD/CStepperCmdExecutorMove.h"
#include "io/UHD/CStepperCmdMove.h"
#include "io/UHD/CStepperCmdRunner.h"
#include "io/UHD/IStepperCmd.h"
#include "io/UHD/IStepperCmdTrigger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace uhdtest {

// A strategy of equal steps: a move of n steps is one block of n steps of stepUs each.
class FixedStepStrategy : public IOPI::IStepperRampStrategy {
public:
    explicit FixedStepStrategy(std::uint16_t stepUs) : m_stepUs(stepUs) {}

    const char* getName() const override { return "FixedStepStrategy"; }
    void serialize(SERI::ISerContext&) override {}
    void calculate(std::int32_t& steps, std::int32_t& timeUs, IStepperRampCB* callback) override
    {
        if (steps <= 0) {
            return;
        }
        if (callback != nullptr) {
            callback->beginNested(steps);
            callback->addStep(m_stepUs);
            callback->endNested();
        }
        timeUs -= steps * m_stepUs;
        steps = 0;
    }
    std::int32_t getSteps() override { return 1; }

    static MMU::CRcPtr<IOPI::IStepperRampStrategy> make(std::uint16_t stepUs)
    {
        return MMU::CRcPtr<IOPI::IStepperRampStrategy>(new FixedStepStrategy(stepUs));
    }

private:
    std::uint16_t m_stepUs;
};

// A stepper whose answers a test chooses; it records what it was asked. How a started motion
// ends: held until finish(), at once inside startMotion, or from a thread of its own.
class FakeStepper : public IOPI::IStepper {
public:
    enum class Ending { held, synchronous, otherThread };

    struct Plan {
        std::int32_t steps;
        std::int32_t timeUs;
    };

    ~FakeStepper() override { joinReporter(); }

    bool close() override { return true; }
    bool open() override
    {
        std::lock_guard lock(m_mutex);
        ++m_opens;
        return true;
    }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 100000; }
    std::uint32_t getRangeMin() override { return 0; }

    void setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy) override
    {
        std::lock_guard lock(m_mutex);
        m_strategy = std::move(strategy);
    }
    bool prepareMotion(std::int32_t steps, std::int32_t timeUs) override
    {
        std::lock_guard lock(m_mutex);
        m_plans.push_back({steps, timeUs});
        return acceptPrepare;
    }
    bool startMotion(IOPI::IInterruptCB* callback) override
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_starts;
            if (!acceptStart) {
                return false;
            }
            m_callback = callback;
        }
        if (ending == Ending::synchronous) {
            finish();
        } else if (ending == Ending::otherThread) {
            joinReporter();
            m_reporter = std::thread([this] { finish(); });
        }
        return true;
    }

    // Reports the end of the running motion; false when none runs.
    bool finish()
    {
        IOPI::IInterruptCB* callback = nullptr;
        {
            std::lock_guard lock(m_mutex);
            std::swap(callback, m_callback);
        }
        if (callback == nullptr) {
            return false;
        }
        callback->onInterrupt();
        return true;
    }
    bool isMoving() const
    {
        std::lock_guard lock(m_mutex);
        return m_callback != nullptr;
    }
    std::vector<Plan> plans() const
    {
        std::lock_guard lock(m_mutex);
        return m_plans;
    }
    int starts() const
    {
        std::lock_guard lock(m_mutex);
        return m_starts;
    }
    int opens() const
    {
        std::lock_guard lock(m_mutex);
        return m_opens;
    }
    MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy() const
    {
        std::lock_guard lock(m_mutex);
        return m_strategy;
    }
    void joinReporter()
    {
        if (m_reporter.joinable()) {
            m_reporter.join();
        }
    }

    // Set before the motions they concern.
    bool acceptPrepare = true;
    bool acceptStart = true;
    Ending ending = Ending::held;

private:
    mutable std::mutex m_mutex;
    std::vector<Plan> m_plans;
    int m_starts = 0;
    int m_opens = 0;
    IOPI::IInterruptCB* m_callback = nullptr;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_strategy;
    std::thread m_reporter;
};

// A trigger that fires when the test says so, or at once while it is open.
class FakeTrigger : public UHD::IStepperCmdTrigger {
public:
    void disarm() override
    {
        ++disarms;
        m_armedCB = nullptr;
    }
    void release(UHD::IStepperCmd*) override
    {
        ++releases;
        m_armedCB = nullptr;
    }
    int getWindowTimeUs() override { return windowTimeUs; }
    bool canTriggerNow() override { return open; }
    void arm(UHD::IStepperCmd*, IStepperCmdTriggerCB* callback) override
    {
        ++arms;
        if (open) {
            callback->onTriggered();
        } else {
            m_armedCB = callback;
        }
    }
    // Fires for the armed command; false when none is armed.
    bool fire()
    {
        IStepperCmdTriggerCB* callback = m_armedCB;
        m_armedCB = nullptr;
        if (callback == nullptr) {
            return false;
        }
        callback->onTriggered();
        return true;
    }
    bool isArmed() const { return m_armedCB != nullptr; }

    int windowTimeUs = 0;
    bool open = false;
    int arms = 0;
    int disarms = 0;
    int releases = 0;
};

// The runner's owner: records "done <target>" and "failed <target>".
class RecordingOwner : public UHD::CStepperCmdRunner::IStepperCmdRunnerCB {
public:
    void onStepperCmdDone(UHD::IStepperCmd* command) override { add("done", command); }
    void onStepperCmdFailed(UHD::IStepperCmd* command) override { add("failed", command); }

    std::vector<std::string> reports() const
    {
        std::lock_guard lock(m_mutex);
        return m_reports;
    }

private:
    void add(const char* word, UHD::IStepperCmd* command)
    {
        std::lock_guard lock(m_mutex);
        m_reports.push_back(std::string(word) + " " + std::to_string(command->getTargetPosition()));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_reports;
};

// Records the minimum window times sent to the drive, as "<window> <time>".
class MinWindowTimeRecorder : public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver {
public:
    void onMsgUMSPositionSetMinWindowTime(UMSI::CMsgUMSPositionSetMinWindowTime* message) override
    {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(message->getWindowName() + " " + std::to_string(message->getMinTimeUs()) +
                         (message->getUseBrake() ? "" : " nobrake"));
    }
    std::vector<std::string> sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_sent;
};

// The framework, an IO-point registry with the fake stepper "stTest", and one working thread
// for the axis.
class AxisFixture : public cmditest::Framework {
protected:
    static constexpr const char* kStepperName = "stTest";

    void SetUp() override
    {
        cmditest::Framework::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(kStepperName, &stepper);
        axis = makeThread();
    }
    void TearDown() override
    {
        stepper.joinReporter();
        cmditest::Framework::TearDown();
        IOPI::IIOPointMGR::getInstance()->unregisterIOPoint(kStepperName);
        IOPI::IIOPointMGR::deleteInstance();
    }

    // Runs the function on the axis thread and waits for it.
    void onAxis(std::function<void()> function) { ASSERT_TRUE(runOn(axis, std::move(function))); }
    // Waits until the chains of events on the axis thread have run out.
    void settle() { ASSERT_TRUE(drain(axis, 8)); }

    FakeStepper stepper;
    FwThread* axis = nullptr;
};

// An axis on the fixture's thread: a runner with its owner, the fake trigger and a move executor
// on the fake stepper, and the axis handler's position variable.
class RunnerFixture : public AxisFixture {
protected:
    void SetUp() override
    {
        AxisFixture::SetUp();
        onAxis([this] {
            executor = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepperName, false);
            runner = std::make_unique<UHD::CStepperCmdRunner>(axis);
            runner->setCallback(&owner);
        });
    }
    void TearDown() override
    {
        onAxis([this] {
            runner.reset();
            executor.reset();
        });
        AxisFixture::TearDown();
    }

    UHD::CStepperCmdMove* move(int target, MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy = strategy100())
    {
        return new UHD::CStepperCmdMove(&trigger, executor.get(), std::move(strategy), target, &position);
    }
    // Hands the commands to the runner on the axis thread and waits until it has taken them.
    void execute(std::initializer_list<UHD::IStepperCmd*> commands)
    {
        onAxis([&] {
            for (UHD::IStepperCmd* command : commands) {
                runner->executeCmd(command);
            }
        });
    }
    int cmdCount()
    {
        int count = -1;
        onAxis([&] { count = runner->getCmdCount(); });
        return count;
    }
    // The steps of every plan the stepper was asked for.
    std::vector<std::int32_t> plannedSteps() const
    {
        std::vector<std::int32_t> steps;
        for (const FakeStepper::Plan& plan : stepper.plans()) {
            steps.push_back(plan.steps);
        }
        return steps;
    }
    static MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy100() { return FixedStepStrategy::make(100); }

    FakeTrigger trigger;
    RecordingOwner owner;
    int position = 0;
    std::unique_ptr<UHD::CStepperCmdExecutorMove> executor;
    std::unique_ptr<UHD::CStepperCmdRunner> runner;
};

} // namespace uhdtest
