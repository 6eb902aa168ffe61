// The trace-control manager under the system manager: the controller appears when the initialise
// phase is over, with the two monitor ports of the serial protocol; the start-up waits for the
// monitor until the controller gives up on it after 2000 ms of machine time (or the shorter wait
// the program was given), or until a monitor that is there completes the handshake at once.
#include "messaging/TCS/CTraceControlMGR.h"

#include "framework/SYM/tests/SymTestSupport.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/TCS/CTraceController.h"
#include "messaging/TCS/MonitorProtocol.h"
#include "messaging/TCS/tests/TcsTestSupport.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/ITraceController.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using State = TCS::CTraceController::State;
using kvdtest::waitUntil;

class TraceControlSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&s_ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        SYM::CSystemMGR::createInstance();
        link = new SPDS::CInProcessProtokollMGR;
        link->registerAtThreadManager();
        SYMI::CManagerSingleton<SPDI::ISerialProtokollMGR>::setInstance(link);
        auto* master = new symtest::TestManager("Master", log);
        master->modeMaster = true;
        master->registerAtThreadManager();
        SYM::CSystemMGR::instance()->registerSubSystem(master);
        manager = new TCS::CTraceControlMGR({{"TCSTEST_START", TCSI::kTraceInfo}}, monitorWaitMs);
        manager->registerAtThreadManager();          // as the start-up does
        TCS::CTraceControlMGR::setInstance(manager); // no registered subsystem: no effect
    }
    void TearDown() override
    {
        if (waiter.joinable()) {
            SYM::CSystemMGR::instance()->terminate();
            EXPECT_TRUE(tickUntil([&] { return ended.load(); }));
            waiter.join(); // the serial-protocol manager is gone now
        }
        THM::CThreadMGR::instance()->unregisterThreadOwner(manager);
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        runners.clear();
        delete manager;
        EXPECT_EQ(TCSI::getTraceController(), nullptr);
        EXPECT_EQ(TCSI::ITraceControlMgr::peekInstance(), nullptr);
    }
    void boot()
    {
        FWK::start(true);
        waiter = std::thread([this] {
            SYM::CSystemMGR::runUntilTerminated();
            ended = true;
        });
    }
    // The system's steps wait for machine time too: ticks until the condition holds; the number
    // of ticks given in ticksGiven.
    bool tickUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 3000; ++i) {
            if (waitUntil(condition, std::chrono::milliseconds(2))) {
                return true;
            }
            s_ticks.tick();
            ++ticksGiven;
        }
        return condition();
    }
    bool controllerStarted()
    {
        return tickUntil([&] {
            // The manager's thread builds the controller: getController may be read here only
            // once the installed controller (an atomic, stored after it) shows it is there.
            if (manager->getTraceController() == nullptr) {
                return false;
            }
            TCS::CTraceController* controller = manager->getController();
            return controller != nullptr && controller->getState() != State::NotStarted;
        });
    }

    // The controller shows that it waits for the monitor a moment before its wait begins, and a
    // tick given in between does not count: it begins the wait before it asks its own thread for
    // the log-to-file controller, so once that is there, every further tick counts. Gives no
    // tick.
    bool monitorWaitRuns(TCS::CTraceController* controller)
    {
        return waitUntil([&] {
            bool waiting = false;
            runners.runOn(controller->getThread(), [&] { waiting = controller->getLogToFileController() != nullptr; });
            return waiting;
        });
    }

    std::int32_t monitorWaitMs = TCS::kMonitorWaitMs;
    static inline FwManualTickTimerFactory s_ticks;
    fwtest::ThreadRunners runners;
    tcstest::MachineRoot root;
    symtest::Log log;
    symtest::WinThreadHolder holder;
    TCSI::CTraceObservable started{"TCSTEST_START"};
    SPDS::CInProcessProtokollMGR* link = nullptr;
    TCS::CTraceControlMGR* manager = nullptr;
    std::thread waiter;
    std::atomic<bool> ended{false};
    int ticksGiven = 0;
};

TEST_F(TraceControlSystem, TheControllerComesAfterTheInitialisePhaseAndTheStartGoesOnWhenItGivesUpOnTheMonitor)
{
    EXPECT_EQ(TCSI::ITraceControlMgr::peekInstance(), manager);
    EXPECT_EQ(manager->getTraceController(), nullptr) << "traces before the controller are lost";
    boot();
    ASSERT_TRUE(controllerStarted());
    TCS::CTraceController* controller = manager->getController();
    EXPECT_EQ(TCSI::getTraceController(), controller);
    EXPECT_EQ(manager->getTraceController(), controller);
    EXPECT_EQ(controller->getThread(), manager->getThread()) << "one thread for the owner TCS";
    EXPECT_NE(link->findPort(TCS::kTracePortNumber), nullptr);
    EXPECT_NE(link->findPort(TCS::kMonitorPortNumber), nullptr);
    EXPECT_EQ(started.getLevel(), TCSI::kTraceInfo) << "the start levels apply with the controller";
    ASSERT_TRUE(monitorWaitRuns(controller));

    // 2000 ms of machine time. The ticks go in at once and the controller's thread takes its
    // time-out whenever it runs, so the check allows for ticks that the boot loop gave after the
    // controller had started.
    auto isDisconnected = [&] { return controller->getState() == State::Disconnected; };
    constexpr int kWaitTicks = TCS::kMonitorWaitMs / 10;
    constexpr int kBootSlack = 10;
    for (int i = 0; i < kWaitTicks - kBootSlack; ++i) {
        s_ticks.tick();
        ++ticksGiven;
    }
    // The ticks hand their time-outs to the controller's thread at once: once a function run
    // there after them has returned, the controller has taken every one it was due.
    ASSERT_TRUE(runners.runOn(controller->getThread(), [] {}));
    EXPECT_FALSE(isDisconnected()) << "gave up on the monitor too early";
    for (int i = 0; i < kBootSlack; ++i) {
        s_ticks.tick();
        ++ticksGiven;
    }
    ASSERT_TRUE(waitUntil(isDisconnected)) << "still waiting for the monitor after 2000 ms";
    ASSERT_TRUE(tickUntil([&] { return log.contains("Master.changed 0/0"); }));
    EXPECT_EQ(started.getLevel(), TCSI::kTraceInfo);

    TCSI::ITraceControlMgr::getInstance();
    EXPECT_EQ(manager->getController(), controller) << "only the first demand creates the controller";
}

TEST_F(TraceControlSystem, AMonitorThatIsThereCompletesTheStartAtOnce)
{
    boot();
    ASSERT_TRUE(controllerStarted());
    link->findPort(TCS::kMonitorPortNumber)->pushReceived(tcstest::command({TCS::kCommandCheckConfiguration}));
    ASSERT_TRUE(tickUntil([&] { return log.contains("Master.calibrate"); }));
    // The monitor's command lets the start go on while the controller's thread is still on its
    // way into Connected.
    TCS::CTraceController* controller = manager->getController();
    EXPECT_TRUE(waitUntil([&] { return controller->getState() == State::Connected; }));
    EXPECT_LT(ticksGiven, TCS::kMonitorWaitMs / 10) << "the start-up did not wait for the time out";
}

class TraceControlSystemWithoutMonitorWait : public TraceControlSystem {
protected:
    TraceControlSystemWithoutMonitorWait() { monitorWaitMs = 0; }
};

TEST_F(TraceControlSystemWithoutMonitorWait, TheStartGoesOnWithoutATickWithTheStartLevels)
{
    boot();
    ASSERT_TRUE(controllerStarted());
    // No tick is given: a wait that needed one (a timeout of 0 ms fires on the next tick) would
    // never end here. The machine's wait would take 200.
    TCS::CTraceController* controller = manager->getController();
    ASSERT_TRUE(monitorWaitRuns(controller));
    EXPECT_TRUE(waitUntil([&] { return controller->getState() == State::Disconnected; }))
        << "the controller waited for a monitor it was told not to wait for";
    // The start-up's wait ends with the controller's: the start goes on without machine time.
    EXPECT_TRUE(waitUntil([&] { return log.contains("Master.calibrate"); }))
        << "the start-up waited for a monitor it was told not to wait for";
    EXPECT_EQ(controller->getState(), State::Disconnected);
    EXPECT_EQ(started.getLevel(), TCSI::kTraceInfo) << "the start levels hold once the controller gives up";
}

} // namespace
