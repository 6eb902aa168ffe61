// The nodes that the emulator's tick drives: the rotor integrates its speed in fixed steps of one
// tick, the monoflop ends its pulse at the first tick after its time. The monoflop's time comes
// from the operating-system services' time stamps, which the test replaces with a clock it moves
// by hand. Each node, and the deferred replies of the serial devices, keeps the tick while a tick
// could change it and asks for it when that begins, so that the ticker may rest otherwise.
#include "emulator/PFE/CDeferredReplies.h"
#include "emulator/PFE/CRotor.h"
#include "emulator/PFE/CTickDemand.h"
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IMachinePosition.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using pfetest::constant;
using pfetest::floatAttr;
using pfetest::inputItem;
using pfetest::node;
using pfetest::reference;
using pfetest::unsignedAttr;

// Microseconds of the hand-moved clock.
std::atomic<std::int64_t> g_now{1000000};

void handClock(std::int64_t& stamp)
{
    stamp = g_now.load();
}

// The real services with the time stamps of the hand-moved clock (a stamp is in microseconds, as
// the real counter's).
class HandClockServices : public OSSI::IOSServiceMGR {
public:
    explicit HandClockServices(const OSSI::ServiceFunctions& functions) : OSSI::IOSServiceMGR(functions) {}
    const char* getName() const override { return "hand clock"; }
    void getMemoryInfo(std::uint32_t& limit, std::uint32_t& used) const override { limit = used = 0; }
    void getOSVersionText(std::string& text) const override { text = "test"; }
    void registerAbortHandler(AbortHandler) override {}
    void registerHandler(Handler) override {}
    void setThreadName(std::uint32_t, const char*) override {}
};

class TickedNodes : public pfetest::Network {
protected:
    // The hand clock goes in before any framework thread runs, and the real services come back
    // once they have all ended.
    void SetUp() override
    {
        OSSI::ServiceFunctions functions = OSSI::detail::g_serviceFunctions;
        functions.getTimeStamp = &handClock;
        OSSI::IOSServiceMGR::deleteInstance();
        OSSI::IOSServiceMGR::setInstance(new HandClockServices(functions));
        pfetest::Network::SetUp();
        ASSERT_TRUE(runOn(emulator, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    void TearDown() override
    {
        pfetest::Network::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
    }
    // Ticks every 10 ms of the hand clock for the given milliseconds.
    void ticksFor(int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 10) {
            g_now += 10000;
            tick();
        }
    }
};

// The emulator's tick demand bound to a ticker that only counts, for the length of a test.
class DemandedTicks : public TickedNodes {
protected:
    void SetUp() override
    {
        TickedNodes::SetUp();
        PFE::CTickDemand::instance().bind({&DemandedTicks::start, &DemandedTicks::stop, this});
    }
    void TearDown() override
    {
        PFE::CTickDemand::instance().bind({});
        TickedNodes::TearDown();
    }
    // One tick of 10 ms as the ticker sends it: true when a receiver kept it or asked for more.
    bool tickGoesOn()
    {
        g_now += 10000;
        bool goesOn = false;
        EXPECT_TRUE(runOn(emulator, [&] {
            PFE::CTickDemand& demand = PFE::CTickDemand::instance();
            demand.beginTick();
            PFE::CMsgPFETick::CMsgPFETickSender().send();
            goesOn = demand.endTick();
        }));
        return goesOn;
    }
    // Ticks until one is not kept; the number of ticks that went on (at most limit).
    int ticksUntilRest(int limit = 1000)
    {
        int kept = 0;
        while (kept < limit && tickGoesOn()) {
            ++kept;
        }
        return kept;
    }

    std::atomic<int> starts{0};

private:
    static void start(void* test) { ++static_cast<DemandedTicks*>(test)->starts; }
    static void stop(void*) {}
};

TEST_F(DemandedTicks, RotorKeepsTheTickWhileItsSpeedIsNotZero)
{
    ASSERT_TRUE(load(node("Spin", "Rotor", floatAttr("InitialValue", 0.0), inputItem("Input", 25.0))));
    EXPECT_EQ(ticksUntilRest(20), 20) << "turning";
    set("Spin.Input", 0.0);
    EXPECT_EQ(ticksUntilRest(), 0) << "standing still";
    const double position = at("Spin").getValue();
    set("Spin.Input", -5.0);
    EXPECT_EQ(starts.load(), 1) << "set turning, it starts the resting ticker";
    EXPECT_TRUE(tickGoesOn());
    EXPECT_NEAR(at("Spin").getValue(), position - 0.05, 1e-12);
}

// An encoder callback that, as the drive's does, hands each report to another thread: a report
// waits for its handling until the test says it was handled.
class PostedPositionReports : public pfetest::Interrupts {
public:
    void onPositionReached(std::int32_t position, bool forward) override
    {
        pfetest::Interrupts::onPositionReached(position, forward);
        pending = true;
    }
    bool isReportPending() const override { return pending.load(); }

    std::atomic<bool> pending{false};
};

// The shaft holds its step while a position that its encoder reported waits for its handling, and
// keeps the tick meanwhile, so that it turns on at the next tick once the report is handled. A
// report that is never handled holds it CRotor::kMaxHeldTicks ticks, with one Warning.
TEST_F(DemandedTicks, RotorHoldsItsStepWhileItsEncodersReportWaitsForItsHandling)
{
    // 6.25 revolutions a second on an encoder of 64 increments: 4 increments a tick.
    ASSERT_TRUE(
        load(node("Shaft", "Rotor", floatAttr("InitialValue", 0.0), inputItem("Input", 6.25)) +
             node("Position", "MachinePositionInputPoint", unsignedAttr("RangeMin", 0) + unsignedAttr("RangeMax", 63),
                  node("Value", "Multiplication", "", reference("FactorA", "Shaft") + constant("FactorB", 64)))));
    IOPI::IMachinePosition* encoder = IOPI::IIOPointMGR::getInstance()->getMachinePosition();
    ASSERT_NE(encoder, nullptr);
    const auto position = [&] {
        std::int32_t value = -1;
        EXPECT_TRUE(encoder->getPosition(value));
        return value;
    };
    PostedPositionReports callback;
    encoder->setInterruptCB(&callback);
    encoder->enablePositionInterrupt(8);
    ASSERT_TRUE(tickGoesOn()) << "the first tick records its time";
    ASSERT_TRUE(tickGoesOn());
    EXPECT_EQ(position(), 4);
    ASSERT_TRUE(tickGoesOn());
    EXPECT_EQ(position(), 8);
    EXPECT_EQ(callback.positions().size(), 1u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(tickGoesOn()) << "a held shaft keeps the tick";
        EXPECT_EQ(position(), 8) << "held while the report waits, tick " << i;
    }
    callback.pending = false;
    ASSERT_TRUE(tickGoesOn());
    EXPECT_EQ(position(), 12) << "handled: the shaft turns on";

    encoder->enablePositionInterrupt(16);
    ASSERT_TRUE(tickGoesOn());
    EXPECT_EQ(position(), 16);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    for (std::uint32_t i = 0; i < PFE::CRotor::kMaxHeldTicks; ++i) {
        ASSERT_TRUE(tickGoesOn());
        ASSERT_EQ(position(), 16) << "held, tick " << i;
    }
    for (const std::int32_t next : {20, 24}) {
        ASSERT_TRUE(tickGoesOn());
        EXPECT_EQ(position(), next) << "a report never handled holds the shaft only so long";
    }
    const std::string text = trace.text();
    const std::string warning = "waits for its handling longer than";
    EXPECT_NE(text.find(warning), std::string::npos) << text;
    EXPECT_EQ(text.find(warning), text.rfind(warning)) << "one Warning a wait\n" << text;
    encoder->setInterruptCB(nullptr);
}

TEST_F(DemandedTicks, DerivationKeepsTheTickUntilItsChangeFellBackToZero)
{
    ASSERT_TRUE(load(node("Turn", "Derivation", floatAttr("TimeOut", 0.05), inputItem("Input", 0.25))));
    EXPECT_EQ(at("Turn").getValue(), 0.0);
    EXPECT_EQ(ticksUntilRest(), 0) << "no change to fall back";
    set("Turn.Input", 0.5);
    EXPECT_EQ(starts.load(), 1) << "a change starts the resting ticker";
    EXPECT_EQ(at("Turn").getValue(), 0.25);
    EXPECT_EQ(ticksUntilRest(), 4) << "the fifth tick without a change brings it back to 0";
    EXPECT_EQ(at("Turn").getValue(), 0.0);
    EXPECT_EQ(ticksUntilRest(), 0);
}

TEST_F(DemandedTicks, MonoflopKeepsTheTickWhileItsPulseLasts)
{
    ASSERT_TRUE(load(node("Pulse", "Monoflop", unsignedAttr("Time", 1),
                          inputItem("InputB", 1.0) + inputItem("InputNotA", 1.0) + inputItem("InputNotReset", 1.0))));
    EXPECT_EQ(ticksUntilRest(), 0) << "no pulse";
    set("Pulse.InputNotA", 0.0);
    EXPECT_EQ(at("Pulse").getValue(), 1.0);
    EXPECT_EQ(starts.load(), 1) << "a pulse starts the resting ticker";
    EXPECT_EQ(ticksUntilRest(), 100) << "1 s of ticks, and the first after it ends the pulse";
    EXPECT_EQ(at("Pulse").getValue(), 0.0);
}

TEST_F(DemandedTicks, DeferredRepliesKeepTheTickWhileOneWaits)
{
    std::atomic<int> delivered{0};
    std::unique_ptr<PFE::CDeferredReplies> replies;
    ASSERT_TRUE(runOn(emulator, [&] {
        replies = std::make_unique<PFE::CDeferredReplies>(
            "device", [&delivered](const std::uint8_t*, std::size_t) { ++delivered; });
    }));
    EXPECT_EQ(ticksUntilRest(), 0) << "nothing waits";
    const std::uint8_t reply[] = {0x06};
    ASSERT_TRUE(replies->queue(reply, sizeof reply, 3));
    EXPECT_EQ(starts.load(), 1) << "a queued reply starts the resting ticker";
    EXPECT_EQ(ticksUntilRest(), 2) << "due at the third tick";
    EXPECT_EQ(delivered.load(), 1);
    ASSERT_TRUE(runOn(emulator, [&] { replies.reset(); }));
}

TEST_F(TickedNodes, RotorIntegratesItsSpeedInStepsOfOneTickAndWrapsOnce)
{
    ASSERT_TRUE(load(node("Spin", "Rotor", floatAttr("InitialValue", 0.9), inputItem("Input", 25.0))));
    tick();
    EXPECT_EQ(at("Spin").getValue(), 0.9) << "the first tick only records its time";
    tick();
    EXPECT_NEAR(at("Spin").getValue(), 0.15, 1e-12);
    set("Spin.Input", -50.0);
    tick();
    EXPECT_NEAR(at("Spin").getValue(), 0.65, 1e-12);
}

TEST_F(TickedNodes, MonoflopPulsesForItsTimeRestartsOnATriggerAndStopsAtAReset)
{
    ASSERT_TRUE(load(node("Pulse", "Monoflop", unsignedAttr("Time", 2),
                          inputItem("InputB", 1.0) + inputItem("InputNotA", 1.0) + inputItem("InputNotReset", 1.0))));
    PFE::CExpression& pulse = at("Pulse");
    EXPECT_EQ(pulse.getValue(), 0.0);

    set("Pulse.InputNotA", 0.0); // falling edge of NotA
    EXPECT_EQ(pulse.getValue(), 1.0);
    ticksFor(2000);
    EXPECT_EQ(pulse.getValue(), 1.0) << "exactly 2 s is not more than its time";
    ticksFor(10);
    EXPECT_EQ(pulse.getValue(), 0.0) << "over at the first tick after 2 s";

    set("Pulse.InputNotA", 1.0);
    set("Pulse.InputNotA", 0.0);
    ticksFor(1500);
    set("Pulse.InputNotA", 1.0);
    set("Pulse.InputNotA", 0.0); // retriggered: 2 s from now
    ticksFor(1500);
    EXPECT_EQ(pulse.getValue(), 1.0);
    ticksFor(510);
    EXPECT_EQ(pulse.getValue(), 0.0);

    set("Pulse.InputNotA", 1.0);
    set("Pulse.InputNotA", 0.0);
    EXPECT_EQ(pulse.getValue(), 1.0);
    set("Pulse.InputNotReset", 0.0);
    EXPECT_EQ(pulse.getValue(), 0.0) << "the reset ends the pulse at once";
}

} // namespace
