// The key input control in a booted system with the message bus: simulated keys of the bus reach
// the receivers of their key codes, in the bus's order; the prepared termination takes the control
// off the bus and the termination ends its statechart.
#include "io/KICS/CKeyInputControlMGR.h"

#include "framework/SYM/CSystemMGR.h"
#include "framework/SYM/tests/SymTestSupport.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IWinThread.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/KICI/tests/KeyRecorder.h"
#include "io/KICS/CKeyInputControl.h"
#include "io/KICS/KicsEvents.h"
#include "io/KICI/IKeyInputControlMGR.h"
#include "messaging/MSB/CMsgBusMGR.h"
#include "messaging/MSBI/CMsgSimKeyPressed.h"
#include "messaging/MSBI/CMsgSimKeyReleased.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/TCSI/ITraceController.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using KICI::CMsgKICKeyStateChanged;
using kictest::CKeyRecorder;
using kictest::Key;

class Owner : public THMI::IThreadOwner {
public:
    const char* getName() const override { return "Receivers"; }
    std::uint32_t getDefaultPriority() const override { return 25; }
};

// The system as the start-up builds it with the bus manager, the key input control's manager and a
// mode master, booted into its first run mode; held messages are released as the machine
// controller does.
class KeyInputControlSystem : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        SYM::CSystemMGR::createInstance();
        busManager = new MSB::CMsgBusMGR;
        busManager->registerAtThreadManager();
        SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(busManager);
        keys = new KICS::CKeyInputControlMGR;
        keys->registerAtThreadManager();
        SYMI::CManagerSingleton<KICI::IKeyInputControlMGR>::setInstance(keys);
        auto* master = new symtest::TestManager("Master", log);
        master->modeMaster = true;
        master->registerAtThreadManager();
        SYM::CSystemMGR::instance()->registerSubSystem(master);
        THM::CThreadMGR::instance()->registerThreadOwner(&owner);

        FWK::start(true);
        waiter = std::thread([] { SYM::CSystemMGR::runUntilTerminated(); });
        ASSERT_TRUE(kvdtest::waitUntil([&] { return log.contains("Master.changed 0/0"); }));
        MSGI::IMsgChannel::releaseHeldMessages();
    }
    void TearDown() override
    {
        EXPECT_TRUE(runners.runOn(owner.getThread(), [&] { recorders.clear(); }));
        if (waiter.joinable()) {
            terminate();
        }
        THM::CThreadMGR::instance()->unregisterThreadOwner(&owner);
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        runners.clear();
        TCSI::setTraceController(nullptr);
    }

    void terminate()
    {
        SYM::CSystemMGR::instance()->terminate();
        waiter.join();
    }
    // A receiver of the code, made on the receivers' thread.
    CKeyRecorder* subscribe(std::int32_t keyCode)
    {
        CKeyRecorder* made = nullptr;
        EXPECT_TRUE(runners.runOn(owner.getThread(), [&] {
            recorders.push_back(std::make_unique<CKeyRecorder>());
            made = recorders.back().get();
            made->registerKeyCode(keyCode, true, false);
        }));
        return made;
    }
    void sendOnBus(const MSBI::IMsg* message)
    {
        MSBI::IMsgBus* bus = busManager->getMsgBus();
        ASSERT_NE(bus, nullptr);
        bus->sendMsg(message);
    }

    symtest::Log log;
    symtest::WinThreadHolder holder;
    Owner owner;
    fwtest::ThreadRunners runners;
    std::thread waiter;
    MSB::CMsgBusMGR* busManager = nullptr;
    KICS::CKeyInputControlMGR* keys = nullptr;
    std::vector<std::unique_ptr<CKeyRecorder>> recorders;
};

TEST_F(KeyInputControlSystem, SimulatedKeysReachTheReceiversOfTheirCodeInTheBusOrder)
{
    EXPECT_NE(keys->getKeyInputControl(), nullptr);
    CKeyRecorder* five = subscribe(5);
    CKeyRecorder* six = subscribe(6);

    // The simulation window's key number 65541 travels in the bus message's 16 bits and arrives
    // as key 5.
    const std::uint32_t windowKey = 65541;
    sendOnBus(new MSBI::CMsgSimKeyPressed(static_cast<std::uint16_t>(windowKey)));
    sendOnBus(new MSBI::CMsgSimKeyReleased(5));
    sendOnBus(new MSBI::CMsgSimKeyPressed(5));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return five->keys().size() == 3; }));
    EXPECT_EQ(five->keys(), (std::vector<Key>{{5, true}, {5, false}, {5, true}}));
    EXPECT_TRUE(six->keys().empty());
    EXPECT_TRUE(CMsgKICKeyStateChanged::getLastKeyState(5));
    EXPECT_FALSE(CMsgKICKeyStateChanged::getLastKeyState(6));
}

TEST_F(KeyInputControlSystem, PreparedTerminationLeavesTheBusAndTerminateEndsTheStatechart)
{
    // A second control beside the manager's, on the receivers' thread, driven by the manager's
    // events.
    CKeyRecorder* seven = subscribe(7);
    FwThread* thread = owner.getThread();
    std::unique_ptr<KICS::CKeyInputControl> control;
    ASSERT_TRUE(runners.runOn(thread, [&] {
        control = std::make_unique<KICS::CKeyInputControl>(thread);
        EXPECT_TRUE(control->startBehavior());
    }));
    bool listening = false;
    ASSERT_TRUE(runners.runOn(thread, [&] { listening = control->isListening(); }));
    EXPECT_TRUE(listening);
    sendOnBus(new MSBI::CMsgSimKeyPressed(7));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return seven->keys().size() == 2; })) << "one from each control";

    ASSERT_TRUE(runners.runOn(thread, [&] { EXPECT_TRUE(control->send(new KICS::evKICSPrepareTerminate)); }));
    ASSERT_TRUE(runners.runOn(thread, [&] { listening = control->isListening(); }));
    EXPECT_FALSE(listening);
    sendOnBus(new MSBI::CMsgSimKeyReleased(7));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return seven->keys().size() == 3; }));
    // Whatever the bus still handed to the second control would be queued by now.
    ASSERT_TRUE(runners.runOn(busManager->getThread(), [] {}));
    ASSERT_TRUE(runners.runOn(thread, [] {}));
    EXPECT_EQ(seven->keys(), (std::vector<Key>{{7, true}, {7, true}, {7, false}}));

    bool terminated = false;
    ASSERT_TRUE(runners.runOn(thread, [&] { EXPECT_TRUE(control->send(new KICS::evKICSTerminate)); }));
    ASSERT_TRUE(runners.runOn(thread, [&] { terminated = control->isTerminated(); }));
    EXPECT_TRUE(terminated);
    ASSERT_TRUE(runners.runOn(thread, [&] { control.reset(); }));
}

} // namespace
