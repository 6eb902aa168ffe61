// The knobs in a booted system with the message bus: the simulation window's turns on the bus
// reach the receivers of their encoder code as encoder messages; the prepared termination takes
// a knob off the bus and the termination ends its statechart.
#include "io/MIES/CManualIncrementEncoderMGR.h"

#include "framework/SYM/tests/BootedSystem.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "io/MIEI/IManualIncrementEncoderMGR.h"
#include "io/MIEI/tests/EncoderRecorder.h"
#include "io/MIES/CManualIncrementEncoder.h"
#include "io/MIES/MiesEvents.h"
#include "messaging/MSB/CMsgBusMGR.h"
#include "messaging/MSBI/CMsgSimEncoderValueChanged.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using mietest::CEncoderRecorder;
using mietest::Turn;

// The booted system with the bus manager and the knobs' manager.
class EncoderSystem : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        boot([this] {
            busManager = new MSB::CMsgBusMGR;
            busManager->registerAtThreadManager();
            SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::setInstance(busManager);
            knobs = new MIES::CManualIncrementEncoderMGR;
            knobs->registerAtThreadManager();
            SYMI::CManagerSingleton<MIEI::IManualIncrementEncoderMGR>::setInstance(knobs);
        });
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(ownThread(), [&] { recorders.clear(); }));
        shutDown();
    }

    // A receiver of the code, made on the receivers' thread.
    CEncoderRecorder* subscribe(std::int32_t code)
    {
        CEncoderRecorder* made = nullptr;
        EXPECT_TRUE(runOn(ownThread(), [&] {
            recorders.push_back(std::make_unique<CEncoderRecorder>());
            made = recorders.back().get();
            made->subscribeEncoder(code, true);
        }));
        return made;
    }
    void turn(std::uint16_t code, std::int32_t delta)
    {
        MSBI::IMsgBus* bus = busManager->getMsgBus();
        ASSERT_NE(bus, nullptr);
        bus->sendMsg(new MSBI::CMsgSimEncoderValueChanged(code, delta));
    }
    // Waits until whatever the bus handed on before now has been handled by the knobs.
    void settle()
    {
        ASSERT_TRUE(runOn(busManager->getThread(), [] {}));
        ASSERT_TRUE(runOn(knobs->getThread(), [] {}));
        ASSERT_TRUE(runOn(ownThread(), [] {}));
    }

    MSB::CMsgBusMGR* busManager = nullptr;
    MIES::CManualIncrementEncoderMGR* knobs = nullptr;
    std::vector<std::unique_ptr<CEncoderRecorder>> recorders;
};

TEST_F(EncoderSystem, ATurnOnTheBusGivesExactlyOneEncoderMessageToTheReceiversOfItsCode)
{
    CEncoderRecorder* one = subscribe(1);
    CEncoderRecorder* two = subscribe(2);
    turn(2, -7);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return !two->turns().empty(); }));
    settle();
    EXPECT_EQ(two->turns(), (std::vector<Turn>{{2, -7, 96}}));
    EXPECT_TRUE(one->turns().empty()) << "the knob with code 1 sends nothing";

    turn(1, 4);
    turn(3, 9);
    turn(1, 1);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return one->turns().size() == 2; }));
    settle();
    EXPECT_EQ(one->turns(), (std::vector<Turn>{{1, 4, 96}, {1, 1, 96}})) << "in the bus's order";
    EXPECT_EQ(two->turns().size(), 1u);
}

TEST_F(EncoderSystem, TheManagerFindsTheKnobsByCode)
{
    EXPECT_NE(knobs->getEncoder(1), nullptr);
    EXPECT_NE(knobs->getEncoder(2), nullptr);
    EXPECT_NE(knobs->getEncoder(1), knobs->getEncoder(2));
    EXPECT_EQ(knobs->findEncoder(2)->getEncoderCode(), 2);
    EXPECT_EQ(knobs->getEncoder(3), nullptr);
    EXPECT_EQ(knobs->getEncoder(0), nullptr);
}

TEST_F(EncoderSystem, PreparedTerminationLeavesTheBusAndTerminateEndsTheStatechart)
{
    // A second knob with code 2 beside the manager's, on the receivers' thread, driven by the
    // manager's events.
    CEncoderRecorder* two = subscribe(2);
    FwThread* thread = ownThread();
    std::unique_ptr<MIES::CManualIncrementEncoder> knob;
    ASSERT_TRUE(runOn(thread, [&] {
        knob = std::make_unique<MIES::CManualIncrementEncoder>(thread, 2);
        EXPECT_TRUE(knob->startBehavior());
    }));
    turn(2, 3);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return two->turns().size() == 2; })) << "one from each knob";

    bool listening = false;
    ASSERT_TRUE(runOn(thread, [&] { EXPECT_TRUE(knob->send(new MIES::evMIESTerminate)); }));
    ASSERT_TRUE(runOn(thread, [&] { listening = knob->isListening(); }));
    EXPECT_TRUE(listening) << "the terminate event outside uninitialized is dropped";

    ASSERT_TRUE(runOn(thread, [&] { EXPECT_TRUE(knob->send(new MIES::evMIESPrepareTerminate)); }));
    ASSERT_TRUE(runOn(thread, [&] { listening = knob->isListening(); }));
    EXPECT_FALSE(listening);
    turn(2, 5);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return two->turns().size() == 3; }));
    settle();
    EXPECT_EQ(two->turns(), (std::vector<Turn>{{2, 3, 96}, {2, 3, 96}, {2, 5, 96}}));

    bool terminated = false;
    ASSERT_TRUE(runOn(thread, [&] { EXPECT_TRUE(knob->send(new MIES::evMIESTerminate)); }));
    ASSERT_TRUE(runOn(thread, [&] { terminated = knob->isTerminated(); }));
    EXPECT_TRUE(terminated);
    ASSERT_TRUE(runOn(thread, [&] { knob.reset(); }));
}

} // namespace
