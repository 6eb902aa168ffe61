// The special nodes of the network: the latching digital input of the thread-preload sensor, the
// minimum and maximum, the sine, the clutch and the change of a cyclic position, and the alias
// that registers a point under a second name.
#include "emulator/PFE/tests/PfeTestSupport.h"

#include "emulator/PFE/CDigitalInputPointThreadPreload.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>

namespace {

using pfetest::constant;
using pfetest::floatAttr;
using pfetest::inputItem;
using pfetest::node;
using pfetest::pointAttrs;
using pfetest::reference;
using pfetest::stringAttr;

class SpecialNodes : public pfetest::Network {
protected:
    void SetUp() override
    {
        pfetest::Network::SetUp();
        ASSERT_TRUE(runOn(emulator, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
    }
    IOPI::IIOPoint* point(const std::string& name) { return IOPI::IIOPointMGR::getInstance()->getIOPoint(name); }
    IOPI::IDigitalInput* digitalInput(const std::string& name) { return IOPI::IDigitalInput::fromIOPoint(point(name)); }
    std::int32_t readInput(IOPI::IDigitalInput& input)
    {
        std::int32_t value = -1;
        EXPECT_TRUE(input.read(value));
        return value;
    }
    // Sends the save message from the emulator thread and waits until every node has handled it.
    void saveAll()
    {
        ASSERT_TRUE(runOn(emulator, [] { PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesSender().send(); }));
        ASSERT_TRUE(runOn(emulator, [] {}));
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            tick();
        }
    }
};

std::string preloadInput(const std::string& pointId)
{
    return inputItem("Level", 0.0) +
           node("Sensor", "DigitalInputPointThreadPreload", pointAttrs(pointId), reference("Value", "Level"));
}

TEST_F(SpecialNodes, LatchingInputReportsLevelsAndEdgesSinceTheLastRead)
{
    ASSERT_TRUE(load(preloadInput("diPreload")));
    IOPI::IDigitalInput* input = digitalInput("diPreload");
    ASSERT_NE(input, nullptr);
    pfetest::Interrupts interrupts;
    EXPECT_TRUE(input->setInterruptCB(&interrupts));

    set("Level", 1.0);
    set("Level", 0.0);
    EXPECT_EQ(readInput(*input), 0x1E) << "low now; was high and low, rising and falling edge";
    EXPECT_EQ(readInput(*input), 0x04) << "only the level remains";
    EXPECT_EQ(interrupts.count(), 2);

    set("Level", 1.0);
    EXPECT_EQ(readInput(*input), 0x0F) << "high now; was low and high, rising edge";
    EXPECT_EQ(readInput(*input), 0x03);
    set("Level", 3.0);
    EXPECT_EQ(readInput(*input), 0x03) << "bit 0 of the value, no edge while it stays high";
    set("Level", 2.0);
    EXPECT_EQ(readInput(*input), 0x02);
    EXPECT_TRUE(input->setInterruptCB(nullptr));
}

// The network's thread sets the flags while the machine's thread reads and resets them: a pulse
// that began after one read ended and ended before the next read began must be in that read whole.
TEST_F(SpecialNodes, LatchingInputLosesNoPulseToConcurrentReads)
{
    ASSERT_TRUE(load(preloadInput("diPreload")));
    IOPI::IDigitalInput* input = digitalInput("diPreload");
    ASSERT_NE(input, nullptr);
    constexpr int kPulses = 2000;
    std::atomic<int> started{0};
    std::atomic<int> done{0};
    std::thread network([&] {
        for (int pulse = 1; pulse <= kPulses; ++pulse) {
            started.store(pulse);
            set("Level", 1.0);
            set("Level", 0.0);
            done.store(pulse);
        }
    });
    int missed = 0;
    int startedAfterLastRead = started.load();
    while (done.load() < kPulses) {
        const int finished = done.load();
        std::int32_t value = 0;
        input->read(value);
        constexpr std::int32_t kEdges =
            PFE::CDigitalInputPointThreadPreload::kRisingEdge | PFE::CDigitalInputPointThreadPreload::kFallingEdge;
        if (finished > startedAfterLastRead && (value & kEdges) != kEdges) {
            ++missed;
        }
        startedAfterLastRead = started.load();
    }
    network.join();
    EXPECT_EQ(missed, 0);
}

TEST_F(SpecialNodes, MinimumAndMaximumGiveInputBWhenNeitherInputWins)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a;
        double b;
        double minimum;
        double maximum;
    };
    const Case cases[] = {
        {1.0, 2.0, 1.0, 2.0},    {2.0, 1.0, 1.0, 2.0},
        {2.0, 2.0, 2.0, 2.0},    {0.0, -0.0, -0.0, -0.0}, // equal: InputB, with its sign
        {kNaN, 1.0, 1.0, 1.0},                            // no order: InputB
        {1.0, kNaN, kNaN, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        const std::string inputs = constant("InputA", c.a) + constant("InputB", c.b);
        ASSERT_TRUE(load(node("Min", "Minimum", "", inputs) + node("Max", "Maximum", "", inputs)));
        const double minimum = at("Min").getValue();
        const double maximum = at("Max").getValue();
        EXPECT_EQ(std::isnan(minimum), std::isnan(c.minimum));
        EXPECT_EQ(std::isnan(maximum), std::isnan(c.maximum));
        if (!std::isnan(c.minimum)) {
            EXPECT_EQ(minimum, c.minimum);
            EXPECT_EQ(std::signbit(minimum), std::signbit(c.minimum));
            EXPECT_EQ(maximum, c.maximum);
            EXPECT_EQ(std::signbit(maximum), std::signbit(c.maximum));
        }
    }
}

TEST_F(SpecialNodes, SinusIsHalfTheSineOfTheRevolution)
{
    ASSERT_TRUE(load(node("Wave", "Sinus", "", inputItem("Input", 0.25))));
    EXPECT_EQ(at("Wave").getValue(), 0.5);
    set("Wave.Input", 0.75);
    EXPECT_EQ(at("Wave").getValue(), -0.5);
    set("Wave.Input", 1.0 / 12.0);
    EXPECT_NEAR(at("Wave").getValue(), 0.25, 1e-15);
}

std::string clutch(double initial, double minValue, double maxValue, double input)
{
    return node("Clutch", "Clutch",
                floatAttr("InitialValue", initial) + floatAttr("MinValue", minValue) + floatAttr("MaxValue", maxValue),
                inputItem("InputDeclutch", 0.0) + inputItem("InputValue", input));
}

TEST_F(SpecialNodes, ClutchPassesChangesOnTheShortWayWhileEngagedAndHoldsWhileDeclutched)
{
    ASSERT_TRUE(load(clutch(0.3, 0.0, 0.0, 0.95)));
    PFE::CExpression& output = at("Clutch");
    EXPECT_EQ(output.getValue(), 0.3) << "starts at its initial value";
    set("Clutch.InputValue", 0.05);
    EXPECT_NEAR(output.getValue(), 0.4, 1e-12) << "0.95 to 0.05 is 0.1 forward over the wrap";
    set("Clutch.InputValue", 0.95);
    EXPECT_NEAR(output.getValue(), 0.3, 1e-12) << "and back";

    set("Clutch.InputDeclutch", 1.0);
    set("Clutch.InputValue", 0.5);
    set("Clutch.InputValue", 0.7);
    EXPECT_NEAR(output.getValue(), 0.3, 1e-12) << "declutched: holds";
    set("Clutch.InputDeclutch", 0.0);
    EXPECT_NEAR(output.getValue(), 0.3, 1e-12) << "engaging moves nothing";
    set("Clutch.InputValue", 0.8);
    EXPECT_NEAR(output.getValue(), 0.4, 1e-12) << "only the changes after engaging count";

    set("Clutch.InputValue", 0.3); // -0.5 goes forward: +0.5
    EXPECT_NEAR(output.getValue(), 0.9, 1e-12);
    set("Clutch.InputValue", 0.5);
    EXPECT_NEAR(output.getValue(), 0.1, 1e-12) << "MinValue = MaxValue: only wrapped into 0 ... 1";
}

TEST_F(SpecialNodes, ClutchIsLimitedToMinAndMaxValueWhenTheyDiffer)
{
    ASSERT_TRUE(load(clutch(0.5, 0.25, 0.75, 0.0)));
    PFE::CExpression& output = at("Clutch");
    set("Clutch.InputValue", 0.375);
    EXPECT_EQ(output.getValue(), 0.75);
    set("Clutch.InputValue", 0.0);
    EXPECT_EQ(output.getValue(), 0.375) << "the limit is applied to the output, not kept as a debt";
    set("Clutch.InputValue", 0.75); // -0.25: 0.125, limited to 0.25
    EXPECT_EQ(output.getValue(), 0.25);
}

TEST_F(SpecialNodes, ClutchSavesItsOutputAndStartsFromTheStoredValueNextTime)
{
    ASSERT_TRUE(load(clutch(0.25, 0.0, 0.0, 0.0)));
    set("Clutch.InputValue", 0.125);
    saveAll();
    ASSERT_TRUE(load(clutch(0.25, 0.0, 0.0, 0.0)));
    EXPECT_EQ(at("Clutch").getValue(), 0.375) << "the stored value replaces InitialValue";
    set("Clutch.InputValue", 0.25); // the input item kept its value too: 0.125
    EXPECT_EQ(at("Clutch").getValue(), 0.5);
}

TEST_F(SpecialNodes, DerivationIsTheShortWayChangeAndFallsBackToZeroAfterItsTimeOut)
{
    ASSERT_TRUE(load(node("Change", "Derivation", floatAttr("TimeOut", 0.5), inputItem("Input", 0.25))));
    PFE::CExpression& change = at("Change");
    EXPECT_EQ(change.getValue(), 0.0) << "the first computation only records the input";
    set("Change.Input", 0.5);
    EXPECT_EQ(change.getValue(), 0.25);
    ticks(49);
    EXPECT_EQ(change.getValue(), 0.25);
    ticks(1);
    EXPECT_EQ(change.getValue(), 0.0) << "50 ticks (0.5 s) without a change";

    set("Change.Input", 0.875);
    EXPECT_EQ(change.getValue(), 0.375);
    ticks(30);
    set("Change.Input", 0.125); // 0.875 to 0.125: 0.25 forward over the wrap
    EXPECT_EQ(change.getValue(), 0.25);
    ticks(30);
    EXPECT_EQ(change.getValue(), 0.25) << "each computation restarts the count";
    set("Change.Input", 0.875);
    EXPECT_EQ(change.getValue(), -0.25);
    ticks(50);
    EXPECT_EQ(change.getValue(), 0.0);
}

TEST_F(SpecialNodes, DerivationRefusesATimeOutThatIsNoDurationAndHoldsAHugeOneAtItsLimit)
{
    for (const double timeOut : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), -0.01}) {
        SCOPED_TRACE(timeOut);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_FALSE(load(node("Change", "Derivation", floatAttr("TimeOut", timeOut), inputItem("Input", 0.25))));
        EXPECT_NE(capture.text().find("expression 'Change' (Derivation): TimeOut must be"), std::string::npos)
            << capture.text();
    }

    // Beyond the ticks an int counts: the change stays until the input changes again.
    ASSERT_TRUE(load(node("Change", "Derivation", floatAttr("TimeOut", 1e300), inputItem("Input", 0.25))));
    PFE::CExpression& change = at("Change");
    EXPECT_EQ(change.getValue(), 0.0);
    set("Change.Input", 0.5);
    ticks(200);
    EXPECT_EQ(change.getValue(), 0.25);

    // No time out: every tick without a change brings it back to 0.
    ASSERT_TRUE(load(node("Now", "Derivation", floatAttr("TimeOut", 0.0), inputItem("Input", 0.25))));
    PFE::CExpression& now = at("Now");
    EXPECT_EQ(now.getValue(), 0.0);
    set("Now.Input", 0.5);
    EXPECT_EQ(now.getValue(), 0.25);
    ticks(1);
    EXPECT_EQ(now.getValue(), 0.0);
}

std::string alias(const std::string& key, const std::string& pointId, const std::string& cloneOf)
{
    return node(key, "ClonedIOPoint", stringAttr("PointId", pointId) + stringAttr("CloneOf", cloneOf));
}

TEST_F(SpecialNodes, AliasRegistersTheSourcesPointUnderItsOwnNameUntilItGoes)
{
    ASSERT_TRUE(load(alias("Alias", "diAlias", "Sensor") + inputItem("Level", 1.0) +
                     node("Sensor", "DigitalInputPoint", pointAttrs("diSource"), reference("Value", "Level"))));
    IOPI::IIOPoint* source = point("diSource");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(point("diAlias"), source) << "registered after the source, though its key comes first";
    EXPECT_EQ(at("Alias").getCloneSource(), "diSource");
    EXPECT_EQ(at("Alias").getValue(), 0.0);

    dropNamespace();
    EXPECT_FALSE(IOPI::IIOPointMGR::getInstance()->isRegistered("diAlias"));
    EXPECT_FALSE(IOPI::IIOPointMGR::getInstance()->isRegistered("diSource"));
}

TEST_F(SpecialNodes, AliasIsRefusedWhenItsNameIsTakenOrANodeReferencesIt)
{
    const std::string sensor = inputItem("Level", 1.0) +
                               node("Sensor", "DigitalInputPoint", pointAttrs("diSource"), reference("Value", "Level"));
    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        EXPECT_FALSE(load(sensor + alias("Alias", "diSource", "Sensor")));
        EXPECT_NE(capture.text().find("an IO point named 'diSource' is registered already"), std::string::npos)
            << capture.text();
    }
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_FALSE(load(sensor + alias("Alias", "diAlias", "Sensor") + reference("Use", "Alias")));
    EXPECT_NE(capture.text().find("you must not use cloned expression 'Alias'"), std::string::npos) << capture.text();
}

TEST_F(SpecialNodes, AliasOfNoNodeRefusesTheNamespace)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_FALSE(load(alias("Alias", "diAlias", "Nowhere")));
    EXPECT_NE(capture.text().find("expression 'Alias' (ClonedIOPoint): CloneOf names no expression: 'Nowhere'"),
              std::string::npos)
        << capture.text();
    EXPECT_FALSE(IOPI::IIOPointMGR::getInstance()->isRegistered("diAlias"));
}

} // namespace
