// The basic emulated IO points as the machine's components use them through the IO-point
// registry: output values taken exactly, inputs read truncated toward zero, the auto-delete input,
// the speed measurement, the machine position's walk over watched positions, and a component that writes an output point
// from its own interrupt callback while other threads write points too.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPI/points/ISpeedMeasuring.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using pfetest::floatAttr;
using pfetest::inputItem;
using pfetest::node;
using pfetest::pointAttrs;
using pfetest::reference;
using pfetest::unsignedAttr;

class EmulatedPoints : public pfetest::Network {
protected:
    IOPI::IIOPoint* point(const std::string& name) { return IOPI::IIOPointMGR::getInstance()->getIOPoint(name); }
};

std::string outputPoint(const std::string& key, const std::string& type, const std::string& pointId)
{
    return node(key, type, pointAttrs(pointId, 0, 0xFFFFFFFFu) + floatAttr("InitialValue", 0.0));
}

std::string inputPoint(const std::string& key, const std::string& type, const std::string& pointId,
                       const std::string& target, const std::string& extra = "")
{
    return node(key, type, pointAttrs(pointId) + extra, reference("Value", target));
}

TEST_F(EmulatedPoints, OutputsTakeTheExactValueAndInputsReadItTruncatedTowardZero)
{
    ASSERT_TRUE(load(outputPoint("Motor", "AnalogOutputPoint", "aoMotor") + inputItem("Level", 0.0) +
                     inputPoint("Sensor", "AnalogInputPoint", "aiSensor", "Level") +
                     inputPoint("Switch", "DigitalInputPoint", "diSwitch", "Level")));
    IOPI::IAnalogOutput* motor = IOPI::IAnalogOutput::fromIOPoint(point("aoMotor"));
    IOPI::IAnalogInput* sensor = IOPI::IAnalogInput::fromIOPoint(point("aiSensor"));
    IOPI::IDigitalInput* input = IOPI::IDigitalInput::fromIOPoint(point("diSwitch"));
    ASSERT_NE(motor, nullptr);
    ASSERT_NE(sensor, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(motor->getRangeMax(), 0xFFFFFFFFu);
    EXPECT_TRUE(motor->check() && motor->open() && motor->close());

    motor->setValue(4000000000u);
    EXPECT_EQ(at("Motor").getValue(), 4000000000.0);

    struct Case {
        double level;
        std::int32_t want;
    };
    for (const Case& c : {Case{2.9, 2}, Case{-1.5, -1}, Case{-0.5, 0}, Case{4294967297.0, 1}}) {
        SCOPED_TRACE(c.level);
        set("Level", c.level);
        std::int32_t analog = 99;
        std::int32_t digital = 99;
        EXPECT_TRUE(sensor->read(analog, 1));
        EXPECT_TRUE(input->read(digital));
        EXPECT_EQ(analog, c.want);
        EXPECT_EQ(digital, c.want);
    }
}

TEST_F(EmulatedPoints, AutoDeleteInputReportsAMaskedBitOnceEvenWhenItIsGoneAgain)
{
    ASSERT_TRUE(load(inputItem("Keys", 0.0) + inputPoint("Pad", "DigitalInputPointWithAutoDelete", "diPad", "Keys",
                                                         unsignedAttr("AutoDeleteMask", 4))));
    IOPI::IDigitalInput* pad = IOPI::IDigitalInput::fromIOPoint(point("diPad"));
    ASSERT_NE(pad, nullptr);
    std::int32_t value = -1;
    set("Keys", 4.0);
    set("Keys", 0.0);
    EXPECT_TRUE(pad->read(value));
    EXPECT_EQ(value, 4) << "the pulse happened between two reads";
    pad->read(value);
    EXPECT_EQ(value, 0);

    set("Keys", 5.0);
    pad->read(value);
    EXPECT_EQ(value, 5);
    pad->read(value);
    EXPECT_EQ(value, 1) << "a masked bit that stays set is reported once; other bits are read as they are";
}

TEST_F(EmulatedPoints, SpeedMeasurementReadsTheSpeedAndTheTimeOfATurnAndReportsEachChange)
{
    ASSERT_TRUE(load(inputItem("Rpm", 0.0) +
                     node("Speed", "SpeedMeasuringInputPoint", pointAttrs("diSpeed"), reference("Value", "Rpm"))));
    IOPI::ISpeedMeasuring* speed = IOPI::ISpeedMeasuring::fromIOPoint(point("diSpeed"));
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->check() && speed->open() && speed->reset());
    pfetest::Interrupts changes;
    speed->setInterruptCB(&changes);

    struct Case {
        double rpm;
        std::int32_t speed;
        bool hasPeriod;
        std::int32_t periodUs;
    };
    const Case cases[] = {
        {1100.0, 1100, true, 54545},  // 60 s / 1100
        {150.7, 150, true, 398142},   // the period of the speed itself, not of the truncated one
        {-150.0, -150, true, 400000}, // backward: the period of the magnitude
        {0.0, 0, false, 0},           // a standing shaft has no period
        {0.01, 0, false, 0},          // a turn in 100 minutes is beyond 32-bit microseconds
    };
    int reported = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rpm);
        set("Rpm", c.rpm);
        EXPECT_EQ(changes.count(), ++reported) << "each change is reported";
        std::int32_t value = 99;
        EXPECT_TRUE(speed->getSpeed(value));
        EXPECT_EQ(value, c.speed);
        std::int32_t period = 99;
        EXPECT_EQ(speed->getPeriod(period), c.hasPeriod);
        EXPECT_EQ(period, c.periodUs);
    }
    set("Rpm", 0.01);
    EXPECT_EQ(changes.count(), reported) << "no change, no report";
    speed->setInterruptCB(nullptr);
    set("Rpm", 10.0);
    EXPECT_EQ(changes.count(), reported);
}

TEST_F(EmulatedPoints, MachinePositionReportsEveryWatchedPositionPassedTheShortestWayRound)
{
    ASSERT_TRUE(load(inputItem("Shaft", 195.0) + node("Position", "MachinePositionInputPoint",
                                                      unsignedAttr("RangeMin", 0) + unsignedAttr("RangeMax", 199),
                                                      reference("Value", "Shaft"))));
    IOPI::IMachinePosition* position = IOPI::IIOPointMGR::getInstance()->getMachinePosition();
    ASSERT_NE(position, nullptr);
    ASSERT_EQ(IOPI::IMachinePosition::fromIOPoint(point("IO_MachinePosition")), position);
    std::int32_t now = 0;
    ASSERT_TRUE(position->getPosition(now));
    EXPECT_EQ(now, 195);

    pfetest::Interrupts callback;
    set("Shaft", 197.0); // no callback yet: the position follows silently
    position->setInterruptCB(&callback);
    set("Shaft", 195.0);
    for (std::int32_t watched : {198, 0, 3}) {
        position->enablePositionInterrupt(watched);
    }
    position->enablePositionInterrupt(100);
    position->disablePositionInterrupt(100);

    set("Shaft", 5.0);
    using Reached = std::vector<std::pair<std::int32_t, bool>>;
    EXPECT_EQ(callback.positions(), (Reached{{198, true}, {0, true}, {3, true}}));
    set("Shaft", 195.0);
    EXPECT_EQ(callback.positions(), (Reached{{198, true}, {0, true}, {3, true}, {3, false}, {0, false}, {198, false}}));
    position->getPosition(now);
    EXPECT_EQ(now, 195);

    // Exactly half a revolution keeps its sign: -100 runs backward, +100 forward.
    position->enablePositionInterrupt(100);
    set("Shaft", 150.0);
    set("Shaft", 50.0);
    set("Shaft", 150.0);
    const Reached all = callback.positions();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[6], (std::pair<std::int32_t, bool>{100, false}));
    EXPECT_EQ(all[7], (std::pair<std::int32_t, bool>{100, true}));
}

// A watched position p is the edge between p - 1 and p: a step over that edge is reported with its
// direction, a step next to it is not, also where the count wraps over 0.
TEST_F(EmulatedPoints, MachinePositionReportsAWatchedPositionAsTheEdgeBelowIt)
{
    ASSERT_TRUE(load(inputItem("Shaft", 0.0) + node("Position", "MachinePositionInputPoint",
                                                    unsignedAttr("RangeMin", 0) + unsignedAttr("RangeMax", 143),
                                                    reference("Value", "Shaft"))));
    IOPI::IMachinePosition* position = IOPI::IIOPointMGR::getInstance()->getMachinePosition();
    ASSERT_NE(position, nullptr);
    EXPECT_FALSE(position->setSyncLostCB(nullptr)) << "the emulated encoder never loses its mark";
    using Reached = std::vector<std::pair<std::int32_t, bool>>;
    const struct {
        std::int32_t watched;
        double from;
        double to;
        Reached want;
    } cases[] = {
        {10, 9, 10, {{10, true}}}, {10, 10, 9, {{10, false}}}, {10, 11, 10, {}}, {10, 10, 11, {}},
        {0, 143, 0, {{0, true}}},  {0, 0, 143, {{0, false}}},  {0, 1, 0, {}},    {0, 0, 1, {}},
        {10, 5, 15, {{10, true}}}, {10, 15, 5, {{10, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.watched) + ": " + std::to_string(c.from) + " -> " + std::to_string(c.to));
        pfetest::Interrupts callback;
        position->setInterruptCB(nullptr);
        set("Shaft", c.from);
        position->setInterruptCB(&callback);
        position->enablePositionInterrupt(c.watched);
        set("Shaft", c.to);
        position->disablePositionInterrupt(c.watched);
        position->setInterruptCB(nullptr);
        EXPECT_EQ(callback.positions(), c.want);
    }
}

// A component whose interrupt callback answers an input change by writing an output point, as the
// machine's components do; the output feeds a second input that it counts.
class Echo : public IOPI::IInterruptCB {
public:
    Echo(IOPI::IDigitalInput& input, IOPI::IDigitalOutput& output) : m_input(input), m_output(output) {}
    void onInterrupt() override
    {
        std::int32_t level = 0;
        m_input.read(level);
        m_output.setValue(static_cast<std::uint32_t>(level));
        ++calls;
    }
    std::atomic<int> calls{0};

private:
    IOPI::IDigitalInput& m_input;
    IOPI::IDigitalOutput& m_output;
};

TEST_F(EmulatedPoints, AComponentWritesAnOutputFromItsInterruptCallbackWhileOtherThreadsWritePoints)
{
    std::string entries = outputPoint("Request", "DigitalOutputPoint", "doRequest") +
                          outputPoint("Answer", "DigitalOutputPoint", "doAnswer") +
                          inputPoint("Asked", "DigitalInputPoint", "diAsked", "Request") +
                          inputPoint("Answered", "DigitalInputPoint", "diAnswered", "Answer");
    for (int i = 0; i < 4; ++i) {
        entries += outputPoint("Busy" + std::to_string(i), "AnalogOutputPoint", "aoBusy" + std::to_string(i));
    }
    ASSERT_TRUE(load(entries));
    IOPI::IDigitalOutput* request = IOPI::IDigitalOutput::fromIOPoint(point("doRequest"));
    IOPI::IDigitalOutput* answer = IOPI::IDigitalOutput::fromIOPoint(point("doAnswer"));
    IOPI::IDigitalInput* asked = IOPI::IDigitalInput::fromIOPoint(point("diAsked"));
    IOPI::IDigitalInput* answered = IOPI::IDigitalInput::fromIOPoint(point("diAnswered"));
    ASSERT_TRUE(request != nullptr && answer != nullptr && asked != nullptr && answered != nullptr);
    Echo echo(*asked, *answer);
    pfetest::Interrupts answers;
    asked->setInterruptCB(&echo);
    answered->setInterruptCB(&answers);

    constexpr int kToggles = 400;
    std::vector<std::thread> writers;
    for (int i = 0; i < 4; ++i) {
        IOPI::IAnalogOutput* busy = IOPI::IAnalogOutput::fromIOPoint(point("aoBusy" + std::to_string(i)));
        ASSERT_NE(busy, nullptr);
        writers.emplace_back([busy] {
            for (std::uint32_t value = 1; value <= 2000; ++value) {
                busy->setValue(value);
            }
        });
    }
    std::thread component([request] {
        for (int toggle = 1; toggle <= kToggles; ++toggle) {
            request->setValue(static_cast<std::uint32_t>(toggle % 2));
        }
    });
    component.join();
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(echo.calls, kToggles);
    EXPECT_EQ(answers.count(), kToggles) << "each answer written from the callback went through the network";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(at("Busy" + std::to_string(i)).getLastValue(), 2000.0);
    }
}

} // namespace
