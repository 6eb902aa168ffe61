// The key input control in a booted system with the message bus: simulated keys of the bus reach
// the receivers of their key codes, in the bus's order; the prepared termination takes the control
// off the bus and the termination ends its statechart.
#include "io/KICS/CKeyInputControlMGR.h"

#include "framework/SYM/tests/BootedSystem.h"
#include "framework/SYMI/CManagerSingleton.h"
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

// The booted system with the bus manager and the key input control's manager.
class KeyInputControlSystem : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        boot([this] {
            busManager = new MSB::CMsgBusMGR;
            busManager->registerAtThreadManager();
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(busManager);
            keys = new KICS::CKeyInputControlMGR;
            keys->registerAtThreadManager();
            SYMI::CManagerSingleton<KICI::IKeyInputControlMGR>::setInstance(keys);
        });
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(ownThread(), [&] { recorders.clear(); }));
        shutDown();
    }

    // A receiver of the code, made on the receivers' thread.
    CKeyRecorder* subscribe(std::int32_t keyCode)
    {
        CKeyRecorder* made = nullptr;
        EXPECT_TRUE(runOn(ownThread(), [&] {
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
    FwThread* thread = ownThread();
    std::unique_ptr<KICS::CKeyInputControl> control;
    ASSERT_TRUE(runOn(thread, [&] {
        control = std::make_unique<KICS::CKeyInputControl>(thread);
        EXPECT_TRUE(control->startBehavior());
    }));
    bool listening = false;
    ASSERT_TRUE(runOn(thread, [&] { listening = control->isListening(); }));
    EXPECT_TRUE(listening);
    sendOnBus(new MSBI::CMsgSimKeyPressed(7));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return seven->keys().size() == 2; })) << "one from each control";

    ASSERT_TRUE(runOn(thread, [&] { EXPECT_TRUE(control->send(new KICS::evKICSPrepareTerminate)); }));
    ASSERT_TRUE(runOn(thread, [&] { listening = control->isListening(); }));
    EXPECT_FALSE(listening);
    sendOnBus(new MSBI::CMsgSimKeyReleased(7));
    ASSERT_TRUE(kvdtest::waitUntil([&] { return seven->keys().size() == 3; }));
    // Whatever the bus still handed to the second control would be queued by now.
    ASSERT_TRUE(runOn(busManager->getThread(), [] {}));
    ASSERT_TRUE(runOn(thread, [] {}));
    EXPECT_EQ(seven->keys(), (std::vector<Key>{{7, true}, {7, true}, {7, false}}));

    bool terminated = false;
    ASSERT_TRUE(runOn(thread, [&] { EXPECT_TRUE(control->send(new KICS::evKICSTerminate)); }));
    ASSERT_TRUE(runOn(thread, [&] { terminated = control->isTerminated(); }));
    EXPECT_TRUE(terminated);
    ASSERT_TRUE(runOn(thread, [&] { control.reset(); }));
}

} // namespace
